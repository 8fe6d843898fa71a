/*
 * Lets the user pick a map and perhaps one region of it, runs the external map2ps program on it
 * and offers the resulting EPS file for viewing or printing. FormShow fills the list and resets
 * the choice; picking a map loads its stars into preview, which the preview box draws through
 * mapPaint, and clicks come back through mapMouseDown to change selection. That one selection
 * feeds the drawing, the program's arguments and the expected file name, so the three agree.
 * bbCreatePSClick checks the input, runs the program, looks for its file and only then offers to
 * open or print it.
 */
#include "export/uMap2Ps.h"

#include "chart/DeviceDrawing.h"
#include "document/WindowHost.h"
#include "map/MapFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MapFolder.h"
#include "platform/TextCodec.h"
#include "util/Numbers.h"
#include "settings/Paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace starloom {

namespace {

constexpr int kPreviewSide = 303;

// The preview box: paints and clicks go to the dialog's handlers.
class PreviewBox : public QWidget {
public:
    // The dialog is held by reference; the box sits in a panel that belongs to that dialog and is
    // destroyed with it.
    PreviewBox(TMap2Ps& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
        setObjectName(QStringLiteral("map"));
        setFixedSize(kPreviewSide, kPreviewSide);
        setToolTip(TMap2Ps::tr("right-click to change selection type"));
        // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
        // box itself; without that fill, stars of the last map would stay visible.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        dialog_.mapPaint(painter, width(), height());
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        dialog_.mapMouseDown(event->button(), p.x(), p.y());
    }

private:
    TMap2Ps& dialog_;
};

// Offers the numbers up to last, from 1 for the text size and from 0 for the others, so the paper
// size runs from 0 to 6. Other text can be typed as well.
QComboBox* editableCombo(const QString& name, int last, const QString& text, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    for (int i = name == QLatin1String("cbTextSize") ? 1 : 0; i <= last; ++i)
        box->addItem(QString::number(i));
    // Set after the items, because the first item added to an empty box becomes its current text.
    box->setEditText(text);
    return box;
}

QStringList qtList(const std::vector<std::string>& list) {
    QStringList result;
    for (const std::string& entry : list)
        result << fromPath(entry);
    return result;
}

} // namespace

namespace {
// The grid sizes the field's label offers and its check takes.
constexpr int kMinGrid = 20;
constexpr int kMaxGrid = 500;

// Shared by Map2Ps and GhostView, whose paths are both set in the options.
QString notFound(const QString& program) {
    return TMap2Ps::tr("%1 was not found. Check the path in options..")
        .arg(QDir::toNativeSeparators(program));
}
} // namespace

QString map2PsFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("map2ps.exe");
#else
    return QStringLiteral("map2ps");
#endif
}

// processes and viewer start out pointing at the dialog's own runner and viewer, and the methods
// below reach them through these pointers only. ownMap2Ps is the program in the application's own
// folder, used when the options name no other.
TMap2Ps::TMap2Ps(WindowHost& host, Dialogs& dialogs, TPath& paths)
    : QDialog(host.hostWidget()),
      ownMap2Ps(QCoreApplication::applicationDirPath() + QLatin1Char('/') + map2PsFileName()),
      processes(&ownRunner_), viewer(&ownViewer_), dialogs_(dialogs), paths_(paths) {
    setObjectName(QStringLiteral("Map2Ps"));
    setWindowTitle(tr("Creating PostScript using Map2Ps"));
    // With CustomizeWindowHint the window gets only the title bar parts listed here: a title and a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lbMaps = new QListWidget(this);
    lbMaps->setObjectName(QStringLiteral("lbMaps"));
    lbMaps->setSelectionMode(QAbstractItemView::SingleSelection);
    lbMaps->setFixedWidth(170);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("mapPanel"));
    // Without the automatic fill the black palette would not be painted. The layout's margins of 2
    // pixels leave a black rim around the preview.
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    map = new PreviewBox(*this, panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(map);

    cbTextSize = editableCombo(QStringLiteral("cbTextSize"), 9, QStringLiteral("7"), this);
    cbPaperSize = editableCombo(QStringLiteral("cbPaperSize"), 6, QStringLiteral("4"), this);
    inGrid = new QLineEdit(QStringLiteral("250"), this);
    inGrid->setObjectName(QStringLiteral("inGrid"));
    inGrid->setToolTip(tr("leave blank for no grid"));
    cbLegend = new QCheckBox(tr("Greek char legend"), this);
    cbLegend->setObjectName(QStringLiteral("cbLegend"));
    bbNoSel = namedButton(QStringLiteral("bbNoSel"), tr("no selection"), this);
    BitBtn1 = namedButton(QStringLiteral("BitBtn1"), tr("Cancel"), this);
    bbCreatePS =
        namedButton(QStringLiteral("bbCreatePS"), tr("Create PostScript"), this);

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(tr("Fontsize (pt)"), this), 0, 0);
    settings->addWidget(cbTextSize, 0, 1);
    settings->addWidget(new QLabel(tr("Papersize (din a)"), this), 1, 0);
    settings->addWidget(cbPaperSize, 1, 1);
    settings->addWidget(new QLabel(tr("Gridsize (%1-%2)").arg(kMinGrid).arg(kMaxGrid), this), 2, 0);
    settings->addWidget(inGrid, 2, 1);
    settings->addWidget(cbLegend, 3, 0, 1, 2);
    settings->setRowStretch(4, 1);
    settings->addWidget(bbNoSel, 5, 0, 1, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(lbMaps);
    top->addWidget(panel);
    top->addLayout(settings);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(bbCreatePS);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tied to the selection rather than to a click, so that moving through the list with the
    // keyboard loads the preview too.
    connect(lbMaps, &QListWidget::itemSelectionChanged, this, [this] { lbMapsClick(); });
    connect(bbNoSel, &QPushButton::clicked, this, [this] { bbNoSelClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    // The dialog closes only when bbCreatePSClick returns true; false leaves it open for a
    // correction.
    connect(bbCreatePS, &QPushButton::clicked, this, [this] {
        if (bbCreatePSClick())
            accept();
    });
}

// Callers append a file name directly, so the folder in paths_ has to end with its separator:
// "maps/" and "sol" become "maps/sol.map".
QString TMap2Ps::mapDir() const {
    return fromPath(paths_.mapDir);
}

// Puts the dialog into its starting state: a fresh list of the folder's maps, none chosen, no
// region and an empty preview.
void TMap2Ps::FormShow() {
    {
        // Clearing and filling the list could otherwise run lbMapsClick in between. As it does not
        // run, the button is disabled by hand further down.
        const QSignalBlocker blocker(lbMaps);
        lbMaps->clear();
        // Each name on one row; the item keeps the name itself.
        for (const QString& name : NoExt(mapFiles(mapDir()))) {
            auto* item = new QListWidgetItem(onOneRow(name), lbMaps);
            item->setData(Qt::UserRole, name);
        }
        lbMaps->clearSelection();
        lbMaps->setCurrentRow(-1);
    }
    selection = RegionSelection();
    preview.clear();
    // Without a map there is nothing Map2Ps could print.
    bbCreatePS->setEnabled(false);
    map->update();
}

// Lets go of the loaded stars once the dialog is hidden; FormShow starts with an empty preview
// anyway.
void TMap2Ps::hideEvent(QHideEvent* event) {
    preview.clear();
    QDialog::hideEvent(event);
}

// The path is built from the name stored in the item, not from the row's text, which onOneRow may
// have changed.
void TMap2Ps::lbMapsClick() {
    const QList<QListWidgetItem*> chosen = lbMaps->selectedItems();
    bbCreatePS->setEnabled(!chosen.isEmpty());
    if (chosen.isEmpty())
        return;
    loadPreview(mapDir() + chosen.first()->data(Qt::UserRole).toString() + QStringLiteral(".map"));
}

// Reads the map and replaces the preview's stars. A file that cannot be read gives a message,
// false and an empty preview, so the stars of the map chosen before do not pass for this one. The
// box is repainted in both cases.
bool TMap2Ps::loadPreview(const QString& path) {
    bool read = true;
    try {
        preview.load(readMapFile(toPath(path)).stars);
    } catch (const std::exception& e) {
        preview.clear();
        read = false;
        dialogs_.message(this, errorText(e));
    }
    map->update();
    return read;
}

// layoutPreview comes first, since the loop reads the visible indices and the screen positions for
// this W and H. The indices in previewVisible point into previewStars.
void TMap2Ps::mapPaint(QPainter& painter, int W, int H) {
    preview.layoutPreview(W, H);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    for (const std::int32_t i : preview.previewVisible) {
        const TPreviewStar& star = preview.previewStars[static_cast<std::size_t>(i)];
        drawSharpEllipse(painter, QPoint(star.screenX, star.screenY), QRect(-1, -1, 2, 2));
    }
    // Outlines leave out their last row and column, as the cells are given.
    painter.setPen(Qt::red);
    for (const PreviewCell& cell : selectionCells(selection, W, H)) {
        // The brush stays set on the painter, so it is chosen anew for each cell; otherwise the
        // cells after the selected one would be hatched as well. With selectedCell 0, as
        // bbNoSelClick sets it, no cell is meant to be hatched.
        painter.setBrush(cell.number == selection.selectedCell
                             ? QBrush(Qt::red, Qt::DiagCrossPattern)
                             : QBrush(Qt::NoBrush));
        // A cell from left 0 to right 101 gives a rectangle 100 wide.
        drawSharpRect(painter, QRect(cell.left, cell.top, cell.right - cell.left - 1,
                                     cell.bottom - cell.top - 1));
    }
}

// The right button goes to the next layout of cells, the left one picks the cell under the
// pointer. The box's own width and height are passed, the same that mapPaint gets, so a click
// meets the cell drawn there.
void TMap2Ps::mapMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton)
        selection.nextLayout();
    else if (button == Qt::LeftButton)
        selection.pick(x, y, map->width(), map->height());
    map->update();
}

void TMap2Ps::bbNoSelClick() {
    selection.selectedCell = 0;
    map->update();
}

// A folder set in the options wins over the program beside the application. It is joined without a
// separator, so it has to end with one.
QString TMap2Ps::map2PsProgram() const {
    if (paths_.map2PsDir.empty())
        return ownMap2Ps;
    return fromPath(paths_.map2PsDir) + map2PsFileName();
}

// True only when the program ran through without a failure. A cancelled run returns false without
// a message, while a failed one has shown its error here, so callers need not report it again.
bool TMap2Ps::runAndWait(const QString& program, const QStringList& arguments,
                         const QString& waitText) {
    const ProcessResult result = processes->run(
        this, {.program = program, .arguments = arguments, .waitText = waitText});
    if (result.outcome == ProcessResult::Outcome::Cancelled)
        return false;
    const QString failure = processFailureText(program, result);
    if (!failure.isEmpty()) {
        dialogs_.error(this, failure);
        return false;
    }
    return true;
}

// The result says whether the dialog may close, not whether a file was made. A bad grid size or a
// name that cannot be passed on returns false, since the user can correct it here; a program not
// found, a cancelled run or a missing EPS file returns true.
bool TMap2Ps::bbCreatePSClick() {
    // The range the field's label gives; blank is no grid.
    const std::string grid(trimBlanks(toPath(inGrid->text())));
    // "250" passes and so does an empty field, while "10" is refused, as are letters. The trimmed
    // text itself goes to the program later.
    if (!grid.empty() && !parseDecimal(grid, kMinGrid, kMaxGrid)) {
        dialogs_.message(this, tr("%1 is not a valid grid size (%2 - %3)")
                                   .arg(inGrid->text().trimmed(), QString::number(kMinGrid),
                                        QString::number(kMaxGrid)));
        inGrid->setFocus();
        inGrid->selectAll();
        return false;
    }
    // Qt hands a program its arguments as UTF-8 text: such a name would
    // reach Map2Ps as another.
    if (const auto picked = lbMaps->selectedItems();
        !picked.isEmpty() && holdsForeignBytes(picked.first()->data(Qt::UserRole).toString())) {
        dialogs_.message(this, tr("Map2Ps cannot be given the name %1, which is not UTF-8 text: "
                                  "rename the file to print it")
                                   .arg(picked.first()->text()));
        return false;
    }
    const QString exe = map2PsProgram();
    if (!QFileInfo(exe).isFile()) {
        dialogs_.message(this, notFound(exe));
        return true;
    }
    const QList<QListWidgetItem*> chosen = lbMaps->selectedItems();
    if (chosen.isEmpty())
        return true;
    const QString name = chosen.first()->data(Qt::UserRole).toString();
    Map2PsSettings settings;
    settings.paperSize = toPath(cbPaperSize->currentText());
    settings.textSize = toPath(cbTextSize->currentText());
    settings.grid = grid;
    settings.legend = cbLegend->isChecked();
    // Built from the same selection as epsName below, so the file looked for is the one that
    // belongs to these arguments.
    const QStringList arguments =
        qtList(map2PsArguments(settings, selection, paths_.mapDir, toPath(name)));
    if (!runAndWait(exe, arguments, tr("Creating PostScript ..")))
        return true;
    const QString eps = fromPath(epsName(toPath(name), selection));
    const QString epsPath = mapDir() + eps + QStringLiteral(".eps");
    // A run without a failure is not taken as proof: the file has to be there before anything is
    // offered.
    if (!QFileInfo(epsPath).isFile()) {
        dialogs_.error(this, tr("%1 did not write %2")
                                 .arg(QDir::toNativeSeparators(exe),
                                      QDir::toNativeSeparators(epsPath)));
        return true;
    }
    // Without a GhostView path there are two ways on. If nothing can open the file, the message
    // says where it lies. Otherwise the user is asked, and the place is shown only if the viewer
    // then fails to start; answering no ends it there.
    if (paths_.gvPath.empty()) {
        // No GhostView to offer: the desktop's viewer, or where the file is.
        const QString where = tr("PostScript of %1.map has been written to %2.")
                                  .arg(name, QDir::toNativeSeparators(epsPath));
        if (!viewer->canOpen(epsPath))
            dialogs_.message(this, where);
        else if (dialogs_.askYesNo(this, tr("PostScript of %1.map has been created. Open it with "
                                            "the system's viewer for PostScript?")
                                             .arg(name)) &&
                 !viewer->open(epsPath))
            dialogs_.message(this, tr("No viewer for PostScript could be started. %1").arg(where));
        return true;
    }
    if (dialogs_.askYesNo(
            this,
            tr("PostScript of %1.map has been created. Print now using GhostView?").arg(name)))
        printWithGhostView(eps);
    return true;
}

// Takes the name without folder and extension, as epsName() returned it, and adds both itself.
void TMap2Ps::printWithGhostView(const QString& epsName) {
    const QString gv = fromPath(paths_.gvPath);
    if (gv.isEmpty()) {
        // Nothing to name in the usual message.
        dialogs_.message(
            this, tr("No GhostView program is set. Set its path in options.."));
        return;
    }
    if (!QFileInfo(gv).isFile()) {
        dialogs_.message(this, notFound(gv));
        return;
    }
    // The result is not needed: runAndWait has shown an error already, and nothing follows the
    // printing.
    runAndWait(gv, {QStringLiteral("-p"), mapDir() + epsName + QStringLiteral(".eps")},
               tr("Printing using GhostView .."));
}

} // namespace starloom
