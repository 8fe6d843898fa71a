// The main window's menu, and the wiring between it, the chart and the status
// bar.
#include "app/Program.h"
#include "app/WindowMemory.h"
#include "app/uHelp.h"
#include "app/uHistory.h"
#include "app/uMain.h"
#include "chart/uMiniMap.h"
#include "chart/MapChart.h"
#include "document/MapHistory.h"
#include "export/uExportImage.h"
#include "export/uMap2Ps.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StatusPanels.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>

#include <memory>
#include <numeric>

namespace starloom {

namespace {

// The index is shared: entry i here belongs to caption i in kGridSizeCaptions and to action i in
// actGridSize. A size added, removed or moved in one must change in all three. Entry 4, for
// example, is 1000 and "&1000 ly".
constexpr std::array<int, 8> kGridSizes{kAutoGrid, 10000, 5000, 2500, 1000, 500, 250, 100};
// Seven sizes share six characters: the last one goes without a mnemonic.
const std::array<const char*, 8> kGridSizeCaptions{
    QT_TRANSLATE_NOOP("starloom::TMain", "&Auto"),    QT_TRANSLATE_NOOP("starloom::TMain", "1&0000 ly"),
    QT_TRANSLATE_NOOP("starloom::TMain", "&5000 ly"), QT_TRANSLATE_NOOP("starloom::TMain", "&2500 ly"),
    QT_TRANSLATE_NOOP("starloom::TMain", "&1000 ly"), QT_TRANSLATE_NOOP("starloom::TMain", "500 &ly"),
    QT_TRANSLATE_NOOP("starloom::TMain", "250 l&y"),  QT_TRANSLATE_NOOP("starloom::TMain", "100 ly")};

// The pictures of "turn around": the mirror axis and the arrows across it.
QIcon turnIcon(bool flipsY, bool flipsX) {
    // The picture is drawn on a fixed grid of 16 by 16, with the axes through 8. With both flips
    // the arrows move off the centre, the upright one to x 4 and the level one to y 12, so that
    // neither lies on an axis.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws a line with a head at both ends. Each head starts 30 % along the line from its tip:
    // from (8, 2) to (8, 14) the upper barbs end at y 5.6, 2.5 to either side. `side` has to be
    // given at right angles to the line.
    auto arrow = [&p](QPointF from, QPointF to, QPointF side) {
        p.drawLine(from, to);
        for (const QPointF tip : {from, to}) {
            const QPointF back = tip + (tip == from ? to - from : from - to) * 0.3;
            p.drawLine(tip, back + side);
            p.drawLine(tip, back - side);
        }
    };
    p.setPen(QPen(QColor(0, 128, 128), 1.5));
    if (flipsY)
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
    if (flipsX)
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    if (flipsY)
        arrow(QPointF(flipsX ? 4 : 8, 2), QPointF(flipsX ? 4 : 8, 14), QPointF(2.5, 0));
    if (flipsX)
        arrow(QPointF(2, flipsY ? 12 : 8), QPointF(14, flipsY ? 12 : 8), QPointF(0, 2.5));
    return QIcon(pixmap);
}

// The menu owns the action, so the pointers kept in TMain's members are not theirs to delete. An
// empty shortcut leaves the action without one.
QAction* item(QMenu* menu, const QString& caption, QKeySequence shortcut = {},
              bool enabled = true) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

// The check is set before the caller can connect anything, so the starting state sends no change
// to the chart.
QAction* toggle(QMenu* menu, const QString& caption, QKeySequence shortcut, bool checked) {
    QAction* action = item(menu, caption, shortcut);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// Keeps a check item in step with whether its window is shown, however the
// window was opened or closed.
// The check of a View > "windows" item follows its window's showing and hiding.
class WindowCheck : public QObject {
public:
    // The action is the parent, so this object ends with it, and Qt then drops the event filter.
    // The check is set once here because a window may already be showing, and then no Show event
    // would come to tell of it.
    WindowCheck(QAction& action, QWidget& window) : QObject(&action), action_(action) {
        window.installEventFilter(this);
        action.setChecked(window.isVisible());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The state is asked of the window rather than taken from the event's type: minimizing
        // also sends a Hide, yet isVisible() stays true and so does the check. setChecked() emits
        // toggled but not triggered, so toggleWindow's handler does not run again.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            action_.setChecked(static_cast<QWidget*>(watched)->isVisible());
        // The window still has to get its own events; true would swallow them.
        return false;
    }

private:
    QAction& action_;
};

// The status bar's panels from the figures of each paint.
QString screenCenterText(std::int32_t x, std::int32_t y) {
    return TMain::tr("screen center @ %1 / %2").arg(x).arg(y);
}

QString screenSizeText(std::int32_t x, std::int32_t y) {
    return TMain::tr("screen size (ly) -- x.%1  y.%2").arg(x).arg(y);
}

QString starCountText(std::int32_t stars) {
    return TMain::tr("# of stars: %1").arg(stars);
}

} // namespace

// Puts the command at the end of the menu with that caption, and makes the menu when the bar has
// none. A second command for the same new caption finds the menu the first one made.
QAction* TMain::addMenuCommand(const QString& menu, const QString& caption,
                              std::function<void()> run) {
    // A menu of the window's own is named by its English caption ("&View").
    const QString shown = tr(menu.toUtf8().constData());
    // The loop looks for two things at once: the menu to use and the Help menu's place. A new menu
    // goes in front of Help; when `help` is still null, `before` stays null and the menu goes to
    // the end of the bar.
    QMenu* target = nullptr;
    QAction* before = nullptr;
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() && action->text() == shown)
            target = action->menu();
        if (help && action->menu() == help->menu)
            before = action;
    }
    if (!target) {
        target = new QMenu(shown, menuBar());
        menuBar()->insertMenu(before, target);
    }
    QAction* action = item(target, caption);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// Makes the actions first and connects them after, since several connections and
// connectEditCommands use the members filled in here. The menus are added in the order they show
// on the bar, with Help after View.
void TMain::buildMenu() {
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    fileMenu = menuBar()->addMenu(tr("&File"));
    actNew = item(fileMenu, tr("&New"));
    fileMenu->addSeparator();
    actOpen = item(fileMenu, tr("&Open.."), ctrl(Qt::Key_O));
    actSave = item(fileMenu, tr("&Save.."), ctrl(Qt::Key_S));
    actSaveAs = item(fileMenu, tr("Save &as.."),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actPrint = item(fileMenu, tr("print with &Map2Ps .."), ctrl(Qt::Key_P));
    actExportImage = item(fileMenu, tr("&Export image.."));
    actPrintMap = item(fileMenu, tr("P&rint.."));
    fileMenu->addSeparator();
    actExit = item(fileMenu, tr("E&xit"), ctrl(Qt::Key_Q));
    // setShortcuts() replaces what item() has set, so Ctrl+Q is named again beside Ctrl+W; with
    // Ctrl+W alone it would be lost.
    actExit->setShortcuts({ctrl(Qt::Key_Q), ctrl(Qt::Key_W)});
    connect(actNew, &QAction::triggered, this, [this] { NewClick(); });
    connect(actOpen, &QAction::triggered, this, [this] { OpenMapFileClick(); });
    // Save and Save as run the same saveMap(), which asks for the header and the file each time.
    connect(actSave, &QAction::triggered, this, [this] { saveMap(); });
    connect(actSaveAs, &QAction::triggered, this, [this] { saveMap(); });
    // Goes through close() and so through closeEvent(), as the window's own close button does,
    // instead of ending the program directly.
    connect(actExit, &QAction::triggered, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The history makes these two actions itself, so they are added to the menu as they are and
    // not through item(). Their shortcuts have to be set here for that reason.
    actUndo = program_.history.createUndoAction(this);
    actUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRedo = program_.history.createRedoAction(this);
    actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(actUndo);
    edit->addAction(actRedo);
    actHistory = item(edit, tr("&history .."));
    edit->addSeparator();
    actStamp = item(edit, tr("&stamp .."));
    edit->addSeparator();
    QMenu* names = edit->addMenu(tr("&Names"));
    actNamesDialog = item(names, tr("&names.."));
    actRerollNames = item(names, tr("&reroll Names"));
    QMenu* turn = edit->addMenu(tr("&turn around"));
    actTurnX = item(turn, tr("&x-axis"));
    actTurnY = item(turn, tr("&y-axis"));
    actTurnBoth = item(turn, tr("&both"));
    actTurnX->setIcon(turnIcon(true, false));
    actTurnY->setIcon(turnIcon(false, true));
    actTurnBoth->setIcon(turnIcon(true, true));
    actResize = item(edit, tr("r&esize .."));
    actRerollTemps = item(edit, tr("reroll te&mps"));
    actSymmetry = item(edit, tr("s&ymmetry .."));
    actCheckMap = item(edit, tr("&check map .."));
    actPlayerStarts = item(edit, tr("&player starts .."));
    edit->addSeparator();
    actOptions = item(edit, tr("&options"));

    QMenu* selection = menuBar()->addMenu(tr("&Selection"));
    actSelectAll = item(selection, tr("select &all"), ctrl(Qt::Key_A));
    // Copy and delete start disabled because nothing is selected yet; updateSelectionCommands()
    // switches them with the selection.
    actCopySelection = item(selection, tr("&copy selection"), ctrl(Qt::Key_C), false);
    actDeleteSelection =
        item(selection, tr("&delete Selection"), QKeySequence(Qt::Key_Delete), false);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QMenu* mapMenu = view->addMenu(tr("&map"));
    actShowNames = toggle(mapMenu, tr("&Names"), ctrl(Qt::Key_N), false);
    actShowIds = toggle(mapMenu, tr("&IDs"), ctrl(Qt::Key_I), false);
    actShowTemperatures = toggle(mapMenu, tr("&Temperatures"), ctrl(Qt::Key_T), false);
    mapMenu->addSeparator();
    actNamesThatFit = toggle(mapMenu, tr("names that &fit"), {}, true);
    QMenu* grid = view->addMenu(tr("&grid"));
    actShowGrid = toggle(grid, tr("&ShowGrid"), ctrl(Qt::Key_G), true);
    grid->addSeparator();
    QMenu* size = grid->addMenu(tr("si&ze .."));
    // An action group is exclusive by default: checking one size unchecks the one before. The loop
    // checks only index 0, so "Auto" is the size until a choice or setViewOptions() changes it.
    auto* sizeGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < kGridSizes.size(); ++i) {
        const QString caption = tr(kGridSizeCaptions[i]);
        actGridSize[i] = toggle(size, caption, {}, i == 0);
        sizeGroup->addAction(actGridSize[i]);
    }
    QMenu* snap = grid->addMenu(tr("sna&p to .."));
    auto* snapGroup = new QActionGroup(this);
    actSnapOrigin = toggle(snap, tr("&origin"), {}, true);
    actSnapCenter = toggle(snap, tr("s&creen center"), {}, false);
    actSnapSelection = toggle(snap, tr("s&election"), {}, false);
    for (QAction* a : {actSnapOrigin, actSnapCenter, actSnapSelection})
        snapGroup->addAction(a);
    actMinimap = item(view, tr("M&inimap.."), ctrl(Qt::Key_M));
    actListOfStars = item(view, tr("&list of stars .. "));
    QMenu* windows = view->addMenu(tr("&windows"));
    actShowPlanetView = toggle(windows, tr("&planet view"), {}, false);
    actShowMinimap = toggle(windows, tr("&minimap"), {}, false);
    actShowStampPalette = toggle(windows, tr("&stamp palette"), {}, false);
    actShowListOfStars = toggle(windows, tr("&list of stars"), {}, false);
    view->addSeparator();
    actStats = item(view, tr("s&tats .. "));
    actReach = item(view, tr("r&each .."));
    view->addSeparator();
    actRefreshMapSize = item(view, tr("&refresh mapSize"));
    actFitMap = item(view, tr("&fit map"), ctrl(Qt::Key_0));

    actAbout = menuBar()->addAction(QStringLiteral("about"));
    actAbout->setEnabled(false);
    actAbout->setVisible(false);
    help = new THelp(*menuBar(), program_.dialogs);
    // Only the recipe is stored here. The history window is made at its first use, and its place
    // is restored before it is shown, so it does not jump on the screen.
    history.makeWith([this] {
        auto made = std::make_unique<THistory>(program_.history, this);
        restorePlace(program_.store, "history", *made);
        return made;
    });
    connect(actHistory, &QAction::triggered, this, [this] {
        // show() does nothing for a window that is already open behind others, so raise() is
        // needed to bring it to the front.
        history->show();
        history->raise();
    });
    connect(actSelectAll, &QAction::triggered, this, [this] { selectAllClick(); });
    connect(actReach, &QAction::triggered, this, [this] { reachClick(); });

    // These five react to toggled, so a check set from code reaches the chart as well, unless its
    // signals are blocked as in setViewOptions().
    for (QAction* a : {actShowNames, actShowIds, actShowTemperatures, actNamesThatFit, actShowGrid})
        connect(a, &QAction::toggled, this, [this] { chartOptionsFromMenu(); });
    // The groups react to triggered, which comes only from the user's choice and once for each.
    // With toggled a change of size would run this twice, for the action unchecked and for the one
    // checked, and setChecked() in connectChart() would send the options back to the chart.
    for (QActionGroup* group : {sizeGroup, snapGroup})
        connect(group, &QActionGroup::triggered, this, [this] { chartOptionsFromMenu(); });
    connect(actNamesDialog, &QAction::triggered, this, [this] { NamesClick(); });
    connect(actOptions, &QAction::triggered, this, [this] { OptionsClick(); });
    connect(actPrint, &QAction::triggered, this, [this] {
        program_.map2Ps->FormShow();
        program_.dialogs.runModal(*program_.map2Ps);
    });
    // The export dialog's last choice, for the next export of this run.
    connect(actExportImage, &QAction::triggered, this,
            [this, remembered = std::make_shared<ExportChoice>()] {
                // The arguments are put together at each click, so the dialog gets the document
                // file of that moment. `remembered` is held by the connection and lives as long as
                // it does.
                ExportImageClick({map_, *Map, program_.dialogs, program_.paths, this,
                                  program_.documentFile, remembered.get()});
            });
    connect(actPrintMap, &QAction::triggered, this, [this] {
        PrintClick({map_, *Map, program_.dialogs, program_.paths, this, program_.documentFile});
    });
    connect(actMinimap, &QAction::triggered, this, [this] {
        if (program_.miniMap)
            program_.miniMap->show();
    });
    connectEditCommands(edit);
    connect(actRefreshMapSize, &QAction::triggered, this, [this] {
        map_.getGalaxyStats();
        repaintMap();
    });
    // The extent is counted again before the view is set, since the whole map is fitted to that
    // extent; the other way round would fit the view to old bounds. The change is told as one of
    // the view, not of the map's content.
    connect(actFitMap, &QAction::triggered, this, [this] {
        map_.getGalaxyStats();
        map_.viewWholeMap();
        program_.history.notify(MapChange::View);
    });
    // The chart takes the keys again once a menu is closed.
    menuBar()->installEventFilter(this);
    // Has to stay at the end: it reaches only the menus on the bar at this moment. aboutToHide
    // comes before the menu has gone, so the focus is set by a timer of 0 ms, once control is back
    // in the event loop. Map is the timer's context, so nothing runs if the chart is destroyed
    // first.
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu())
            connect(menu, &QMenu::aboutToHide, this,
                    [this] { QTimer::singleShot(0, Map, [this] { Map->setFocus(); }); });
}

// `checked` is the state after the click, so it can be passed on as the visibility. A first click
// calls `window`, which makes the window, then shows and raises it. Connected to triggered, this
// does not answer the check changes WindowCheck makes.
void TMain::toggleWindow(QAction& action, std::function<QWidget&()> window) {
    connect(&action, &QAction::triggered, this, [window = std::move(window)](bool checked) {
        QWidget& shown = window();
        shown.setVisible(checked);
        if (checked)
            shown.raise();
    });
}

void TMain::watchWindow(QAction& action, QWidget& window) {
    // Not a leak: the action becomes the parent and deletes it.
    new WindowCheck(action, window);
}

void TMain::selectAllClick() {
    // The selection is a list of star indexes: with 3 stars it becomes 0, 1, 2. An empty map gives
    // an empty selection.
    std::vector<std::int32_t> all(map_.stars.size());
    std::iota(all.begin(), all.end(), 0);
    // One selection change, told through the map's own notification.
    map_.setSelection(std::move(all));
}

// Sets the menu first and lets chartOptionsFromMenu() pass it to the chart once. Without the
// blockers each check that changes would send a half-set menu, with old values for the rest, and
// repaint.
void TMain::setViewOptions(const ChartOptions& options) {
    const QSignalBlocker names(actShowNames), ids(actShowIds), temps(actShowTemperatures),
        grid(actShowGrid), fit(actNamesThatFit);
    actShowNames->setChecked(options.names);
    actShowIds->setChecked(options.ids);
    actShowTemperatures->setChecked(options.temperatures);
    actNamesThatFit->setChecked(options.namesThatFit);
    actShowGrid->setChecked(options.showGrid);
    // A size that is not in the table checks nothing, and the size checked before stays. As the
    // options are then read back from the menu, the chart gets that size and not the one passed
    // in.
    for (std::size_t i = 0; i < kGridSizes.size(); ++i)
        if (kGridSizes[i] == options.gridSize)
            actGridSize[i]->setChecked(true);
    (options.gridOrigin == GridOrigin::Selection      ? actSnapSelection
     : options.gridOrigin == GridOrigin::ScreenCenter ? actSnapCenter
                                                      : actSnapOrigin)
        ->setChecked(true);
    // Needed because the blocked signals told the chart nothing.
    chartOptionsFromMenu();
}

// The menu is the one source of these options: they are built anew from its checks each time, so a
// value set on the chart alone would be lost at the next change here.
void TMain::chartOptionsFromMenu() {
    ChartOptions options;
    options.names = actShowNames->isChecked();
    options.ids = actShowIds->isChecked();
    options.temperatures = actShowTemperatures->isChecked();
    options.namesThatFit = actNamesThatFit->isChecked();
    options.showGrid = actShowGrid->isChecked();
    // With none checked the grid keeps 1000 ly.
    options.gridSize = 1000;
    for (std::size_t i = 0; i < kGridSizes.size(); ++i)
        if (actGridSize[i]->isChecked())
            options.gridSize = kGridSizes[i];
    options.gridOrigin = actSnapSelection->isChecked() ? GridOrigin::Selection
                         : actSnapCenter->isChecked()  ? GridOrigin::ScreenCenter
                                                       : GridOrigin::Origin;
    Map->setOptions(options);
    repaintMap();
}

// Needs the chart and the panels to exist already. The panels are held as QLabel pointers but cast
// to StatusPanel without a check, so each one must really be made as that type.
void TMain::connectChart() {
    // The window's font; each panel keeps room for five-digit positions from
    // the start, the stars' count for six digits, the zoom for four.
    StatusBar->setFont(chartFont(11));
    // The sample texts come from the same functions as the live ones, so the room also fits a
    // translated caption.
    const std::array<QString, 4> widest{QStringLiteral("x: 30000 -- y: 30000"),
                                        screenCenterText(30000, 30000),
                                        screenSizeText(30500, 30500), starCountText(999999)};
    for (std::size_t i = 0; i < widest.size(); ++i)
        static_cast<StatusPanel*>(statusPanels[i])->keepRoomFor(widest[i]);
    static_cast<StatusPanel*>(zoomPanel)->keepRoomFor(QStringLiteral("zoom 1000"));
    // The figures follow each paint, so updateStatusBar() must not ask for a repaint every time it
    // runs; that would never come to rest.
    connect(Map, &MapChart::painted, this, [this] { updateStatusBar(); });
    connect(Map, &MapChart::mouseTextChanged, this,
            [this](const QString& text) { setStatusText(0, text); });
    // Only the fall back to the origin is taken over into the menu. setChecked() emits no
    // triggered, so the chart does not get its own change back as new options.
    connect(Map, &MapChart::gridOriginChanged, this, [this](GridOrigin origin) {
        if (origin == GridOrigin::Origin)
            actSnapOrigin->setChecked(true);
    });
}

void TMain::updateStatusBar() {
    // A chart that has not been laid out yet can have a height of 0; the viewport is given at
    // least 1.
    const Viewport viewport = Viewport::of(map_, Map->width(), std::max(Map->height(), 1));
    const StatusFigures f = paintStatusFigures(map_, viewport);
    setStatusText(1, screenCenterText(f.centerX, f.centerY));
    setStatusText(2, screenSizeText(f.sizeX, f.sizeY));
    setStatusText(3, starCountText(f.stars));
    // A narrow window gets a short form rather than a cut-off count.
    auto* zoom = static_cast<StatusPanel*>(zoomPanel);
    // The forms go from long to short, such as "zoom 3, 12 sel." and then "z3, 12 sel.". With an
    // empty selection there is only the plain zoom.
    if (const auto selected = map_.selection().size())
        zoom->setForms({tr("zoom %1, %2 sel.").arg(map_.zoom).arg(selected),
                        tr("z%1, %2 sel.").arg(map_.zoom).arg(selected)});
    else
        zoom->setForms({tr("zoom %1").arg(map_.zoom)});
    const ChartOptions& options = Map->options();
    const bool labelled = options.names || options.ids;
    if (labelled) {
        // The counts are those of the chart's current layout: 40 labels shown of 120 in view read
        // "names: 40 / 120".
        const ChartLayout& layout = Map->layout();
        const QString names =
            tr("names: %1 / %2").arg(layout.labelsShown).arg(layout.labelsInView);
        namesPanel->setToolTip(names);
        // Too narrow: the figures alone.
        static_cast<StatusPanel*>(namesPanel)
            ->setForms({names,
                        QStringLiteral("%1 / %2").arg(layout.labelsShown).arg(layout.labelsInView)});
    }
    namesPanel->setVisible(labelled);
    const bool reachShown = Map->reachRange().has_value();
    if (reachShown) {
        const std::int32_t range = *Map->reachRange();
        QString text, brief;
        QStringList forms; // between the whole and the brief
        // The reach view has three states: counted, failed, or still counting. A null reach()
        // stands for the last two, and a filled reachError() tells the failure from the wait.
        if (const Reach* r = Map->reach()) {
            const QString groups =
                r->groups == 1 ? tr("1 group") : tr("%1 groups").arg(r->groups);
            const QString deadEnds =
                r->deadEnds == 1 ? tr("1 dead end") : tr("%1 dead ends").arg(r->deadEnds);
            // With a range of 50 this can read "reach 50 ly: 3 groups, largest 12, 4 isolated, 1
            // dead end". The brief form leaves out the largest group: "50 ly: 3 groups, 4 isol., 1
            // dead".
            text = tr("reach %1 ly: %2, largest %3, %4 isolated, %5")
                       .arg(range)
                       .arg(groups)
                       .arg(r->largestGroup)
                       .arg(r->isolated)
                       .arg(deadEnds);
            const bool thinned = Map->reachLayout().spanningOnly;
            if (thinned)
                text += tr("; too many links to draw them all: each group's spanning links shown");
            brief = tr("%1 ly: %2, %3 isol., %4 dead")
                        .arg(range)
                        .arg(groups)
                        .arg(r->isolated)
                        .arg(r->deadEnds);
            if (thinned)
                forms << brief + tr("; spanning links");
        } else if (const QString error = Map->reachError(); !error.isEmpty()) {
            // The error text is put in last, so a percent sign with a digit in it is not taken for
            // a place still to fill.
            text = tr("reach %1 ly: not counted: %2").arg(range).arg(error);
            brief = tr("%1 ly: not counted").arg(range);
        } else {
            // The chart shows without the links until the counts arrive.
            text = tr("reach %1 ly: counting ..").arg(range);
            brief = tr("%1 ly: counting ..").arg(range);
        }
        reachPanel->setToolTip(text);
        // A narrow bar gets a short form, the tooltip the whole: the note of
        // the spanning links goes before the counts are cut.
        forms.prepend(text);
        // The order is now the whole text, the brief one with the note on spanning links if there
        // is one, and the brief one alone.
        forms << brief;
        static_cast<StatusPanel*>(reachPanel)->setForms(forms);
    }
    // The reach counts take the place of panel 2, so the panels are placed anew only when this
    // panel appears or goes, not at each paint.
    if (reachShown != reachPanel->isVisible()) {
        reachPanel->setVisible(reachShown);
        placeStatusPanels();
    }
    // Done here so that the title's mark for unsaved changes is brought up to date with each
    // paint.
    setWindowModified(map_.mapModified);
}

void TMain::reachClick() {
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("ReachDialog"));
    ask.setWindowTitle(tr("reach .."));
    auto* range = new QSpinBox(&ask);
    range->setObjectName(QStringLiteral("inRange"));
    // The limits have to come before the value: a new spin box ends at 99, and a larger remembered
    // range would be cut to that.
    range->setRange(1, kMaxReachRange);
    // Offers the range in use, or with the reach view off the last one asked for, 50 at first.
    range->setValue(Map->reachRange().value_or(reachRange_));
    range->setSuffix(tr(" ly"));
    auto* show = new QCheckBox(tr("draw the links over the chart"), &ask);
    show->setObjectName(QStringLiteral("cbShowReach"));
    // Checked at each opening, even while the view is off, so OK alone turns the links on.
    show->setChecked(true);
    auto* note = new QLabel(tr("Stars no farther apart than the range are linked; "
                               "each group\nof linked stars has its colour. Red: "
                               "no link, yellow: one."),
                            &ask);
    auto* form = new QFormLayout(&ask);
    form->addRow(tr("range of a ship"), range);
    form->addRow(show);
    form->addRow(note);
    addOkCancel(ask, *form);
    if (program_.dialogs.runModal(ask) != QDialog::Accepted)
        return;
    // Kept also when the links are not to be drawn, so the next dialog offers it again. Cancel has
    // returned above and changes nothing.
    reachRange_ = range->value();
    Map->setReachRange(show->isChecked() ? std::optional<std::int32_t>(reachRange_)
                                         : std::nullopt);
    // Sent with the links on or off, after the chart has its new range.
    emit reachRangeChosen(reachRange_);
}

// The chart gets the first try at a key; what it does not use takes the window's normal way.
void TMain::keyPressEvent(QKeyEvent* event) {
    if (!Map->handleKey(event))
        QMainWindow::keyPressEvent(event);
}

// Each event is one zoom step, whether delta is 120 or 15; only the sign counts. A purely sideways
// turn has a delta of 0 and zooms nothing, but is accepted all the same.
void TMain::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        Map->zoomStep(delta > 0);
    event->accept();
}

} // namespace starloom
