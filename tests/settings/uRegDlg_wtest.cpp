/*
 * Drives the options dialog of a whole program and checks what its OK, Cancel and browse buttons
 * leave behind. Text put into the fields goes through OK into the settings store, then into the
 * running program's paths, and last to the file association. The fixture's dialogs object records
 * what was shown and plays queued answers, so a script for a modal dialog or a chosen file has to
 * be queued before the call that opens it. Tests that need another store or association build the
 * program themselves instead of calling start().
 */
#include "platform/FileAssociationRegistry.h"
#include "settings/Options.h"
#include "settings/uRegDlg.h"
#include "util/Files.h"
#include "support/ProgramFixture.h"
#include "support/FailingStore.h"
#include "util/Errors.h"

#include <QCheckBox>
#include <filesystem>
#include <fstream>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace starloom;
using starloom::test::FailingStore;
using starloom::test::ProgramTest;

namespace {

// A path as the system writes it: /opt/p4/ is C:\opt\p4\ on Windows.
QString sys(const char* posix) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QStringLiteral("C:") + QString::fromUtf8(posix));
#else
    return QString::fromUtf8(posix);
#endif
}
std::string sysPath(const char* posix) {
    return sys(posix).toStdString();
}

#ifdef _WIN32
// What the browse buttons should offer on each system; the Browsing test compares the dialog's
// filter and proposed file name with these.
const QString kFilter = "program files (*.exe)|*.exe";
const QString kGame = "c:\\planets4.exe", kMap2Ps = "c:\\map2ps.exe", kGv = "c:\\gsview32.exe";
#else
const QString kFilter = "programs (*)|*";
const QString kGame = "planets4.exe", kMap2Ps = "map2ps", kGv = "gv";
#endif

// Adds what the dialog's tests share: access to the dialog, real files and folders to type in, and
// a short way to read stored values.
class RegDlgTest : public ProgramTest {
protected:
    // Goes through the current program, so it may be called only after start() or after a test has
    // assigned program itself.
    TregDlg& dlg() { return *program->regDlg; }
    std::string programDir() const { return dir.file("program") + "/"; }
    // A folder or file in the test's folder, made, spelt as the system does.
    std::string made(const std::string& name, bool folder) const {
        // Only the games folder is made here for a file. A name with a folder in it, such as
        // p4/planets4.exe, needs that folder made by an earlier call, or the stream opens nothing.
        std::filesystem::create_directories(dir.path() / "games");
        const std::string path = QDir::toNativeSeparators(qpath(dir.file("games/" + name))).toStdString();
        if (folder)
            std::filesystem::create_directories(nativePath(path));
        else
            std::ofstream(nativePath(path)) << "MZ";
        // A folder comes back without a final separator; tests that want one add it.
        return path;
    }
    std::string value(const char* name) const {
        return store.readString(kPathKey, name).value_or("<none>");
    }
    // A modal script: fills the three fields, sets the box, presses OK.
    static std::function<int(QDialog&)> fillAndOk(QString vgap, QString map2Ps, QString gv,
                                                 std::optional<bool> standard = {}) {
        // Captures by value because the script runs long after fillAndOk has returned. The cast
        // inside is unchecked, so queue the script only where the next modal is the options
        // dialog.
        return [=](QDialog& dialog) {
            auto& d = static_cast<TregDlg&>(dialog);
            d.inVGAPPath->setText(vgap);
            d.inMap2PsPath->setText(map2Ps);
            d.inGVPath->setText(gv);
            if (standard)
                d.cbStandard->setChecked(*standard);
            d.bbOK->click();
            return d.result();
        };
    }
};

// Behaves like the association in memory until the program tries to register, then throws as a
// failing system command would.
class ThrowingAssociation : public MemoryFileAssociation {
public:
    void registerOpener() override { throw IoError("xdg-mime: No such file or directory"); }
};

} // namespace

TEST_F(RegDlgTest, TheDialog) {
    start();
    EXPECT_EQ(dlg().windowTitle(), "Options");
    EXPECT_EQ(dlg().cbStandard->text(), "Starloom is standard programm for *.map files");
    EXPECT_EQ(dlg().bbOK->text(), "OK");
    EXPECT_TRUE(dlg().bbOK->isDefault());
    EXPECT_EQ(dlg().bbCancel->text(), "Cancel");
    // The browse buttons have no caption, so the icon is all that tells the user what they are.
    for (QToolButton* b : {dlg().sbVGAPPath, dlg().sbMap2PsPath, dlg().sbGVPath}) {
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->icon().isNull());
    }
    QStringList labels;
    for (const QLabel* l : dlg().findChildren<QLabel*>())
        labels << l->text();
    for (const char* caption : {"VGA Planets 4 path", "Map2Ps path", "GhostView path"})
        EXPECT_TRUE(labels.contains(caption)) << caption;
    EXPECT_TRUE(dlg().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg().windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(RegDlgTest, FirstStartOkStoresAndRegisters) {
    // Without stored settings the start itself opens the dialog, so the script below must be in
    // the queue before start().
    storedSettings = false;
    // The folder comes first, as made() does not create it for the file inside it.
    made("p4", true);
    const std::string game = made("p4" + std::string(1, kNativePaths.separator) + "planets4.exe", false);
    const std::string gameDir = dirOf(game);
    // The user names the game's program, but its folder is stored: .../p4/planets4.exe gives
    // .../p4/ for VGAP and .../p4/data/ for Map. Map2Ps is likewise cut to /usr/local/bin/, while
    // GV keeps the whole path of the program.
    dialogs.modals.push_back(fillAndOk(qpath(game), sys("/usr/local/bin/map2ps"),
                                       sys("/usr/bin/gv")));
    start();
    ASSERT_EQ(dialogs.kinds(), QStringList{"modal"});
    EXPECT_EQ(value("sl"), programDir());
    EXPECT_EQ(value("VGAP"), gameDir);
    EXPECT_EQ(value("Map"), gameDir + "data" + kNativePaths.separator);
    EXPECT_EQ(value("Map2Ps"), sysPath("/usr/local/bin/"));
    EXPECT_EQ(value("GV"), sysPath("/usr/bin/gv"));
    // The box is checked at the first start, so the first OK registers.
    EXPECT_TRUE(association.ours);
    // In effect at once, the program folder as it was.
    EXPECT_EQ(program->paths.mapDir, gameDir + "data" + kNativePaths.separator);
    EXPECT_EQ(program->paths.map2PsDir, sysPath("/usr/local/bin/"));
    EXPECT_EQ(program->paths.gvPath, sysPath("/usr/bin/gv"));
    EXPECT_EQ(program->paths.programDir, programDir());
}

TEST_F(RegDlgTest, CancelAtTheFirstStart) {
    storedSettings = false;
    // No script is queued, and the test relies on the modal then ending as a cancel.
    start();
    ASSERT_EQ(dialogs.kinds(), QStringList{"modal"});
    // Nothing at all may be written on Cancel, since the presence of this key is what keeps the
    // next start from asking.
    EXPECT_FALSE(store.keyExists(kPathKey));
    EXPECT_FALSE(association.ours);
    // This run still works from the program folder, not the working folder.
    EXPECT_EQ(program->paths.programDir, programDir());
    EXPECT_EQ(program->paths.mapDir, programDir());
    main().OpenMapFileClick();
    EXPECT_EQ(dialogs.fileSpecs.back().directory, qpath(programDir()));

    // The next start asks again.
    program.reset();
    // Forgets the first start's dialog, so the one modal counted below can only come from the
    // second start.
    dialogs.shown.clear();
    start();
    EXPECT_EQ(dialogs.kinds(), QStringList{"modal"});
}

TEST_F(RegDlgTest, ShowingFillsFromTheStore) {
    store.writeString(kPathKey, "sl", programDir());
    store.writeString(kPathKey, "VGAP", "/opt/p4/");
    store.writeString(kPathKey, "Map2Ps", "/usr/local/bin/");
    store.writeString(kPathKey, "GV", "/usr/bin/gv");
    start();
    struct Case {
        bool ours;
        bool other;
        bool checked;
    };
    // The box is checked when map files have an opener, whether it is this program or another;
    // only without one is it clear.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        association.ours = c.ours;
        association.other = c.other;
        // Sets the box to the wrong state first, so the check below passes only if FormShow really
        // sets it.
        dlg().cbStandard->setChecked(!c.checked);
        dlg().FormShow();
        EXPECT_EQ(dlg().cbStandard->isChecked(), c.checked) << c.ours << c.other;
    }
    EXPECT_EQ(dlg().inVGAPPath->text(), "/opt/p4/");
    EXPECT_EQ(dlg().inMap2PsPath->text(), "/usr/local/bin/");
    EXPECT_EQ(dlg().inGVPath->text(), "/usr/bin/gv");
    EXPECT_TRUE(dlg().findChild<QLabel*>("lNote")->text().contains(
        QDir::toNativeSeparators(qpath(programDir()))));
}

TEST_F(RegDlgTest, UncheckingWhenAnotherProgramOpensMapFiles) {
    // The Windows way over the same store: ".map" names another editor.
    RegistryFileAssociation registry(store, "C:\\sl\\starloom.exe");
    store.writeString(std::string(kClassesRoot) + ".map", kDefaultValue, "OtherEditor");
    store.writeString(kPathKey, "sl", programDir());
    // Built by hand rather than by start(), so that the dialog works on the registry association
    // while the test watches the same store.
    program = std::make_unique<Program>(
        ProgramEnv{dialogs, store, qpath(programDir()), {}, &registry});
    dlg().FormShow();
    EXPECT_TRUE(dlg().cbStandard->isChecked());
    // Unchecking may remove only the program's own claim. The other editor's entry stays, no
    // Starloom key appears, and the box is therefore checked again at the next showing.
    dlg().cbStandard->setChecked(false);
    dlg().bbOKClick();
    EXPECT_EQ(store.readString(std::string(kClassesRoot) + ".map", kDefaultValue), "OtherEditor");
    EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + "Starloom"));
    dlg().FormShow();
    EXPECT_TRUE(dlg().cbStandard->isChecked());

    // Checked: ours; unchecked again: gone.
    dlg().bbOKClick();
    EXPECT_EQ(store.readString(std::string(kClassesRoot) + ".map", kDefaultValue), "Starloom");
    // Taking over replaced OtherEditor with Starloom, and giving up removes the .map key as a
    // whole; the earlier editor is not put back.
    dlg().cbStandard->setChecked(false);
    dlg().bbOKClick();
    EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + ".map"));
    dlg().FormShow();
    EXPECT_FALSE(dlg().cbStandard->isChecked());
}

// Pins the order of an OK: the five values are written as sl, VGAP, Map, Map2Ps, GV, then the
// paths take effect, then the association is set. An error at one step leaves the earlier ones
// done and the later ones untouched.
TEST_F(RegDlgTest, AFailedWriteIsReportedAndStopsTheRest) {
    struct Case {
        const char* what;
        int allowedWrites;
        bool associationThrows;
        std::vector<std::string> written;
        bool pathsApplied;
    };
    // With two writes allowed, sl and VGAP get through and Map fails, so the running paths stay as
    // they were. With 1000 all five are stored and applied before the association throws.
    const Case cases[] = {
        {"the third value", 2, false, {"sl", "VGAP"}, false},
        {"the association", 1000, true, {"sl", "VGAP", "Map", "Map2Ps", "GV"}, true},
    };
    for (const Case& c : cases) {
        FailingStore failing;
        ThrowingAssociation throwing;
        MemoryFileAssociation fine;
        FileAssociation* used = c.associationThrows ? &throwing : &fine;
        failing.writeString(kPathKey, "sl", programDir());
        // Set after the write above, so that both allowed writes are left for the OK.
        failing.allowed = c.allowedWrites;
        dialogs.shown.clear();
        program = std::make_unique<Program>(
            ProgramEnv{dialogs, failing, qpath(programDir()), {}, used});
        // The game has to exist, or OK would refuse the path with a message before it reached the
        // store.
        dlg().inVGAPPath->setText(qpath(made("planets4.exe", false)));
        dlg().inGVPath->setText("/usr/bin/gv");
        failing.deleteKey(kPathKey); // to see which values the OK writes
        dlg().show();
        dlg().bbOKClick();
        ASSERT_EQ(dialogs.kinds(), QStringList{"error"}) << c.what;
        EXPECT_TRUE(dialogs.lastText().contains(c.associationThrows ? "xdg-mime" : "access denied"))
            << c.what;
        EXPECT_TRUE(dlg().isVisible()) << c.what; // left open to mend or cancel
        // Checks all five names in both directions: those expected are there, and those after the
        // failure are not.
        for (const char* name : {"sl", "VGAP", "Map", "Map2Ps", "GV"}) {
            const bool expected = std::find(c.written.begin(), c.written.end(), name) != c.written.end();
            EXPECT_EQ(failing.readString(kPathKey, name).has_value(), expected) << c.what << name;
        }
        EXPECT_EQ(program->paths.gvPath == "/usr/bin/gv", c.pathsApplied) << c.what;
        // Has meaning in the first round, where the failed write must keep the association from
        // being reached; in the second round this object is not in use.
        EXPECT_FALSE(fine.ours) << c.what;
        dlg().hide();
        // The program was built over this round's store and association, so it has to go before
        // they do.
        program.reset();
    }
}

TEST_F(RegDlgTest, Browsing) {
    start();
    const std::string game = dir.write("planets4.exe", "MZ");
    struct Case {
        const char* what;
        // Pointers to members let one loop drive all three pairs of button and field.
        QToolButton* TregDlg::*button;
        QLineEdit* TregDlg::*field;
        QString before;
        QString chosen; // null: cancelled
        QString after;
        QString title;
        QString folder;
        QString proposal;
        QString message;
    };
    // The game's choice is checked: a missing file brings a message and leaves the field at
    // /old/p4.exe. The other two are taken as chosen. The dialog starts from the field's own text,
    // except for GhostView, where /usr/bin/gv is cut to /usr/bin/.
    const Case cases[] = {
        {"game", &TregDlg::sbVGAPPath, &TregDlg::inVGAPPath, "/old/p4.exe", qpath(game),
         qpath(game), "path to VgaPlanets 4", "/old/p4.exe", kGame, {}},
        {"missing game", &TregDlg::sbVGAPPath, &TregDlg::inVGAPPath, "/old/p4.exe",
         "/no/such/planets4.exe", "/old/p4.exe", "path to VgaPlanets 4", "/old/p4.exe",
         kGame, "/no/such/planets4.exe not found"},
        {"cancelled", &TregDlg::sbVGAPPath, &TregDlg::inVGAPPath, "/old/p4.exe", QString(),
         "/old/p4.exe", "path to VgaPlanets 4", "/old/p4.exe", kGame, {}},
        {"map2ps, not checked", &TregDlg::sbMap2PsPath, &TregDlg::inMap2PsPath, "/t/", "/x/map2ps",
         "/x/map2ps", "path to map2ps", "/t/", kMap2Ps, {}},
        {"ghostview from its folder", &TregDlg::sbGVPath, &TregDlg::inGVPath, "/usr/bin/gv",
         "/opt/gv", "/opt/gv", "path to GhostView", "/usr/bin/", kGv, {}},
    };
    for (const Case& c : cases) {
        // Both records are emptied each round, so that the single file dialog and any message
        // counted below belong to this case.
        dialogs.shown.clear();
        dialogs.fileSpecs.clear();
        (dlg().*c.field)->setText(c.before);
        dialogs.files.push_back(c.chosen);
        (dlg().*c.button)->click();
        EXPECT_EQ((dlg().*c.field)->text(), c.after) << c.what;
        ASSERT_EQ(dialogs.fileSpecs.size(), 1u) << c.what;
        const FileDialogSpec& spec = dialogs.fileSpecs.front();
        EXPECT_EQ(spec.title, c.title) << c.what;
        EXPECT_EQ(spec.directory, c.folder) << c.what;
        EXPECT_EQ(spec.fileName, c.proposal) << c.what;
        EXPECT_EQ(spec.filter, kFilter) << c.what;
        EXPECT_EQ(dialogs.kinds().contains("message"), !c.message.isEmpty()) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.lastText(), c.message) << c.what;
        }
    }
}

TEST_F(RegDlgTest, EnterIsOkAndEscapeIsCancel) {
    start();
    struct Case {
        Qt::Key key;
        int result;
        bool stored;
    };
    // Escape has to come first: once Return has stored GV, the check that Escape stores nothing
    // would fail.
    for (const Case c : {Case{Qt::Key_Escape, QDialog::Rejected, false},
                         Case{Qt::Key_Return, QDialog::Accepted, true}}) {
        // Capturing c by reference is sound only because the trigger below runs the script within
        // the same round.
        dialogs.modals.push_back([&](QDialog& d) {
            auto& reg = static_cast<TregDlg&>(d);
            reg.show();
            reg.inGVPath->setText("/usr/bin/gv");
            reg.inGVPath->setFocus();
            // The key goes to the text field, not to a button, so this also shows that the field
            // lets Enter and Escape through to the dialog.
            QTest::keyClick(reg.inGVPath, c.key);
            return reg.result();
        });
        main().actOptions->trigger();
        EXPECT_EQ(dlg().result(), c.result) << c.key;
        EXPECT_EQ(store.readString(kPathKey, "GV").has_value(), c.stored) << c.key;
    }
}

TEST_F(RegDlgTest, NewMapFolderTakesEffectAtOnce) {
    start();
    // A folder may be given instead of the game's program: .../p4/ makes .../p4/data/ the map
    // folder, and the next file dialog opens there without a restart.
    const std::string game = made("p4", true) + kNativePaths.separator;
    dialogs.modals.push_back(fillAndOk(qpath(game), "", ""));
    main().actOptions->trigger();
    ASSERT_EQ(dialogs.kinds(), QStringList{"modal"});
    main().OpenMapFileClick();
    EXPECT_EQ(dialogs.fileSpecs.back().directory, qpath(game + "data" + kNativePaths.separator));
    EXPECT_EQ(program->paths.programDir, programDir());
}

// What the user types is what is stored: a folder is a folder with or
// without its final separator, and a game path that names nothing is refused
// with its name, storing nothing.
TEST_F(RegDlgTest, TypedPathsAsTheFileSystemHasThem) {
    start();
    const char sep = kNativePaths.separator;
    const std::string folder = made("VGA Planets 4 J\xC3\xBCrgen \xE6\x98\x9F", true);
    const std::string program4 = made("planets4.exe", false);
    const std::string tools = made("tools", true);
    // The folder that holds planets4.exe, with its final separator; this is what should be stored
    // when the program itself is typed.
    const std::string gamesDir = dirOf(program4);
    struct Case {
        const char* what;
        std::string game;
        std::string map2Ps;
        bool accepted;
        std::string vgap;
        std::string map2PsDir;
    };
    // For a refused case the last two fields are not compared, as nothing is stored. The missing
    // folder is the real one's name with an x added, so a check that accepted a mere prefix would
    // be caught.
    const Case cases[] = {
        {"a folder without its separator", folder, tools, true, folder + sep, tools + sep},
        {"a folder with it", folder + sep, tools + sep, true, folder + sep, tools + sep},
        {"the game's program", program4, "", true, gamesDir, ""},
        {"nothing", "", "", true, "", ""},
        {"a folder that is not there", folder + "x", "", false, "", ""},
        {"a program that is not there", gamesDir + "planets5.exe", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with an empty key, so that values from the case before cannot pass for
        // this one's.
        store.deleteKey(kPathKey);
        dialogs.shown.clear();
        dlg().show();
        dlg().inVGAPPath->setText(qpath(c.game));
        dlg().inMap2PsPath->setText(qpath(c.map2Ps));
        dlg().bbOKClick();
        if (!c.accepted) {
            ASSERT_EQ(dialogs.kinds(), QStringList{"message"});
            EXPECT_EQ(dialogs.lastText(), qpath(c.game) + " not found");
            EXPECT_FALSE(store.keyExists(kPathKey));
            EXPECT_TRUE(dlg().isVisible());
            // A refused OK leaves the dialog open for another try, so the test closes it before
            // the next case.
            dlg().hide();
            continue;
        }
        EXPECT_TRUE(dialogs.kinds().isEmpty());
        EXPECT_EQ(value("VGAP"), c.vgap);
        // Without a game the maps folder falls back to the program's folder; otherwise it is the
        // data folder below the game, as .../games/ gives .../games/data/.
        EXPECT_EQ(value("Map"), c.vgap.empty() ? programDir() : c.vgap + "data" + sep);
        EXPECT_EQ(value("Map2Ps"), c.map2PsDir);
    }
}

// A portable program: its folder wherever the settings were stored, and the
// association box off, saying why; OK stores the paths and claims nothing.
TEST_F(RegDlgTest, APortableProgramLeavesTheAssociationAlone) {
    NoFileAssociation none;
    // The stored folder is one the program no longer runs from, as when a stick is mounted under
    // another name. Map points to the same old folder, and both must come out as the present one.
    store.writeString(kPathKey, "sl", sysPath("/media/stick-old/Starloom/"));
    store.writeString(kPathKey, "Map", sysPath("/media/stick-old/Starloom/"));
    ProgramEnv env{dialogs, store, qpath(programDir()), {}, &none};
    // Has to be set before the program is built, as the paths are checked right after that, before
    // any dialog is shown.
    env.portable = true;
    program = std::make_unique<Program>(env);
    EXPECT_EQ(program->paths.programDir, programDir());
    EXPECT_EQ(program->paths.mapDir, programDir());
    dlg().FormShow();
    // The dialog must really be shown, because isVisible() is false for a label inside a hidden
    // window.
    dlg().show();
    EXPECT_FALSE(dlg().cbStandard->isEnabled());
    EXPECT_FALSE(dlg().cbStandard->isChecked());
    EXPECT_TRUE(dlg().lAssociation->isVisible());
    EXPECT_TRUE(dlg().lAssociation->text().contains("portable.ini")) << dlg().lAssociation->text().toStdString();
    dlg().bbOKClick();
    EXPECT_TRUE(dialogs.kinds().isEmpty());
    // OK also replaces the old folder in the store with the present one.
    EXPECT_EQ(value("sl"), programDir());
    EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + ".map"));
    dlg().hide();
}

TEST_F(RegDlgTest, AnInstalledProgramShowsNoPortableNote) {
    start();
    dlg().FormShow();
    // Shown first so that the check on the note means something: in a hidden dialog the label
    // would count as not visible in either case.
    dlg().show();
    EXPECT_TRUE(dlg().cbStandard->isEnabled());
    EXPECT_FALSE(dlg().lAssociation->isVisible());
    dlg().hide();
}
