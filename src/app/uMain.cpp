#include "app/uMain.h"

#include "app/MapFileWatch.h"
#include "app/Program.h"
#include "app/uHistory.h"
#include "chart/ChartLayout.h"
#include "chart/MapChart.h"
#include "document/MapHistory.h"
#include "generate/uNewDialog.h"
#include "map/MapFile.h"
#include "map/uEnterHeader.h"
#include "names/NameText.h"
#include "names/uNames.h"
#include "names/uOpenMapProgress.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"
#include "platform/StatusPanels.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"
#include "settings/uRegDlg.h"
#include "stamps/uEditStamp.h"
#include "util/Errors.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace starloom {

namespace {

QString saveQuestion() {
    return TMain::tr("Do you want to save the changes on actual map?");
}

QWidget* blackPanel(const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // A child widget does not paint its palette's background by itself; without this the black
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TMain::TMain(Program& program) : program_(program), map_(program.map) {
    setObjectName(QStringLiteral("Main"));
    // "[*]": the platform's mark of unsaved changes.
    setWindowTitle(QStringLiteral("Starloom[*]"));

    MapPanel = blackPanel(QStringLiteral("MapPanel"), this);
    Map = new MapChart(map_, MapPanel);
    StatusBar = new QWidget(MapPanel);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(19);
    StatusBar->setAutoFillBackground(true);
    {
        // Not the black of the chart panel around it.
        QPalette palette = QGuiApplication::palette();
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Light, QPalette::Dark,
                          QPalette::Mid, QPalette::Shadow})
            palette.setColor(role, palette.color(role));
        StatusBar->setPalette(palette);
    }
    // Each panel as wide as its texts for the map; a narrow window takes
    // room from the least important first, and no panel widens the window.
    auto* statusLayout = new StatusRowLayout(StatusBar);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(2);
    // The position under the mouse, the screen's centre and size, the stars.
    const int ranks[] = {50, 22, 20, 60};
    for (std::size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new StatusPanel(QStringLiteral("StatusPanel%1").arg(i), ranks[i], StatusBar);
        statusLayout->addWidget(statusPanels[i]);
    }
    zoomPanel = new StatusPanel(QStringLiteral("StatusZoom"), 40, StatusBar);
    statusLayout->insertWidget(3, zoomPanel, 1);
    // While the reach view is on, its counts take the place of the screen size.
    reachPanel = new StatusPanel(QStringLiteral("StatusReach"), 25, StatusBar);
    reachPanel->hide();
    statusLayout->insertWidget(3, reachPanel, 3);
    // Names shown of those in view: the screen's size and centre give way
    // to it, the reach view's counts and the rest do not.
    namesPanel = new StatusPanel(QStringLiteral("StatusNames"), 24, StatusBar);
    namesPanel->hide();
    statusLayout->insertWidget(statusLayout->indexOf(statusPanels[3]), namesPanel, 1);
    // A long note is elided, its tooltip holding it whole.
    statusMessage = new StatusPanel(QStringLiteral("StatusMessage"), 45, StatusBar);
    statusMessage->hide();
    statusLayout->insertWidget(1, statusMessage, 4);
    // Unsaved changes that no recovery copy holds: given way to last but one.
    protectionWarning = new StatusPanel(QStringLiteral("StatusProtection"), 55, StatusBar);
    {
        QPalette palette = protectionWarning->palette();
        palette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
        protectionWarning->setPalette(palette);
    }
    protectionWarning->hide();
    statusLayout->insertWidget(1, protectionWarning, 4);
    statusMessageTimer_ = new QTimer(this);
    statusMessageTimer_->setSingleShot(true);
    statusMessageTimer_->setInterval(8000);
    connect(statusMessageTimer_, &QTimer::timeout, this, [this] {
        statusMessage->hide();
        placeStatusPanels();
    });
    auto* panelLayout = new QVBoxLayout(MapPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(Map, 1);
    panelLayout->addWidget(StatusBar);
    setCentralWidget(MapPanel);

    buildMenu();
    connectChart();
    // The chart at 815 x 650, the size its coordinates were worked out for.
    resize(815, 650 + StatusBar->height() + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    map_.onSelectionChanged = [this] { program_.history.notify(MapChange::Selection); };
    connect(&program_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
    FormCreate();
}

TMain::~TMain() {
    // The map belongs to the program's document and outlives this window; the callback holds a
    // pointer to the window and must not stay behind.
    map_.onSelectionChanged = nullptr;
}

void TMain::FormCreate() {
    map_.setStartValues();
    if (!program_.arguments.isEmpty()) {
        const QString name = program_.arguments.first();
        // Asked of the file system by the name's own bytes, which Qt's
        // functions cannot always spell.
        std::error_code ec;
        if (!std::filesystem::exists(toFsPath(name), ec))
            program_.dialogs.message(
                this, tr("File %1 does not exist..").arg(QDir::toNativeSeparators(name)));
        else
            loadMap(name);
    }
    repaintMap();
}

// binary comes from the file's name, not its content. For such a name a FormatError means the
// content is no valid map, while another exception, such as a failed read, is shown as a plain
// error. For a text map both get the same message.
void TMain::showReadError(const std::exception& error, bool binary) {
    const QString detail = errorText(error);
    if (!binary) {
        program_.dialogs.message(this, tr("Could not open file\n\n%1").arg(detail));
    } else if (dynamic_cast<const FormatError*>(&error)) {
        program_.dialogs.message(this, tr("Not a valid VGA Planets 4 Map File\n\n%1").arg(detail));
    } else {
        program_.dialogs.error(this, detail);
    }
}

bool TMain::loadMap(const QString& fileName) {
    Map->endBand();
    if (!askToSaveChanges())
        return false;
    // Read the whole file aside: a failed open leaves the map as it was.
    const bool binary = isBinaryMapFile(toPath(fileName));
    MapContent content;
    FileStamp read;
    // On a thread of its own, the windows live meanwhile and taking no
    // command: the chart shows the old map until the new one is in.
    ReadWatch watch;
    watch.stopAt = openStopsAt;
    try {
        const QString name = onOneRow(QFileInfo(fileName).fileName());
        if (!runWatched(this, tr("Opening %1 ..").arg(name), tr("Reading the stars of %1 ..").arg(name),
                        watch, [&] { content = readMapFile(toPath(fileName), &read, &watch); }))
            return false;
    } catch (const std::exception& e) {
        showReadError(e, binary);
        return false;
    }
    adoptMap(std::move(content), false, fileName, read);
    program_.recentMaps.add(toPath(QFileInfo(fileName).absoluteFilePath()));
    return true;
}

// Replaces the document in one go; content is moved from. The order matters: the statistics are
// worked out from the new stars before the view is centred on their extent, and the title comes
// last, as it reads the new header and the modified mark.
void TMain::adoptMap(MapContent content, bool modified, const QString& documentFile,
                     std::optional<FileStamp> read) {
    map_.replaceContent(std::move(content.stars), std::move(content.header));
    map_.getGalaxyStats();
    // Also for a map without stars, whose extent stays as it was.
    map_.viewX = map_.extent.centerX;
    map_.viewY = map_.extent.centerY;
    // An index into the old stars would point at some other star of the new map, or past its end.
    map_.currentStar = -1;
    program_.history.reset(modified);
    program_.documentFile = documentFile;
    program_.fileWatch->setFile(documentFile, read);
    setTitleFromHeader();
}

void TMain::OpenMapFileClick() {
    FileDialogSpec spec;
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("Open *.map file"));
    spec.directory = fromPath(program_.paths.mapDir);
    spec.defaultExtension = QStringLiteral("*.map");
    //: Only the names before each mask are translated; the masks stay.
    spec.filter = tr("map files (*.map)|*.map|text map-files (*.txt)|*.txt");
    const auto file = program_.dialogs.openFile(this, spec);
    if (file && !loadMap(*file))
        return;
    finishOpen();
}

void TMain::openMapFile(const QString& fileName) {
    if (loadMap(fileName))
        finishOpen();
}

void TMain::finishOpen() {
    // The rebuild lets the windows repaint, but takes no command.
    const InputPause pause;
    program_.openMapProgress->showNow();
    program_.names->initFreeNames(false);
    program_.openMapProgress->hide();
    map_.resetMapState();
    repaintMap();
}

// True means the caller may replace the map: nothing was changed, the changes were saved, or the
// user gives them up. Cancel and a save that was not completed give false.
bool TMain::askToSaveChanges() {
    if (!map_.mapModified)
        return true;
    switch (program_.dialogs.askYesNoCancel(this, saveQuestion())) {
    case Answer::Yes:
        // A save that did not happen stops the request: nothing is lost.
        return saveMap();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TMain::NewClick() {
    Map->endBand();
    TNewDialog& wizard = *program_.newDialog;
    wizard.FormShow();
    // The stamp editor follows on the wizard's Yes alone, but the title is set again after either
    // outcome.
    if (program_.dialogs.runModal(wizard) == TNewDialog::Yes)
        program_.editStamp->newShow();
    setTitleFromHeader();
}

void TMain::NamesClick() {
    TNames& names = *program_.names;
    names.FormShow();
    program_.dialogs.runModal(names);
}

void TMain::OptionsClick() {
    TregDlg& options = *program_.regDlg;
    options.FormShow();
    program_.dialogs.runModal(options);
}

bool TMain::saveMap() {
    const std::string headerBefore = map_.mapHeader;
    program_.enterHeader->FormShow();
    if (program_.dialogs.runModal(*program_.enterHeader) != QDialog::Accepted)
        return false;
    setTitleFromHeader();
    // A new header that is not saved is an unsaved change like any other.
    const auto notSaved = [&] {
        if (map_.mapHeader != headerBefore)
            program_.history.amended();
        return false;
    };

    FileDialogSpec spec;
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("Save map file"));
    spec.directory = fromPath(mapFolderFor(toPath(program_.documentFile), program_.paths));
    spec.fileName = fromPath(headerToFileName(map_.mapHeader, "map"));
    spec.defaultExtension = QStringLiteral("map");
    //: Only the names before each mask are translated; the masks stay.
    spec.filter = tr("MapFiles (*.map)|*.map|Text-MapFile (*.txt)|*.txt");
    const auto file = program_.dialogs.saveFile(this, spec);
    if (!file)
        return notSaved();
    // Another editor's save there since ours is not replaced unasked.
    if (QFileInfo::exists(*file) &&
        !program_.dialogs.askYesNo(this,
                                   program_.fileWatch->changedOnDisk(*file)
                                       ? changedOverwriteQuestion(*file)
                                       : tr("%1 already exists. Overwrite?").arg(*file),
                                   AskKind::Warning))
        return notSaved();

    const std::string path = toPath(*file);
    if (isBinaryMapName(path))
        for (TStars& star : map_.stars)
            star.name = completeName(star.name.str());
    FileStamp written;
    try {
        writeMapFile(path, map_.mapHeader, map_.stars, &written);
    } catch (const std::exception& e) {
        program_.dialogs.error(this, errorText(e));
        return notSaved();
    }
    program_.history.markSaved();
    program_.documentFile = *file;
    program_.fileWatch->setFile(*file, written);
    program_.recentMaps.add(toPath(QFileInfo(*file).absoluteFilePath()));
    return true;
}

void TMain::closeEvent(QCloseEvent* event) {
    // Asked again as long as the map still counts as modified after a save.
    while (map_.mapModified) {
        // Yes needs no look at saveMap's result: a save broken off leaves the map modified, and
        // the loop asks again. No leaves the loop with the changes still unsaved, and Cancel keeps
        // the window open without emitting closed.
        const Answer answer = program_.dialogs.askYesNoCancel(this, saveQuestion());
        if (answer == Answer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == Answer::No)
            break;
        saveMap();
    }
    event->accept();
    // The editor's start code ends the application on this signal through a queued connection, so
    // this handler finishes first.
    emit closed();
}

void TMain::mapChanged(MapChanges changes) {
    // Another map: the panels' room for its own numbers.
    if (changes & MapChange::NewMap)
        for (StatusPanel* panel : StatusBar->findChildren<StatusPanel*>())
            panel->forgetWidest();
    if (changes & MapChange::Stars)
        Map->starsChanged();
    if (changes & (MapChange::Positions | MapChange::StarList | MapChange::NewMap))
        Map->reachStarsChanged();
    if (changes & MapChange::Selection)
        updateSelectionCommands();
    repaintMap();
}

void TMain::repaintMap() {
    Map->update();
    updateStatusBar();
}

// Called after the header or the file changed. The "[*]" has to stay in the title, since Qt shows
// the modified mark in its place.
void TMain::setTitleFromHeader() {
    // A binary map's header is padded with blanks to 77 characters.
    const auto end = map_.mapHeader.find_last_not_of(std::string_view(" \0", 2));
    const std::string header = map_.mapHeader.substr(0, end == std::string::npos ? 0 : end + 1);
    setWindowTitle(QStringLiteral("Starloom -- ") + toQt(header) + QStringLiteral("[*]"));
    setWindowModified(map_.mapModified);
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Panel 0 at once, before the mouse first moves: the point under it, or
    // the chart's centre while it is elsewhere.
    QPoint at = Map->mapFromGlobal(QCursor::pos());
    if (!Map->rect().contains(at))
        at = Map->rect().center();
    // A height of 0 is raised to 1, so the viewport is not worked out for a chart without height.
    const Viewport viewport = Viewport::of(map_, Map->width(), std::max(Map->height(), 1));
    setStatusText(0, QString::fromStdString(mousePositionText(viewport, at.x(), at.y())));
    Map->setFocus();
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar keeps the focus after a menu was closed with Escape; the
    // chart's keys work all the same, and give the focus back to the chart.
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        Map->handleKey(static_cast<QKeyEvent*>(event))) {
        Map->setFocus();
        // Keeps the menu bar from acting on the same key. A key the chart does not handle goes on
        // as usual.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::updateSelectionCommands() {
    const bool any = !map_.selection().empty();
    // Both actions are tested, as this may run while one of them does not exist.
    if (actCopySelection)
        actCopySelection->setEnabled(any);
    if (actDeleteSelection)
        actDeleteSelection->setEnabled(any);
}

QString TMain::statusText(int panel) const {
    // at() throws for a panel that does not exist; a negative number turns into a very large index
    // and is caught in the same way.
    return statusPanels.at(static_cast<std::size_t>(panel))->text();
}

void TMain::setStatusText(int panel, const QString& text) {
    statusPanels.at(static_cast<std::size_t>(panel))->setText(text);
}

ChartTools& TMain::chartTools() {
    return Map->tools();
}

void TMain::showStatusMessage(const QString& text) {
    // The note takes the place of the view's two panels for a while.
    statusMessage->setText(text);
    statusMessage->setToolTip(text);
    statusMessage->show();
    placeStatusPanels();
    statusMessageTimer_->start();
}

void TMain::setProtectionWarning(const QString& text) {
    // Cut where the bar is narrow; the tooltip holds it whole.
    protectionWarning->setText(text);
    protectionWarning->setToolTip(text);
    protectionWarning->setVisible(!text.isEmpty());
    placeStatusPanels();
}

void TMain::placeStatusPanels() {
    const bool givenWay = !statusMessage->isHidden() || !protectionWarning->isHidden();
    statusPanels[1]->setVisible(!givenWay);
    statusPanels[2]->setVisible(!givenWay && reachPanel->isHidden());
}

} // namespace starloom
