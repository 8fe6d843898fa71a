/*
 * Drives the main window through start, open, save and close with scripted dialogs, and checks the
 * map, the title and the files on disk. A test queues what the user would do (paths in
 * dialogs.files, handlers for modal dialogs in dialogs.modals, yes or no in dialogs.answers), then
 * calls the window's own methods, which use the queues up while they run. The dialogs shown are
 * recorded in order, so a test can check the sequence as well as the result. Queues must be filled
 * before the call that needs them, and a file dialog that finds no path queued counts as
 * cancelled. Tests that loop over cases clear the record in between, so that each pass sees its
 * own dialogs.
 */
#include "chart/MapChart.h"
#include "generate/uNewDialog.h"
#include "map/MapFile.h"
#include "map/uEnterHeader.h"
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QPushButton>

#include "util/Files.h"
#include "util/Text.h"

#include <filesystem>
#include <random>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// Compared as a whole, so any change of the wording in the program has to be made here too.
const QString kSaveQuestion = "Do you want to save the changes on actual map?";

// Three stars at (1000, 2000), (1100, 2050) and (1200, 2100). Their middle is (1100, 2050), which
// the command line test expects as the view's position, so a change of the steps here changes that
// test as well.
std::vector<TStars> someStars() {
    std::vector<TStars> stars(3);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The sum is a size_t and is narrowed on purpose; the largest values, 1200 and 2100, fit
        // easily into 16 bits.
        stars[i].x = static_cast<std::uint16_t>(1000 + 100 * i);
        stars[i].y = static_cast<std::uint16_t>(2000 + 50 * i);
        stars[i].starType = 5;
        stars[i].name = "Star" + std::to_string(i);
    }
    return stars;
}

class MainWindowTest : public ProgramTest {
protected:
    // Returns the path so that the call can be put straight into a queue or an argument list.
    // Passing {} for the stars writes a map with none, which differs from leaving the argument
    // out.
    std::string writeMap(const std::string& name, const std::string& header,
                         std::vector<TStars> stars = someStars()) {
        writeMapFile(dir.file(name), header, stars);
        return dir.file(name);
    }
    // A document with unsaved changes.
    void startModified() {
        // The start has to come first, because map() belongs to the running program. The header
        // "edited" and the three stars are what later checks look for when an open fails, is
        // stopped or is cancelled and the old map must still be there.
        start();
        map().replaceContent(someStars(), "edited");
        map().mapModified = true;
    }
};

} // namespace

TEST_F(MainWindowTest, StartsEmptyWithTheStartValues) {
    // Without stored settings the start counts as the first one, which is what brings up the
    // options dialog and sets firstStart below. It has to be set before start() to have an effect.
    storedSettings = false;
    start();
    EXPECT_EQ(titleText(), "Starloom");
    EXPECT_EQ(main().statusText(3), "# of stars: 0");
    EXPECT_EQ(map().viewX, 2500);
    // The chart of the examples; the window is the frame around it.
    main().show();
    // Showing a window leaves resize and layout events pending; they must be handled before the
    // chart has its final size.
    QCoreApplication::processEvents();
    EXPECT_EQ(main().Map->size(), QSize(815, 650));
    // Only the options dialog of the first start.
    ASSERT_EQ(dialogs.kinds(), QStringList{"modal"});
    EXPECT_EQ(dialogs.lastText(), "Options");
    EXPECT_TRUE(program->firstStart);
    EXPECT_EQ(program->paths.programDir, dir.file("program") + "/");
}

TEST_F(MainWindowTest, CommandLineFile) {
    const std::string path = writeMap("start.map", "Start header");
    // The second path is not created by this test. As a missing file on the command line brings a
    // message, the empty dialog list below shows that just the first argument is opened.
    start({qpath(path), qpath(dir.file("second.map"))});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(map().starCount(), 3);
    EXPECT_EQ(titleText().trimmed(), "Starloom -- Start header");
    // The view goes to the middle of the stars: (1000 + 1200) / 2 = 1100 and (2000 + 2100) / 2 =
    // 2050.
    EXPECT_EQ(map().viewX, 1100);
    EXPECT_EQ(map().viewY, 2050);
    EXPECT_EQ(main().statusText(3), "# of stars: 3");
}

TEST_F(MainWindowTest, MissingCommandLineFile) {
    const QString missing = qpath(dir.file("nope.map"));
    start({missing});
    ASSERT_EQ(dialogs.kinds(), QStringList{"message"});
    // The two dots at the end belong to the expected text.
    EXPECT_EQ(dialogs.lastText(), "File " + missing + " does not exist..");
    EXPECT_EQ(map().starCount(), 0);
    EXPECT_EQ(main().statusText(3), "# of stars: 0");
}

TEST_F(MainWindowTest, OpenReplacesTheMapAndResetsTheView) {
    start();
    // Any value other than 1 will do; it makes the reset visible after the open.
    map().zoom = 9;
    map().setSelection({});
    // Queued before the click, since the file dialog runs inside OpenMapFileClick() and takes its
    // answer from here.
    dialogs.files.push_back(qpath(writeMap("a.txt", "Text map")));
    main().OpenMapFileClick();
    EXPECT_EQ(map().starCount(), 3);
    EXPECT_EQ(map().mapHeader, "Text map");
    EXPECT_EQ(map().zoom, 1);
    EXPECT_EQ(titleText(), "Starloom -- Text map");
    ASSERT_EQ(dialogs.fileSpecs.size(), 1u);
    EXPECT_EQ(dialogs.fileSpecs[0].title, "Open *.map file");
    EXPECT_EQ(dialogs.fileSpecs[0].filter, "map files (*.map)|*.map|text map-files (*.txt)|*.txt");
}

// The bytes say what a file is where its name says otherwise: a binary map
// named as text opens (on Windows "UPPER.MAP" is named as a map, too).
TEST_F(MainWindowTest, OpenReadsABinaryMapWhateverItsName) {
    start();
    for (const char* name : {"binary.txt", "UPPER.MAP", "no extension"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.write(name, encodeBinaryMap("Binary map", someStars()));
        // The program is started once for all three names, so the record of the previous pass has
        // to go before the exact comparison below.
        dialogs.shown.clear();
        dialogs.files.push_back(qpath(path));
        main().OpenMapFileClick();
        EXPECT_EQ(dialogs.kinds(), QStringList{"open"});
        EXPECT_EQ(map().starCount(), 3);
        // Going through trimControl, the check does not depend on filler around the header in the
        // binary form.
        EXPECT_EQ(trimControl(map().mapHeader), "Binary map");
    }
}

TEST_F(MainWindowTest, OpeningAMapWithoutStarsCentresTheView) {
    start();
    // A view far away from everything, so that a position left over from before cannot pass for
    // the centre. With no stars there is no middle to compute, and the centre of the extent takes
    // its place.
    map().viewX = -40000;
    map().viewY = 90000;
    map().zoom = 3;
    dialogs.files.push_back(qpath(writeMap("empty.map", "Nothing", {})));
    main().OpenMapFileClick();
    EXPECT_EQ(map().starCount(), 0);
    EXPECT_EQ(map().zoom, 1);
    EXPECT_EQ(map().viewX, map().extent.centerX);
    EXPECT_EQ(map().viewY, map().extent.centerY);
}

// No path is queued, so the dialog is cancelled. Zoom, current star and selection are reset all
// the same, while the stars stay. This differs from an open that fails during the load, after
// which zoom and current star are as they were.
TEST_F(MainWindowTest, CancelledOpenStillResetsZoomCurrentStarAndSelection) {
    start();
    map().replaceContent(someStars(), "h");
    map().zoom = 5;
    map().currentStar = 2;
    map().setSelection({0, 1});
    main().OpenMapFileClick();
    EXPECT_EQ(map().zoom, 1);
    // The value -1 is not an index into the stars, so no star is current.
    EXPECT_EQ(map().currentStar, -1);
    EXPECT_TRUE(map().selection().empty());
    EXPECT_EQ(map().starCount(), 3);
}

TEST_F(MainWindowTest, SaveQuestionAtOpen) {
    for (bool yes : {true, false}) {
        startModified();
        dialogs.shown.clear();
        dialogs.answers = {yes};
        dialogs.files.push_back(qpath(writeMap("other.map", "Other")));
        // Answering yes leads on to a complete save, which needs two more steps: the header dialog
        // and then a path. With no, nothing more may be queued, or the leftovers would feed a
        // later dialog.
        if (yes) {
            dialogs.modals.push_back(keepHeader());
            dialogs.files.push_back(qpath(dir.file("saved.map")));
        }
        main().OpenMapFileClick();
        const QStringList expected = yes ? QStringList{"question", "modal", "save", "open"}
                                         : QStringList{"question", "open"};
        // The open dialog comes first, the question inside the load.
        QStringList shown = dialogs.kinds();
        EXPECT_EQ(shown.front(), "open") << yes;
        // Moves the open dialog from the front to the back to match the way expected is written:
        // open, question, modal, save becomes question, modal, save, open.
        shown.pop_front();
        shown.append("open");
        EXPECT_EQ(shown, expected) << yes;
        // Index 0 is the open dialog, so the question is the entry right after it in both passes.
        EXPECT_EQ(dialogs.shown[1].text, kSaveQuestion);
        EXPECT_EQ(QFile::exists(qpath(dir.file("saved.map"))), yes);
        // The yes pass runs first; its file has to go, or the no pass would find it and fail.
        QFile::remove(qpath(dir.file("saved.map")));
        EXPECT_FALSE(map().mapModified);
        EXPECT_EQ(trimControl(map().mapHeader), "Other");
    }
}

TEST_F(MainWindowTest, AFailedOpenChangesNothing) {
    // A valid binary map from which the broken ones are made, by cutting it off or by replacing
    // what follows its first 100 bytes.
    const std::string good = encodeBinaryMap("g", someStars());
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        QString kind;
        QString first; // first line of the message
    };
    // The kind tells how the failure is reported. The short binary map gives "error" under a text
    // name just as under a map name, so the content decides which reader is used. The four 0xFF
    // bytes read as -1 in a signed 32-bit count; their length is passed along with them.
    const Case cases[] = {
        {"bad magic", "bad.map", "Not a map file at all, no, not at all" + std::string(200, 'x'),
         "message", "Not a valid VGA Planets 4 Map File"},
        {"ends early", "short.map", good.substr(0, 150), "error", ""},
        {"negative count", "neg.map", good.substr(0, 100) + std::string("\xFF\xFF\xFF\xFF", 4),
         "error", ""},
        {"bad text", "bad.txt", "<h>\r\n1,2,3,ok\r\n1,2\r\n", "message", "Could not open file"},
        {"a binary map cut short, named as text", "short.txt", good.substr(0, 150), "error", ""},
    };
    for (const auto& c : cases) {
        startModified();
        map().zoom = 4;
        map().currentStar = 1;
        // The content was put in directly, without an open, so the title is brought into line by
        // hand before it can serve as the state to be kept.
        main().setTitleFromHeader();
        const auto starsBefore = map().stars;
        dialogs.shown.clear();
        // The answer no gives up the changes only if the load succeeds. When reading fails
        // afterwards, the old stars and the modified flag must both still be there.
        dialogs.answers = {false};
        dialogs.files.push_back(qpath(dir.write(c.name, c.bytes)));
        main().OpenMapFileClick();
        EXPECT_EQ(map().stars, starsBefore) << c.what;
        EXPECT_EQ(map().mapHeader, "edited") << c.what;
        EXPECT_TRUE(map().mapModified) << c.what;
        EXPECT_EQ(map().zoom, 4) << c.what;
        EXPECT_EQ(map().currentStar, 1) << c.what;
        EXPECT_EQ(titleText(), "Starloom -- edited") << c.what;
        ASSERT_EQ(dialogs.kinds(), (QStringList{"open", "question", c.kind})) << c.what;
        const QString text = dialogs.lastText();
        // An empty text in first matches any message, so for those cases the kind and the file's
        // name are what is checked.
        EXPECT_TRUE(text.startsWith(c.first)) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(c.name)) << c.what << ": " << text.toStdString();
    }
}

TEST_F(MainWindowTest, AnOpenStoppedAtAnyMomentLeavesTheOldMap) {
    // The user's Cancel once so many bytes are read: anywhere in the file,
    // during the text reader's threads, at the very end.
    std::mt19937 random(5);
    // Large enough to give the stops below a long read to fall into. The generator has a fixed
    // seed, so positions and stops are the same on each run, and coordinates below 30000 fit into
    // 16 bits.
    std::vector<TStars> stars(250000);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(random() % 30000);
        stars[i].y = static_cast<std::uint16_t>(random() % 30000);
        stars[i].starType = 3;
        stars[i].name = "Far " + std::to_string(i);
    }
    for (const char* name : {"big map.txt", "big map.map"}) {
        const std::string path = writeMap(name, "Big", stars);
        const std::uint64_t size = std::filesystem::file_size(path);
        // The stops go up to twice the size of the file, and even at 2 * size the old map is
        // expected to remain. The test thus relies on the count of bytes reaching that far before
        // the new map is taken over.
        std::vector<std::uint64_t> stops = {0, size, 2 * size};
        for (int k = 0; k < 4; ++k)
            stops.push_back(random() % (2 * size));
        for (const std::uint64_t stopAt : stops) {
            startModified();
            main().setTitleFromHeader();
            const auto starsBefore = map().stars;
            dialogs.shown.clear();
            dialogs.answers = {false};
            dialogs.files.push_back(qpath(path));
            // Set after startModified(), so that it applies to the window that does the open in
            // this pass.
            main().openStopsAt = stopAt;
            main().OpenMapFileClick();
            EXPECT_EQ(map().stars, starsBefore) << name << " " << stopAt;
            EXPECT_EQ(map().mapHeader, "edited") << name << " " << stopAt;
            EXPECT_TRUE(map().mapModified) << name << " " << stopAt;
            EXPECT_EQ(titleText(), "Starloom -- edited") << name << " " << stopAt;
            // A stop is the user's own wish and no failure, so nothing may be shown after the
            // question.
            EXPECT_EQ(dialogs.kinds(), (QStringList{"open", "question"})) << "no message";
        }
        // A count that is not reached, so the same file now loads to the end. This shows that the
        // stops above, and not the file, kept the old map in place.
        main().openStopsAt = UINT64_MAX;
        // The map from the last stopped pass is still modified, so the question comes once more.
        dialogs.answers = {false};
        dialogs.files.push_back(qpath(path));
        main().OpenMapFileClick();
        EXPECT_EQ(map().stars.size(), stars.size()) << name << ": an open not stopped";
        EXPECT_EQ(titleText(), "Starloom -- Big") << name;
    }
}

TEST_F(MainWindowTest, SaveWritesTheChosenFormAndPadsNamesInBinary) {
    start();
    map().replaceContent(someStars(), " old ");
    map().mapModified = true;
    // A save asks for the header first and for the path second; each step takes its answer from
    // its own queue.
    dialogs.modals.push_back(fillAndPress("inHeader", "My map", "Button1"));
    dialogs.files.push_back(qpath(dir.file("out.map")));
    EXPECT_TRUE(main().saveMap());
    EXPECT_EQ(program->enterHeader->windowTitle(), "enter header");
    EXPECT_EQ(program->enterHeader->inHeader->maxLength(), 77);
    EXPECT_EQ(map().mapHeader, "My map");
    EXPECT_FALSE(map().mapModified);
    EXPECT_EQ(titleText(), "Starloom -- My map");
    // The binary form pads names with blanks, here 5 + 35 = 40 characters. The map in memory takes
    // on the padded names too, which is why it equals what is read back from the file below.
    EXPECT_EQ(map().stars[0].name, "Star0" + std::string(35, ' '));
    const MapContent back = readMapFile(dir.file("out.map"));
    EXPECT_EQ(back.stars, map().stars);
    const FileDialogSpec& spec = dialogs.fileSpecs.at(0);
    // The proposal comes from the header just typed, with the blank turned into an underscore and
    // the extension added.
    EXPECT_EQ(spec.fileName, "My_map.map");
    EXPECT_EQ(spec.defaultExtension, "map");
    EXPECT_EQ(spec.filter, "MapFiles (*.map)|*.map|Text-MapFile (*.txt)|*.txt");

    // The header dialog shows the header trimmed; text keeps names as they are.
    map().mapModified = true;
    map().stars[1].name = "  Two  ";
    // The handler runs while the dialog is open, so the field can be checked before keepHeader()
    // closes it.
    dialogs.modals.push_back([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("inHeader")->text(), "My map");
        return keepHeader()(d);
    });
    dialogs.files.push_back(qpath(dir.file("out.txt")));
    EXPECT_TRUE(main().saveMap());
    EXPECT_EQ(map().stars[1].name, "  Two  ");
    // The first star was padded to 40 characters by the binary save before, yet its line ends
    // right after the name: the blanks at its end do not go into the text.
    EXPECT_TRUE(
        test::TempDir::read(dir.file("out.txt")).starts_with("<My map>\r\n1000,2000,5,Star0\r\n"));
}

// A map's header proposes the file's name, never its folder: the dialog
// opens in the map's own folder and Enter there writes into it.
TEST_F(MainWindowTest, TheHeaderProposesAPlainNameInTheMapsFolder) {
    // UTF-8 throughout: the core takes the path as such on every system.
    const std::string folder = dir.file("") + "maps \u00DF \u661F";
    std::filesystem::create_directories(nativePath(folder));
    writeMapFile(folder + "/galaxy.map", "Galaxy", someStars());
    start({qpath(folder + "/galaxy.map")});
    const QString mapsFolder = qpath(folder + "/");
    // Headers with separators of both kinds, parent folders, drive letters, leading dots and
    // characters that have a meaning in paths or filters. Each must give a plain name ending in
    // .map.
    const char* headers[] = {
        "../../../../../../home/USER/.bashrc",
        "../../x/$(id).png",
        "..\\..\\Windows\\win.ini",
        "/etc/passwd",
        "C:\\Users\\x",
        "CON",
        " .hidden",
        "a|b>c<d:e\"f?g*",
        "..",
    };
    for (const char* header : headers) {
        dialogs.fileSpecs.clear();
        dialogs.modals.push_back(fillAndPress("inHeader", header, "Button1"));
        // With no path queued the save ends at the file dialog and returns false, but by then the
        // proposal has been recorded in fileSpecs.
        EXPECT_FALSE(main().saveMap());
        ASSERT_EQ(dialogs.fileSpecs.size(), 1u) << header;
        const FileDialogSpec& spec = dialogs.fileSpecs[0];
        EXPECT_EQ(spec.directory, mapsFolder) << header;
        const QString name = spec.fileName;
        // QFileInfo::fileName() gives the part after the last separator, so the two are equal only
        // if the name holds no folder part.
        EXPECT_EQ(QFileInfo(name).fileName(), name) << header;
        EXPECT_FALSE(name.contains("..")) << header;
        EXPECT_TRUE(name.endsWith(".map")) << header;
        // Joins folder and proposal as a dialog would and checks that the result lies directly in
        // the map's folder.
        EXPECT_EQ(QFileInfo(QDir(spec.directory).filePath(name)).absolutePath(),
                  QFileInfo(qpath(folder)).absoluteFilePath())
            << header;
    }

    // The path a user walks: the proposal taken as it stands is written
    // into the map's folder, and nothing outside it changes.
    dialogs.modals.push_back(fillAndPress("inHeader", "../../.bashrc", "Button1"));
    // The name that the header ../../.bashrc is expected to yield; the check after the save
    // compares it with the actual proposal.
    dialogs.files.push_back(QDir(mapsFolder).filePath("_._.bashrc.map"));
    ASSERT_TRUE(main().saveMap());
    // The last entry is taken because the one from the loop's final pass is still in the list.
    EXPECT_EQ(dialogs.fileSpecs.back().fileName, "_._.bashrc.map");
    EXPECT_TRUE(std::filesystem::exists(nativePath(folder + "/_._.bashrc.map")));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".bashrc")));

    // A new map has no folder of its own: the maps folder of the settings.
    dialogs.fileSpecs.clear();
    map().replaceContent(someStars(), "new");
    // With no document file there is no folder to start from, and the directory falls back to the
    // settings' mapDir.
    program->documentFile.clear();
    dialogs.modals.push_back(keepHeader());
    EXPECT_FALSE(main().saveMap());
    ASSERT_EQ(dialogs.fileSpecs.size(), 1u);
    EXPECT_EQ(dialogs.fileSpecs[0].directory, qpath(program->paths.mapDir));
}

TEST_F(MainWindowTest, CancelledSaveKeepsModifiedButTheTitleShowsTheNewHeader) {
    startModified();
    // No path follows, so the save stops at the file dialog. The typed header has been taken into
    // the map by then and is not rolled back.
    dialogs.modals.push_back(fillAndPress("inHeader", "Typed", "Button1"));
    EXPECT_FALSE(main().saveMap());
    EXPECT_TRUE(map().mapModified);
    EXPECT_EQ(titleText(), "Starloom -- Typed");
    // The record is complete from the start on: with stored settings the start itself shows no
    // dialog.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "save"}));
}

TEST_F(MainWindowTest, TheHeaderDialogsCancelEndsTheSaveAndAnUnsavedHeaderIsAChange) {
    // Header says how the header dialog ends and Then what happens after it. Only Kept and Changed
    // go on to the file dialog.
    enum class Header { Cancelled, ClosedByEscape, Kept, Changed };
    enum class Then { Nothing, FileDialogCancelled, OverwriteDeclined };
    const struct {
        const char* what;
        Header header;
        Then then;
        QStringList shown;
        bool modifiedAfter; // for a map without unsaved changes before
    } cases[] = {
        {"Cancel", Header::Cancelled, Then::Nothing, {"modal"}, false},
        {"Escape", Header::ClosedByEscape, Then::Nothing, {"modal"}, false},
        {"kept, file dialog cancelled", Header::Kept, Then::FileDialogCancelled, {"modal", "save"},
         false},
        {"changed, file dialog cancelled", Header::Changed, Then::FileDialogCancelled,
         {"modal", "save"}, true},
        {"changed, overwrite declined", Header::Changed, Then::OverwriteDeclined,
         {"modal", "save", "warning"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        map().replaceContent(someStars(), "Saved header");
        // Makes the filled map the state without unsaved changes, so that a flag set after the
        // save can come from the header alone.
        program->history.reset(false);
        main().setTitleFromHeader();
        dialogs.shown.clear();
        switch (c.header) {
        case Header::Cancelled:
            dialogs.modals.push_back(fillAndPress("inHeader", "Typed", "bbCancel"));
            break;
        case Header::ClosedByEscape:
            // Text is typed before Escape is pressed, to show that it is dropped. The key goes to
            // the dialog as an event, so its own handling of Escape is what closes it.
            dialogs.modals.push_back([](QDialog& d) {
                d.findChild<QLineEdit*>("inHeader")->setText("Typed");
                QTest::keyClick(&d, Qt::Key_Escape);
                return d.result();
            });
            break;
        case Header::Kept:
            dialogs.modals.push_back(keepHeader());
            break;
        case Header::Changed:
            dialogs.modals.push_back(fillAndPress("inHeader", "Typed", "Button1"));
            break;
        }
        // Needs an existing file and a no to the warning. The other cases queue nothing here,
        // which cancels the file dialog if it is reached at all.
        if (c.then == Then::OverwriteDeclined) {
            dialogs.files.push_back(qpath(dir.write("there.map", "old")));
            dialogs.answers = {false};
        }
        EXPECT_FALSE(main().saveMap());
        EXPECT_EQ(dialogs.kinds(), c.shown);
        EXPECT_EQ(map().mapModified, c.modifiedAfter);
        EXPECT_EQ(main().isWindowModified(), c.modifiedAfter);
        // Text typed into a dialog that was then cancelled must not reach the map or the title.
        const char* header = c.header == Header::Changed ? "Typed" : "Saved header";
        EXPECT_EQ(map().mapHeader, header);
        EXPECT_EQ(titleText(), QString("Starloom -- ") + header);
        program.reset();
    }
}

TEST_F(MainWindowTest, OverwriteQuestion) {
    for (bool yes : {false, true}) {
        startModified();
        // Written anew in each pass, so both begin with the old bytes in place.
        const std::string path = dir.write("exists.map", "old bytes");
        dialogs.shown.clear();
        dialogs.modals.push_back(keepHeader());
        dialogs.files.push_back(qpath(path));
        dialogs.answers = {yes};
        EXPECT_EQ(main().saveMap(), yes);
        EXPECT_EQ(dialogs.shown.back().kind, "warning");
        EXPECT_EQ(dialogs.shown.back().text, qpath(path) + " already exists. Overwrite?");
        EXPECT_EQ(map().mapModified, !yes);
        // Both sides are truth values: the old bytes must be there exactly when overwriting was
        // declined.
        EXPECT_EQ(test::TempDir::read(path) == "old bytes", !yes);
    }
}

TEST_F(MainWindowTest, AFailedWriteKeepsTheOldFileAndTheModifiedFlag) {
    startModified();
    std::filesystem::create_directory(dir.file("taken.map"));
    dialogs.modals.push_back(keepHeader());
    // The folder does not exist, so the write cannot succeed. The save must then return false,
    // leave the flag set and name the file in its error.
    dialogs.files.push_back(qpath(dir.file("no/such/folder/x.map")));
    EXPECT_FALSE(main().saveMap());
    EXPECT_TRUE(map().mapModified);
    EXPECT_EQ(dialogs.shown.back().kind, "error");
    EXPECT_TRUE(dialogs.lastText().contains("x.map"));
}

TEST_F(MainWindowTest, DialogsStartInTheMapFolder) {
    // The settings are read at the start, so they have to be stored before it.
    store.writeString(kPathKey, "sl", "/sl/");
    store.writeString(kPathKey, "Map", dir.file("maps") + "/");
    start();
    EXPECT_FALSE(program->firstStart);
    EXPECT_EQ(program->paths.programDir, "/sl/");
    // Neither dialog gets a path, so both are cancelled and just their start folders are recorded.
    // The save needs the header confirmed first, or it would end before its file dialog.
    main().OpenMapFileClick();
    dialogs.modals.push_back(keepHeader());
    main().saveMap();
    ASSERT_EQ(dialogs.fileSpecs.size(), 2u);
    for (const auto& spec : dialogs.fileSpecs)
        EXPECT_EQ(spec.directory, qpath(dir.file("maps") + "/"));
}

TEST_F(MainWindowTest, CloseAsksWhileTheMapIsModified) {
    struct Case {
        const char* what;
        bool modified;
        // Used up one per question. A yes whose save is cancelled brings the question back, so
        // {true, true, false} means three questions, and the final no closes the window without
        // saving.
        std::deque<bool> answers;
        bool saveSucceeds;
        int questions;
        bool saved;
    };
    const Case cases[] = {
        {"unmodified", false, {}, false, 0, false},
        {"no", true, {false}, false, 1, false},
        {"yes, saved", true, {true}, true, 1, true},
        {"yes, save cancelled, then no", true, {true, false}, false, 2, false},
        {"yes twice, cancelled twice, then no", true, {true, true, false}, false, 3, false},
    };
    for (const auto& c : cases) {
        start();
        map().mapModified = c.modified;
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        // Without these two entries a yes leads to a save that is cancelled, which is what the
        // repeated questions rely on.
        if (c.saveSucceeds) {
            dialogs.modals.push_back(keepHeader());
            dialogs.files.push_back(qpath(dir.file("close.txt")));
        }
        bool closed = false;
        QObject::connect(&main(), &TMain::closed, [&] { closed = true; });
        main().close();
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(dialogs.kinds().count("question"), c.questions) << c.what;
        EXPECT_EQ(std::filesystem::exists(dir.file("close.txt")), c.saved) << c.what;
        // An answer left over would mean that a question was not asked.
        EXPECT_TRUE(dialogs.answers.empty()) << c.what;
        // The file and any unused queue entries would otherwise carry over into the next case.
        std::filesystem::remove(dir.file("close.txt"));
        dialogs.modals.clear();
        dialogs.files.clear();
    }
}

TEST_F(MainWindowTest, CancelAtTheSaveQuestionGoesBackToTheMapUntouched) {
    const char* const ways[] = {"close", "open", "new empty universe", "new prefab galaxy"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        startModified();
        map().setSelection({1});
        map().zoom = 4;
        const std::vector<TStars> before = map().stars;
        dialogs.shown.clear();
        // A three-way choice goes into choices, as the true and false of answers cannot express
        // Cancel.
        dialogs.choices = {Answer::Cancel};
        bool closed = false;
        QObject::connect(&main(), &TMain::closed, [&] { closed = true; });
        const std::string way_(way);
        if (way_ == "close") {
            main().close();
        } else if (way_ == "open") {
            dialogs.files.push_back(qpath(writeMap("other.map", "Other")));
            main().OpenMapFileClick();
        } else {
            // Runs inside the trigger() below. The cast relies on actNew opening a TNewDialog, the
            // first modal dialog to come up on this way.
            dialogs.modals.push_back([&](QDialog& d) {
                auto& w = static_cast<TNewDialog&>(d);
                if (way_ == "new empty universe") {
                    w.BitBtn1->click();
                    w.BitBtn4->click();
                } else {
                    // The choice has to be made before BitBtn1 is clicked, as that click acts on
                    // it.
                    w.rg1->buttons->button(1)->click();
                    w.BitBtn1->click();
                    w.BitBtn7->click();
                }
                return d.result();
            });
            main().actNew->trigger();
        }
        EXPECT_FALSE(closed);
        // Asked once and not again, unlike a yes whose save is cancelled; Cancel ends the whole
        // action.
        EXPECT_EQ(dialogs.kinds().count("question"), 1);
        EXPECT_EQ(dialogs.kinds().count("save"), 0);
        EXPECT_EQ(map().stars, before);
        EXPECT_EQ(map().mapHeader, "edited");
        EXPECT_TRUE(map().mapModified);
        EXPECT_EQ(map().selection(), std::vector<std::int32_t>{1});
        // Cancel at the question keeps zoom and selection, whereas cancelling the open dialog
        // itself resets both.
        EXPECT_EQ(map().zoom, 4);
    }
}
