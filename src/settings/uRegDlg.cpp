/*
 * Shows the options and writes them back when OK is pressed. The constructor builds the controls,
 * FormShow loads the stored values into them, and the browse buttons change only the text of their
 * fields. bbOKClick then stores paths, file association and language in that order, and closes the
 * dialog only when all three steps succeed. The new paths also go into the TPath that the caller
 * handed in, so the running program sees them.
 */
#include "settings/uRegDlg.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/FileAssociation.h"
#include "platform/TextCodec.h"
#include "settings/Language.h"
#include "settings/Options.h"
#include "settings/Paths.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace starloom {

namespace {

#ifdef Q_OS_WIN
// QT_TRANSLATE_NOOP only marks the text for the translation files; tr(kProgramFilter) looks it up
// when a file dialog is opened. The context named here must stay that of the class, or the lookup
// misses.
const char* const kProgramFilter =
    QT_TRANSLATE_NOOP("starloom::TregDlg", "program files (*.exe)|*.exe");
const QString kProgramExtension = QStringLiteral("*.exe");
const QString kGameProposal = QStringLiteral("c:\\planets4.exe");
const QString kMap2PsProposal = QStringLiteral("c:\\map2ps.exe");
const QString kGvProposal = QStringLiteral("c:\\gsview32.exe");
#else
// Programs have no extension here; the game itself stays a Windows program.
const char* const kProgramFilter = QT_TRANSLATE_NOOP("starloom::TregDlg", "programs (*)|*");
const QString kProgramExtension;
const QString kGameProposal = QStringLiteral("planets4.exe");
const QString kMap2PsProposal = QStringLiteral("map2ps");
const QString kGvProposal = QStringLiteral("gv");
#endif

QLineEdit* pathField(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(320);
    return edit;
}

QToolButton* browseButton(const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    setStandardIconWhenShown(button, QStyle::SP_DirOpenIcon);
    button->setToolTip(TregDlg::tr("browse"));
    return button;
}

// A folder typed without its final separator is that folder, not a file in
// its parent: the separator is added, so that the folder is what is stored.
std::string asTyped(const QString& typed) {
    // The test for an empty text comes first below because back() needs a character. With
    // "/opt/tools" being a folder on Linux, "/opt/tools/" is returned, and dirOf then keeps it
    // whole instead of cutting it to "/opt/".
    std::string path = toPath(typed);
    if (!typed.isEmpty() && QFileInfo(typed).isDir() &&
        kNativePaths.separators.find(path.back()) == std::string_view::npos)
        path += kNativePaths.separator;
    return path;
}

} // namespace

// The qualified name is needed: a plain dirOf would find this member again and call it without
// end. The free function's default argument supplies the platform's separators.
std::string TregDlg::dirOf(const std::string& path) {
    return starloom::dirOf(path);
}

// The dialog keeps references to the four objects, so they must outlive it. Nothing is read from
// the store here; that is left to FormShow.
TregDlg::TregDlg(Dialogs& dialogs, SettingsStore& store, FileAssociation& association,
                 TPath& paths, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), store_(store), association_(association), paths_(paths) {
    setObjectName(QStringLiteral("regDlg"));
    setWindowTitle(tr("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    inVGAPPath = pathField(QStringLiteral("inVGAPPath"), this);
    sbVGAPPath = browseButton(QStringLiteral("sbVGAPPath"), this);
    inMap2PsPath = pathField(QStringLiteral("inMap2PsPath"), this);
    sbMap2PsPath = browseButton(QStringLiteral("sbMap2PsPath"), this);
    inGVPath = pathField(QStringLiteral("inGVPath"), this);
    sbGVPath = browseButton(QStringLiteral("sbGVPath"), this);
    cbStandard = new QCheckBox(tr("Starloom is standard programm for *.map files"), this);
    cbStandard->setObjectName(QStringLiteral("cbStandard"));
    cbStandard->setChecked(true);
    lAssociation = namedLabel(QStringLiteral("lAssociation"), QString(), this);
    lAssociation->setWordWrap(true);
    // Where nothing can be registered the box is off and locked, and the label gives the reason.
    // writeAssociation makes the same test and then leaves the system alone.
    if (!association_.canRegister()) {
        cbStandard->setChecked(false);
        cbStandard->setEnabled(false);
        lAssociation->setText(tr("This is a portable Starloom (portable.ini beside the program): it "
                                 "keeps everything in its own folder and leaves the system's file "
                                 "associations alone."));
    } else {
        lAssociation->hide();
    }
    lNote = namedLabel(QStringLiteral("lNote"), QString(), this);
    lNote->setWordWrap(true);
    bbCancel = namedButton(QStringLiteral("bbCancel"), tr("Cancel"), this);
    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    // The data of each entry, not its caption, is what writeLanguage stores and FormShow searches
    // for, so the captions can change freely while the codes must match storedLanguage.
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    // The languages by their own names; the first follows the system.
    cbLanguage->addItem(tr("as the system"), QString());
    cbLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    cbLanguage->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    bbOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    int row = 0;
    // QT_TR_NOOP marks the captions and tr() in the loop translates them. Each path takes two grid
    // rows, the caption above and the field with its button below: rows 0 and 1, then 2 and 3,
    // then 4 and 5.
    for (auto [caption, edit, button] :
         {std::tuple{QT_TR_NOOP("VGA Planets 4 path"), inVGAPPath, sbVGAPPath},
          std::tuple{QT_TR_NOOP("Map2Ps path"), inMap2PsPath, sbMap2PsPath},
          std::tuple{QT_TR_NOOP("GhostView path"), inGVPath, sbGVPath}}) {
        grid->addWidget(new QLabel(tr(caption), this), row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        grid->addWidget(button, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(cbStandard);
    layout->addWidget(lAssociation);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(new QLabel(tr("language (from the next start)"), this));
    languageRow->addWidget(cbLanguage);
    languageRow->addStretch(1);
    layout->addLayout(languageRow);
    layout->addWidget(lNote);
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so it grows and shrinks with the wrapped labels
    // and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(sbVGAPPath, &QToolButton::clicked, this, [this] { sbVGAPPathClick(); });
    connect(sbMap2PsPath, &QToolButton::clicked, this, [this] { sbMap2PsPathClick(); });
    connect(sbGVPath, &QToolButton::clicked, this, [this] { sbGVPathClick(); });
    // OK is not wired to accept() directly, so that a failed write can keep the dialog open.
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Without the path key the fields and the check box stay as they are; the language and the note
// are set in either case.
void TregDlg::FormShow() {
    const SettingsStore& store = store_;
    if (store.keyExists(kPathKey)) {
        auto read = [&](const char* name) {
            return fromPath(store.readString(kPathKey, name).value_or(""));
        };
        inVGAPPath->setText(read("VGAP"));
        inMap2PsPath->setText(read("Map2Ps"));
        inGVPath->setText(read("GV"));
        // Until something was stored the box keeps its first state, so that
        // the first OK makes Starloom the opener of *.map files.
        cbStandard->setChecked(association_.canRegister() && association_.isRegistered());
    }
    // findData gives -1 for a stored language that is not in the list; the first entry, the
    // system's language, is chosen then.
    cbLanguage->setCurrentIndex(std::max(0, cbLanguage->findData(storedLanguage(store))));
    // The program folder is not a field: it stays what this run loaded.
    lNote->setText(tr("New paths take effect at once. The names file and the stamps stay in %1.")
                       .arg(QDir::toNativeSeparators(fromPath(paths_.programDir))));
}

// Returns false after telling the user why, and the dialog stays open. An empty game path is
// accepted, and only the game path is checked for existence.
bool TregDlg::writePaths() {
    // A game path that names nothing would store a folder that is not there.
    const QString game = inVGAPPath->text();
    if (!game.isEmpty() && !QFileInfo::exists(game)) {
        dialogs_.message(this, tr("%1 not found").arg(game));
        inVGAPPath->setFocus();
        return false;
    }
    // The first two paths will be cut to their folders, which is why they pass through asTyped.
    // The GhostView path is stored whole, so no separator may be added to it.
    const OptionFields fields{asTyped(game), asTyped(inMap2PsPath->text()),
                              toPath(inGVPath->text())};
    // On Linux "/games/planets4.exe" yields "/games/" for "VGAP" and "/games/data/" for "Map". The
    // program folder is written back as it was loaded.
    const auto values = pathValues(fields, paths_.programDir);
    // The values are written one by one, and `paths_` changes only after the last write has
    // returned. When one throws, the running program keeps its former paths.
    try {
        for (const auto& [name, value] : values)
            store_.writeString(kPathKey, name, value);
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
        return false;
    }
    // All but the program folder at once: the names file and the stamps
    // already loaded from there stay where they came from.
    TPath& paths = paths_;
    // The indexes rely on the order in which pathValues returns its pairs; entry 0, the program
    // folder, is left out. A change of order there must be followed here.
    paths.vgapDir = values[1].second;
    paths.mapDir = values[2].second;
    paths.map2PsDir = values[3].second;
    paths.gvPath = values[4].second;
    return true;
}

// Having nothing to register counts as success, since a false here would keep OK from ever closing
// the dialog.
bool TregDlg::writeAssociation() {
    if (!association_.canRegister())
        return true;
    try {
        if (cbStandard->isChecked())
            association_.registerOpener();
        else
            association_.unregisterOpener();
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
        return false;
    }
    return true;
}

// The chain stops at the first step that fails. That step has already shown its message, and steps
// done before it stay written.
void TregDlg::bbOKClick() {
    if (writePaths() && writeAssociation() && writeLanguage())
        accept();
}

bool TregDlg::writeLanguage() {
    try {
        storeLanguage(store_, cbLanguage->currentData().toString());
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
        return false;
    }
    return true;
}

// The chosen file must exist before it reaches the field, the same condition that writePaths sets
// for this path. The other two browse buttons take the choice unchecked.
void TregDlg::sbVGAPPathClick() {
    FileDialogSpec spec{{}, inVGAPPath->text(), kGameProposal,
                        kProgramExtension, tr(kProgramFilter)};
    // The class name serves as the translation context under which QT_TR_NOOP filed the title.
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("path to VgaPlanets 4"));
    const auto file = dialogs_.openFile(this, spec);
    // Without a choice the field keeps its text.
    if (!file)
        return;
    if (!QFileInfo::exists(*file)) {
        dialogs_.message(this, tr("%1 not found").arg(*file));
        return;
    }
    inVGAPPath->setText(*file);
}

void TregDlg::sbMap2PsPathClick() {
    FileDialogSpec spec{{}, inMap2PsPath->text(), kMap2PsProposal,
                        kProgramExtension, tr(kProgramFilter)};
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("path to map2ps"));
    if (const auto file = dialogs_.openFile(this, spec))
        inMap2PsPath->setText(*file);
}

void TregDlg::sbGVPathClick() {
    // Passes the folder of the present path, not the file: "/usr/bin/gv" gives "/usr/bin/". Going
    // through toPath and fromPath keeps bytes outside UTF-8 intact.
    FileDialogSpec spec{{}, fromPath(dirOf(toPath(inGVPath->text()))),
                        kGvProposal, kProgramExtension, tr(kProgramFilter)};
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("path to GhostView"));
    if (const auto file = dialogs_.openFile(this, spec))
        inGVPath->setText(*file);
}

} // namespace starloom
