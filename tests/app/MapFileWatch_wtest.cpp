// Two editors on one file: a save asks before it replaces what another
// program wrote since, and a change on disk is offered to be read again while
// nothing is unsaved.
#include "app/MapFileWatch.h"
#include "document/MapHistory.h"
#include "map/MapFile.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"

#include <QFileInfo>

#include <filesystem>
#include <functional>

using namespace starloom;
using namespace starloom::test;
namespace fs = std::filesystem;

namespace {

// The program is not started in SetUp, so a test can prepare the file first and open it as often
// as it needs. Each round of a loop has to end its program before the next openGalaxy.
class FileWatchTest : public ProgramTest {
protected:
    std::string galaxy;

    void SetUp() override {
        galaxy = dir.file("galaxy.map");
        writeMapFile(galaxy, "Ours", {star(1000, 1000, 1, "Vega")});
    }
    // The assertion makes sure that galaxy.map is the map's own file, since the comparison with
    // the disk applies to that file. If it fails it leaves this helper, not the calling test.
    void openGalaxy() {
        start();
        main().openMapFile(qpath(galaxy));
        ASSERT_EQ(program->documentFile, qpath(galaxy));
    }
    // The star is changed directly, so the history must be told by amended(); that is what marks
    // the map as modified.
    void edit() {
        map().stars[0].x = 1001;
        program->history.amended();
    }
    // Saves onto galaxy.map, answering the overwrite question.
    bool saveOnto(bool overwrite) {
        // The answers are queued before saveMap asks, one for each dialog it opens: the header,
        // the file name, then the overwrite question. The result is false when overwriting is
        // declined.
        dialogs.modals.push_back(keepHeader());
        dialogs.files.push_back(qpath(galaxy));
        dialogs.answers = {overwrite};
        return main().saveMap();
    }
    // What another program does meanwhile.
    static void otherStars(const std::string& path) {
        writeMapFile(path, "Theirs", {star(2000, 2000, 2, "Algol")});
    }
    // The star's type goes from 1 to 2, which leaves the length as it was, and the old time is put
    // back afterwards. Size and time then show nothing, so a check has to compare the bytes to
    // notice.
    static void sameSizeSameTime(const std::string& path) {
        const auto time = fs::last_write_time(path);
        writeMapFile(path, "Ours", {star(1000, 1000, 2, "Vega")});
        fs::last_write_time(path, time);
    }
    // The opposite case: the time moves on by an hour while the bytes stay, and that must not
    // count as a change.
    static void touched(const std::string& path) {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
    }
};

} // namespace

TEST_F(FileWatchTest, ASaveAsksBeforeItReplacesAnotherProgramsChange) {
    // Both texts ask about overwriting. The first is expected when the content differs from what
    // was opened, the second when the file merely exists.
    const QString changed = "galaxy.map was changed by another program since it was opened. "
                            "Overwrite it?";
    const QString exists = qpath(dir.file("galaxy.map")) + " already exists. Overwrite?";
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        QString question;
    } cases[] = {
        {"untouched", [] {}, exists},
        {"touched only", [this] { touched(galaxy); }, exists},
        {"other stars", [this] { otherStars(galaxy); }, changed},
        {"same size and time, other bytes",
         [this] { sameSizeSameTime(galaxy); }, changed},
        {"a second editor saved it",
         [this] {
             // A complete second program with dialogs of its own opens and saves the same file. It
             // ends with this block, so what remains of it is the saved file with the renamed
             // star.
             ScriptedDialogs second;
             ProgramEnv env{second, store, qpath(dir.file("program")) + "/", {}, nullptr};
             Program other(env);
             other.main->openMapFile(qpath(galaxy));
             other.map.stars[0].name = "Renamed";
             other.history.amended();
             second.modals.push_back(keepHeader());
             second.files.push_back(qpath(galaxy));
             second.answers = {true};
             ASSERT_TRUE(other.main->saveMap());
         },
         changed},
    };
    for (const auto& c : cases) {
        for (const bool overwrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << ", overwrite " << overwrite);
            // The round before may have left other content in the file, so each one starts from
            // the same map on disk.
            writeMapFile(galaxy, "Ours", {star(1000, 1000, 1, "Vega")});
            openGalaxy();
            edit();
            c.meanwhile();
            // Read after the other program's change, so that declining can be shown to leave that
            // program's bytes alone and not just the original ones.
            const std::string before = TempDir::read(galaxy);
            // Opening the map may have shown dialogs too; after this the list holds those of the
            // save alone.
            dialogs.shown.clear();
            EXPECT_EQ(saveOnto(overwrite), overwrite);
            ASSERT_EQ(dialogs.kinds(), (QStringList{"modal", "save", "warning"}));
            EXPECT_EQ(dialogs.lastText(), c.question);
            // Declining must leave the map marked as modified, or the edit could later be lost
            // without a question.
            EXPECT_EQ(map().mapModified, !overwrite);
            if (overwrite) {
                EXPECT_EQ(readMapFile(galaxy).stars, map().stars);
            } else {
                EXPECT_EQ(TempDir::read(galaxy), before);
            }
            program.reset();
        }
    }
}

// After a save, the bytes just written become what the file is compared with. Otherwise the editor
// would take its own first save for another program's change when saving a second time.
TEST_F(FileWatchTest, OurOwnSaveIsWhatTheNextSaveComparesWith) {
    openGalaxy();
    edit();
    ASSERT_TRUE(saveOnto(true));
    edit();
    dialogs.shown.clear();
    ASSERT_TRUE(saveOnto(true));
    EXPECT_TRUE(dialogs.lastText().endsWith(" already exists. Overwrite?"));
    // Changed after our last save, the file must bring back the question about another program.
    otherStars(galaxy);
    edit();
    EXPECT_FALSE(saveOnto(false));
    EXPECT_TRUE(dialogs.lastText().startsWith("galaxy.map was changed by another program"));
    // Saved elsewhere, the map's file is the new one.
    dialogs.modals.push_back(keepHeader());
    dialogs.files.push_back(qpath(dir.file("copy.map")));
    ASSERT_TRUE(main().saveMap());
    // The watcher has to let go of galaxy.map, not just add the new file. Its foreign content no
    // longer matters either: changedOnDisk answers false for a file that isn't the open map's.
    EXPECT_EQ(program->fileWatch->watcher.files(), QStringList{qpath(dir.file("copy.map"))});
    EXPECT_FALSE(program->fileWatch->changedOnDisk(qpath(galaxy)));
}

TEST_F(FileWatchTest, AChangeOnDiskIsOfferedToBeReadAgainWhileNothingIsUnsaved) {
    const QString question = "galaxy.map was changed by another program. Read it again?";
    // asked says whether the change leads to a question. It does not when the bytes are unchanged,
    // when the file is gone, or when unsaved edits would be lost by reading again; in that last
    // case the overwrite question of the save takes over.
    const struct {
        const char* what;
        bool unsaved;
        std::function<void(const std::string&)> meanwhile;
        bool asked;
    } cases[] = {
        {"other stars", false, otherStars, true},
        {"same size and time, other bytes", false, sameSizeSameTime, true},
        {"touched only", false, touched, false},
        {"other stars, unsaved changes: the save asks", true, otherStars, false},
        {"removed", false, [](const std::string& p) { fs::remove(p); }, false},
    };
    for (const auto& c : cases) {
        for (const bool readAgain : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << ", read again " << readAgain);
            writeMapFile(galaxy, "Ours", {star(1000, 1000, 1, "Vega")});
            openGalaxy();
            EXPECT_EQ(program->fileWatch->watcher.files(), QStringList{qpath(galaxy)});
            if (c.unsaved)
                edit();
            // Taken after the optional edit, so that in rounds where nothing is read again the
            // edit itself must survive as well.
            const std::vector<TStars> before = map().stars;
            c.meanwhile(galaxy);
            dialogs.shown.clear();
            dialogs.answers = {readAgain};
            // check() is called directly, so the test does not have to wait for the system to
            // report the change.
            program->fileWatch->check();
            EXPECT_EQ(dialogs.kinds(), c.asked ? QStringList{"question"} : QStringList{});
            if (c.asked) {
                EXPECT_EQ(dialogs.lastText(), question);
            }
            // Both the offer and a yes are needed for the map to be replaced. It then equals the
            // disk and counts as unmodified.
            if (c.asked && readAgain) {
                EXPECT_EQ(map().stars, readMapFile(galaxy).stars);
                EXPECT_FALSE(map().mapModified);
                // What was read is what the next save compares with.
                EXPECT_FALSE(program->fileWatch->changedOnDisk(qpath(galaxy)));
            } else {
                EXPECT_EQ(map().stars, before);
                EXPECT_EQ(map().mapModified, c.unsaved);
            }
            // Asked once for each content the file gets.
            dialogs.shown.clear();
            // Nothing has changed since the last check, so a second one stays silent even when the
            // first offer was declined.
            program->fileWatch->check();
            EXPECT_TRUE(dialogs.shown.empty());
            program.reset();
        }
    }
}

// The file is changed after the map has let go of it. Neither the explicit check nor changedOnDisk
// may react then.
TEST_F(FileWatchTest, OnlyTheOpenMapsFileIsWatched) {
    openGalaxy();
    // A new map has no file: nothing is watched or compared.
    program->history.reset(false);
    EXPECT_TRUE(program->fileWatch->watcher.files().isEmpty());
    otherStars(galaxy);
    program->fileWatch->check();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(program->fileWatch->changedOnDisk(qpath(galaxy)));
}
