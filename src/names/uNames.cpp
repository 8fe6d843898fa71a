/*
 * Runs the dialog in which the name pool is loaded, extended, switched on or off, exported and
 * saved. FormShow loads the names file, fills the list and scans the chosen map and text file for
 * names the pool lacks. Edits go straight into the pool; the handlers then rebuild the list where
 * needed and call upd to refresh scans and counts. A list row is a pool position, so the list must
 * be refilled whenever entries move. OK writes the pool to the file, Cancel reads the file again,
 * and both rebuild the free names before the dialog closes.
 */
#include "names/uNames.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "names/NamePool.h"
#include "names/uOpenMapProgress.h"
#include "names/uNamesSelect.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MapFolder.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"

#include "platform/Progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

namespace {

// Narrow margins: the dialog keeps its small fixed size.
const QMargins kGroupMargins(6, 4, 6, 6);

QString foundText(std::size_t count) {
    // A free function has no tr of its own; TNames::tr puts the text in the dialog's translation
    // context.
    return TNames::tr("%1 new names found").arg(count);
}

// Sorted before the cut, so "a b.map" comes before "a.map".
QStringList mapList(const QString& folder) {
    return NoExt(mapFiles(folder));
}

} // namespace

QString shownName(const std::string& name) {
    // For a name of blanks only the search gives npos and the result is empty. "Sol" with its
    // padding gives end = 2 and so 3 characters; blanks in front or inside stay.
    const auto end = name.find_last_not_of(' ');
    return toQt(name.substr(0, end == std::string::npos ? 0 : end + 1));
}

TNames::TNames(Document& document, WindowHost& host, Dialogs& dialogs, const TPath& paths,
               TopenMapProgress& openMapProgress)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      document_(document), dialogs_(dialogs), paths_(paths), openMapProgress_(openMapProgress),
      pool_(document.namePool) {
    setObjectName(QStringLiteral("Names"));
    setWindowTitle(tr("Names"));

    cbNames = new QListWidget(this);
    cbNames->setObjectName(QStringLiteral("cbNames"));
    cbNewActive = new QCheckBox(tr("new names are active"), this);
    cbNewActive->setObjectName(QStringLiteral("cbNewActive"));
    cbNewActive->setChecked(true);

    auto* mapGroup = new QGroupBox(tr("grab names from map .."), this);
    cbMaps = new QComboBox(mapGroup);
    cbMaps->setObjectName(QStringLiteral("cbMaps"));
    // Editable, so a map name can also be typed; NoInsert keeps typed text out of the list of
    // maps.
    cbMaps->setEditable(true);
    cbMaps->setInsertPolicy(QComboBox::NoInsert);
    bbMapGetAll = namedButton(QStringLiteral("bbMapGetAll"), tr("get all"), mapGroup);
    bbMapSelect = namedButton(QStringLiteral("bbMapSelect"), tr("select"), mapGroup);
    // Nothing to fetch until a scan has found something; showMapScan switches these two on.
    bbMapGetAll->setEnabled(false);
    bbMapSelect->setEnabled(false);
    l1 = namedLabel(QStringLiteral("l1"), foundText(0), mapGroup);
    for (QPushButton* b : {bbMapGetAll, bbMapSelect})
        b->setFixedWidth(50);

    auto* txtGroup = new QGroupBox(tr("load names from txt-file .."), this);
    inTxtPath = new QLineEdit(txtGroup);
    inTxtPath->setObjectName(QStringLiteral("inTxtPath"));
    SpeedButton1 = new QToolButton(txtGroup);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    setStandardIconWhenShown(SpeedButton1, QStyle::SP_DirOpenIcon);
    SpeedButton1->setAutoRaise(true);
    bbTxtGetAll = namedButton(QStringLiteral("bbTxtGetAll"), tr("get all"), txtGroup);
    bbTxtSelect = namedButton(QStringLiteral("bbTxtSelect"), tr("select"), txtGroup);
    l2 = namedLabel(QStringLiteral("l2"), foundText(0), txtGroup);
    for (QPushButton* b : {bbTxtGetAll, bbTxtSelect})
        b->setFixedWidth(50);

    auto* singleGroup = new QGroupBox(tr("enter a single name .."), this);
    inSingleName = new QLineEdit(singleGroup);
    inSingleName->setObjectName(QStringLiteral("inSingleName"));
    // One character is one byte in the names' code page, so a typed name fits a pool entry uncut.
    inSingleName->setMaxLength(static_cast<int>(kNameLength));
    bbSingleName =
        namedButton(QStringLiteral("bbSingleName"), tr("enter"), singleGroup);

    auto* statsGroup = new QGroupBox(tr("stats .."), this);
    lTotal = namedLabel(QStringLiteral("lTotal"), QStringLiteral("0"), statsGroup);
    lSel = namedLabel(QStringLiteral("lSel"), QStringLiteral("0"), statsGroup);
    bbSelAll = namedButton(QStringLiteral("bbSelAll"), tr("sel all"), statsGroup);
    bbselNone = namedButton(QStringLiteral("bbselNone"), tr("sel none"), statsGroup);

    exportButton = namedButton(QStringLiteral("export"), tr("export"), this);
    exportButton->setToolTip(tr("export to exportedNames.txt"));
    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    bbCancel = namedButton(QStringLiteral("bbCancel"), tr("Cancel"), this);

    {
        // The braces let each group box use the name grid for its own layout.
        auto* grid = new QGridLayout(mapGroup);
        grid->setContentsMargins(kGroupMargins);
        grid->setHorizontalSpacing(4);
        grid->addWidget(cbMaps, 0, 0, 1, 3);
        grid->addWidget(bbMapGetAll, 1, 0);
        grid->addWidget(bbMapSelect, 1, 1);
        grid->addWidget(l1, 1, 2);
        grid->setColumnStretch(2, 1);
    }
    {
        auto* grid = new QGridLayout(txtGroup);
        grid->setContentsMargins(kGroupMargins);
        grid->setHorizontalSpacing(4);
        auto* pathRow = new QHBoxLayout;
        pathRow->setSpacing(2);
        pathRow->addWidget(inTxtPath, 1);
        pathRow->addWidget(SpeedButton1);
        grid->addLayout(pathRow, 0, 0, 1, 3);
        grid->addWidget(bbTxtGetAll, 1, 0);
        grid->addWidget(bbTxtSelect, 1, 1);
        grid->addWidget(l2, 1, 2);
        grid->setColumnStretch(2, 1);
    }
    {
        auto* row = new QHBoxLayout(singleGroup);
        row->setContentsMargins(kGroupMargins);
        row->addWidget(inSingleName, 1);
        row->addWidget(bbSingleName);
    }
    {
        auto* grid = new QGridLayout(statsGroup);
        grid->setContentsMargins(kGroupMargins);
        grid->addWidget(new QLabel(tr("total names.....:"), statsGroup), 0, 0);
        grid->addWidget(lTotal, 0, 1);
        grid->addWidget(new QLabel(tr("selected names..:"), statsGroup), 1, 0);
        grid->addWidget(lSel, 1, 1);
        grid->addWidget(bbSelAll, 0, 2);
        grid->addWidget(bbselNone, 1, 2);
        grid->setColumnStretch(1, 1);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(mapGroup);
    right->addWidget(txtGroup);
    right->addWidget(singleGroup);
    right->addWidget(statsGroup);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    // Room for a name of 40 characters beside its tick and the scroll bar.
    cbNames->setFixedWidth(cbNames->fontMetrics().averageCharWidth() * static_cast<int>(kNameLength) +
                           cbNames->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           cbNames->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 16);
    // The counts up to six digits stay whole.
    for (QLabel* count : {l1, l2})
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(foundText(999999)));
    columns->addWidget(cbNames);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbNewActive);
    bottom->addStretch(1);
    bottom->addWidget(exportButton);
    bottom->addWidget(bbOK);
    bottom->addWidget(bbCancel);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(columns, 1);
    page->addLayout(bottom);

    // Shown over the dialog only while the free names are rebuilt, outside
    // the layout so that showing it moves nothing.
    info = new QGroupBox(tr("Saving names"), this);
    info->setObjectName(QStringLiteral("info"));
    info->setAutoFillBackground(true);
    ProgressBar1 = new QProgressBar(info);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The same 0 to 1000 that NamePool::initFreeNames reports, so its values go in unscaled.
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    (new QVBoxLayout(info))->addWidget(ProgressBar1);
    info->setGeometry(68, 150, 300, 64);
    info->hide();

    pdAddNames = new QProgressDialog(this);
    pdAddNames->setObjectName(QStringLiteral("pdAddNames"));
    pdAddNames->setWindowTitle(tr("Names"));
    // No cancel button: once addNewNames has begun, it runs through to the end.
    pdAddNames->setCancelButton(nullptr);
    // One unit for each of the three stages in addNewNames: pool, list, scans.
    pdAddNames->setRange(0, 3);
    pdAddNames->setWindowModality(Qt::WindowModal);
    pdAddNames->setMinimumDuration(0);
    // With auto reset on, reaching 3 would reset the dialog by itself; addNewNames hides it
    // instead.
    pdAddNames->setAutoReset(false);
    pdAddNames->setAutoClose(false);
    // Wide enough that its changing label does not resize it.
    pdAddNames->setMinimumWidth(320);
    pdAddNames->hide();
    // The dialog's own timer would show it unasked a moment later.
    pdAddNames->reset();

    // The size of the original form, or larger where this platform's fonts
    // and controls need more room.
    setFixedSize(sizeHint().expandedTo(QSize(436, 377)));

    // Connected last, so that setting up the widgets above sets off no scan and no change to the
    // pool.
    connect(cbNames, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { cbNamesItemChanged(item); });
    connect(cbNames, &QListWidget::itemClicked, this, [this] { upd(4); });
    // Comes for a map picked from the list as well as for typed text. The text path below is
    // scanned on Return instead.
    connect(cbMaps, &QComboBox::editTextChanged, this, [this] { upd(1); });
    connect(bbMapGetAll, &QPushButton::clicked, this, [this] { bbMapGetAllClick(); });
    connect(bbMapSelect, &QPushButton::clicked, this, [this] { bbMapSelectClick(); });
    connect(inTxtPath, &QLineEdit::returnPressed, this, [this] { upd(0); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(bbTxtGetAll, &QPushButton::clicked, this, [this] { bbTxtGetAllClick(); });
    connect(bbTxtSelect, &QPushButton::clicked, this, [this] { bbTxtSelectClick(); });
    connect(inSingleName, &QLineEdit::textChanged, this, [this] { inSingleNameChange(); });
    connect(inSingleName, &QLineEdit::returnPressed, this, [this] { bbSingleNameClick(); });
    connect(bbSingleName, &QPushButton::clicked, this, [this] { bbSingleNameClick(); });
    connect(bbSelAll, &QPushButton::clicked, this, [this] { bbSelAllClick(); });
    connect(bbselNone, &QPushButton::clicked, this, [this] { bbselNoneClick(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportClick(); });
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { bbCancelClick(); });
}

std::string TNames::namesFile() const {
    // Joined without a separator, so programDir must end with one.
    return paths_.programDir + kNamesFileName;
}

void TNames::reportError(const std::exception& error) {
    dialogs_.error(this, errorText(error));
}

bool TNames::loadNames() {
    bool ok = true;
    try {
        pool_.loadNames(namesFile());
    } catch (const std::exception& e) {
        // The records read before the failure stay.
        reportError(e);
        ok = false;
    }
    // Runs after a failure too, since the list has to show the pool as it now stands, even if it
    // is empty or cut short.
    fillNames();
    return ok;
}

bool TNames::saveNames() {
    try {
        pool_.saveNames(namesFile());
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

void TNames::initFreeNames(bool ignoreStars) {
    // May be null; the progress is then shown in this dialog alone.
    QProgressBar* openBar = openMapProgress_.pbProgress;
    info->show();
    info->raise();
    ProgressBar1->setValue(0);
    if (openBar)
        openBar->setValue(0);
    // The rebuild runs inside this call, so the box is painted now and not left to the event loop.
    info->repaint();
    pool_.initFreeNames(ignoreStars, document_.map.stars, [&](std::int32_t value) {
        // Many stars share one value: with 50000 of them about 50 reports in a row are equal, and
        // repeating them would only cost time.
        if (ProgressBar1->value() == value)
            return;
        ProgressBar1->setValue(value);
        if (openBar)
            openBar->setValue(value);
        InputPause::keepLive();
    });
    info->hide();
}

void TNames::fillNames() {
    // setCheckState emits itemChanged, which would write the flag back and recount the whole pool
    // for each row.
    const QSignalBlocker blocker(cbNames);
    cbNames->clear();
    // Added all at once: one item after the other takes quadratic time.
    QStringList shown;
    shown.reserve(pool_.count());
    for (const NameEntry& entry : pool_.entries())
        shown.append(shownName(entry.name));
    cbNames->addItems(shown);
    // Row i shows pool entry i, and cbNamesItemChanged relies on it; the list must not be sorted
    // or filtered on its own.
    for (int i = 0; i < cbNames->count(); ++i) {
        QListWidgetItem* item = cbNames->item(i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(pool_.entries()[static_cast<std::size_t>(i)].active ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
}

void TNames::cbNamesItemChanged(QListWidgetItem* item) {
    // The row serves as the pool position. Changing a flag moves no entry, so the list need not be
    // refilled.
    pool_.setActive(cbNames->row(item), item->checkState() == Qt::Checked);
    upd(4);
}

void TNames::FormShow() {
    {
        // Clearing, filling and setting the text would each start a map scan, and the pool is not
        // loaded yet.
        const QSignalBlocker blocker(cbMaps);
        const QStringList maps = mapList(fromPath(paths_.mapDir));
        cbMaps->clear();
        cbMaps->addItems(maps);
        cbMaps->setEditText(maps.isEmpty() ? QString() : maps.first());
    }
    // The results of an earlier showing no longer count.
    bbMapGetAll->setEnabled(false);
    bbMapSelect->setEnabled(false);
    inSingleNameChange();
    // The load comes before the scans because a name is new only in relation to the pool. After a
    // failed load the scans and counts are skipped.
    if (!loadNames())
        return;
    upd(0);
}

void TNames::upd(int kind) {
    // 0 runs both scans, 1 the map's, 2 the text file's; another value, such as the 4 sent by the
    // list, refreshes the counts alone.
    if (kind == 0 || kind == 1)
        scanMap();
    if (kind == 0 || kind == 2)
        scanTxt();
    lTotal->setText(QString::number(pool_.count()));
    lSel->setText(QString::number(pool_.activeCount()));
}

void TNames::scanMap() {
    // A map folder without maps leaves the field empty: nothing to scan.
    if (cbMaps->currentText().isEmpty()) {
        mapNewNames.clear();
        showMapScan();
        return;
    }
    // The list shows maps without their extension, so it is put back here. mapDir must end with a
    // separator.
    const std::string path = paths_.mapDir + toPath(cbMaps->currentText()) + ".map";
    try {
        scanMapNames(path, pool_, mapNewNames);
    } catch (const std::exception& e) {
        // The label and the buttons keep what the last good scan found.
        dialogs_.message(this, tr("Unable to scan for new names\n\n%1").arg(errorText(e)));
        return;
    }
    showMapScan();
}

void TNames::showMapScan() {
    // Serves a good scan and the empty field alike, so label and buttons match mapNewNames in both
    // cases.
    l1->setText(foundText(mapNewNames.size()));
    bbMapGetAll->setEnabled(!mapNewNames.empty());
    bbMapSelect->setEnabled(!mapNewNames.empty());
}

void TNames::scanTxt() {
    try {
        // An empty path gives an empty list without an error, so the first showing sets the label
        // to 0 and disables both buttons.
        scanTxtNames(toPath(inTxtPath->text()), pool_, txtNewNames);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    l2->setText(foundText(txtNewNames.size()));
    bbTxtGetAll->setEnabled(!txtNewNames.empty());
    bbTxtSelect->setEnabled(!txtNewNames.empty());
}

void TNames::addNewName(const std::string& name) {
    // Leaves list and counts as they are; the caller follows with fillNames and upd, as
    // bbSingleNameClick does.
    pool_.addName(name, cbNewActive->isChecked());
}

void TNames::addNewNames(const std::vector<std::string>& names) {
    const bool showProgress = names.size() >= kNamesWithProgress;
    // The labels are marked with QT_TR_NOOP where they are passed and translated here, at the time
    // they are shown.
    auto step = [&](int value, const char* what) {
        if (!showProgress)
            return;
        pdAddNames->setLabelText(tr(what));
        pdAddNames->setValue(value);
        // Lets the new label be painted while the work holds the event loop; user input is left
        // out so that no click starts another action in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (showProgress) {
        pdAddNames->setValue(0);
        pdAddNames->show();
    }
    step(0, QT_TR_NOOP("adding names .."));
    // The order matters: the list mirrors the pool's positions, and the scans compare with the
    // pool, so the pool has to change first.
    pool_.addNames(names, cbNewActive->isChecked());
    step(1, QT_TR_NOOP("filling the list .."));
    fillNames();
    step(2, QT_TR_NOOP("looking for new names .."));
    // Scans again, so that the names just added leave the results of both sources.
    upd(0);
    step(3, "");
    pdAddNames->hide();
}

void TNames::addAll(std::vector<std::string>& found) {
    // Taken out of the member list first: the scans in addNewNames refill that same list while
    // names is still in use. A moved-from vector has no promised content, hence the clear.
    const std::vector<std::string> names = std::move(found);
    found.clear();
    addNewNames(names);
}

void TNames::bbMapGetAllClick() {
    addAll(mapNewNames);
}

void TNames::bbTxtGetAllClick() {
    addAll(txtNewNames);
}

void TNames::select(int source) {
    // Set before FormShow, so that it already has the new value while the select dialog prepares
    // itself.
    selectSource = source;
    TnamesSelect& dialog = namesSelect_();
    dialog.FormShow();
    dialogs_.runModal(dialog);
}

void TNames::bbMapSelectClick() {
    select(1);
}

void TNames::bbTxtSelectClick() {
    select(2);
}

void TNames::inSingleNameChange() {
    // Only an empty field disables the button; a text of blanks passes here and is turned away by
    // isNewName.
    bbSingleName->setEnabled(!inSingleName->text().isEmpty());
}

void TNames::bbSingleNameClick() {
    const QString text = inSingleName->text();
    // Gives nothing when a character has no place in the names' code page.
    const auto typed = fromQtExact(text);
    if (!typed) {
        // Kept in the field, to be mended.
        dialogs_.message(this, notInCodePage(text));
        return;
    }
    // Return in the field leads here too, even when the button is disabled, so the text may be
    // empty.
    if (!text.isEmpty()) {
        // Padded because the pool is searched byte for byte for 40-byte names; a bare "Sol" would
        // not match its own entry.
        const std::string name = completeName(*typed);
        // Source 0 leaves the scan results out, so a name that a scan has found can still be typed
        // in. A name already in the pool is dropped without a message.
        if (isNewName(name, 0, pool_, mapNewNames, txtNewNames)) {
            addNewName(name);
            // The new entry shifts the positions after it, so the rows are rebuilt before anything
            // uses them.
            fillNames();
            upd(0);
        }
    }
    inSingleName->clear();
}

void TNames::SpeedButton1Click() {
    FileDialogSpec spec;
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("Open"));
    spec.defaultExtension = QStringLiteral("txt");
    spec.filter = tr("Text-files (*.txt)|*.txt");
    if (const auto file = dialogs_.openFile(this, spec))
        inTxtPath->setText(*file);
    // Setting the text emits no returnPressed, so the scan is started here. After a cancelled
    // choice it repeats the scan of the old path.
    upd(2);
}

void TNames::bbSelAllClick() {
    pool_.setAllActive(true);
    // Brings the ticks in line with the flags; the blocked signals keep this from writing back to
    // the pool.
    fillNames();
    upd(0);
}

void TNames::bbselNoneClick() {
    pool_.setAllActive(false);
    fillNames();
    upd(0);
}

void TNames::exportClick() {
    try {
        // Writes the pool as it stands in the dialog, including changes not yet saved.
        pool_.exportNames(paths_.programDir + kExportedNamesFileName);
    } catch (const std::exception&) {
        dialogs_.message(this, tr("an error occured while exporting names"));
        return;
    }
    dialogs_.message(this, tr("Names have been written to %1").arg(
                               fromPath(paths_.programDir) +
                               QLatin1String(kExportedNamesFileName)));
}

// The free names are rebuilt even when the file failed: the pool changed
// under them, and drawing must go on from the pool as it now is.
void TNames::bbOKClick() {
    // A failure is reported inside; its result is not used, and the dialog closes in either case.
    saveNames();
    initFreeNames(false);
    accept();
}

void TNames::bbCancelClick() {
    // Undoes the edits by reading the file again, which also drops the free names; the rebuild
    // must therefore come after it.
    loadNames();
    initFreeNames(false);
    // Qualified on purpose: plain reject() would call the override below, which calls this method
    // again without end.
    QDialog::reject();
}

void TNames::reject() {
    // QDialog calls reject for Escape, so that key goes through the same reload as the button.
    bbCancelClick();
}

} // namespace starloom
