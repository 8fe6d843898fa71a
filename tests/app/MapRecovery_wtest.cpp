// Unsaved changes written for recovery, removed when saved, offered back at
// the next start, and never taken from an editor that still runs.
#include "app/MapRecovery.h"
#include "map/MapFile.h"
#include "map/RecoveryFile.h"
#include "support/Processes.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "util/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QTest>

#include <csignal>
#include <fstream>
#include <functional>
#include <utility>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace starloom;
using namespace starloom::test;

namespace {

// Plays the part of several editors over one recovery folder. tick() is called by hand where the
// running program would write from time to time, and program.reset() stands for a normal end.
class RecoveryTest : public ProgramTest {
protected:
    // Just the path is set and the folder is not made, so the program has to cope with a missing
    // one. A test that needs files there before the start creates it itself.
    void SetUp() override { recoveryDir = qpath(dir.file("recovery")); }

    // Lists the maps by name and leaves out the lock files beside them; a folder that doesn't
    // exist gives an empty list.
    QStringList recoveryFiles() const {
        return QDir(recoveryDir).entryList({"*.map"}, QDir::Files, QDir::Name);
    }
    // An unsaved map, as an edit leaves it.
    void editMap() {
        // The content is put in directly, and reset(true) then starts a history that counts as
        // unsaved, which is what makes tick() write.
        map().replaceContent({star(1, 2, 3, "Vega"), star(4, 5, 6, "Algol")}, "Edited");
        program->history.reset(true);
    }
    // What a killed editor left behind, written `age` seconds ago.
    QString leftover(const std::string& header, const std::string& fileName,
                     const QString& stem = "999999999-1", int age = 0) {
        QDir().mkpath(recoveryDir);
        const QString file = recoveryDir + "/" + stem + ".map";
        writeFileAtomically(file.toStdString(),
                            encodeRecovery(header, {star(7, 8, 9, header)}, fileName));
        QFile f(file);
        f.open(QIODevice::ReadWrite);
        // The time is set last, because writing the file would stamp it with the present. An age
        // of 120 puts it two minutes back, and these times decide which of several leftovers is
        // asked about first.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
        return file;
    }
    // A second editor on the same folders, as another process would be.
    std::unique_ptr<Program> otherEditor(Dialogs& otherDialogs) {
        // The path is stored just when the key is missing, so an entry already in the shared store
        // stays as it is. The program shows its questions through otherDialogs, which therefore
        // has to outlive it.
        if (!store.keyExists(kPathKey))
            store.writeString(kPathKey, "sl", (qpath(dir.file("program")) + "/").toStdString());
        ProgramEnv env{otherDialogs, store, qpath(dir.file("program")) + "/", {}, &association};
        env.recoveryDir = recoveryDir;
        return std::make_unique<Program>(env);
    }
};

} // namespace

TEST_F(RecoveryTest, WrittenAfterAChangeAndRemovedBySaving) {
    start();
    // The name is settled at the start, before there is any file under it.
    const QString own = program->recovery->ownFile();
    program->recovery->tick();
    EXPECT_FALSE(QFile::exists(own)) << "nothing unsaved yet";
    editMap();
    // Set by hand because no map was opened. tick() stores this path along with the stars, so that
    // a restored map knows which file it belongs to.
    program->documentFile = qpath(dir.file("maps/galaxy.map"));
    program->recovery->tick();
    ASSERT_TRUE(QFile::exists(own));
    const std::string path = own.toStdString();
    const RecoveredMap back = decodeRecovery(readWholeFile(path), path);
    // Comparing the first six characters leaves room for padding behind the header.
    EXPECT_EQ(back.content.header.substr(0, 6), "Edited");
    ASSERT_EQ(back.content.stars.size(), 2u);
    EXPECT_EQ(back.fileName, dir.file("maps/galaxy.map"));

    dialogs.modals.push_back(keepHeader());
    dialogs.files.push_back(qpath(dir.file("saved.map")));
    // The save must remove the recovery file at once, without waiting for the next tick or the end
    // of the program.
    ASSERT_TRUE(main().saveMap());
    EXPECT_FALSE(QFile::exists(own));
    // No change since: nothing is written again.
    program->recovery->tick();
    EXPECT_FALSE(QFile::exists(own));
}

// The map is never saved here. Ending normally still removes the file, so what is left in the
// folder afterwards points to an editor that did not end that way.
TEST_F(RecoveryTest, ANormalEndRemovesTheFile) {
    start();
    editMap();
    program->recovery->tick();
    const QString own = program->recovery->ownFile();
    ASSERT_TRUE(QFile::exists(own));
    program.reset();
    EXPECT_FALSE(QFile::exists(own));
}

TEST_F(RecoveryTest, ALeftFileIsOfferedAtStart) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        dialogs.shown.clear();
        const QString file = leftover("Left map", dir.file("maps/left.map"));
        // Read back from the file, since the question must name the time the changes were written
        // and not the time of the start.
        const QDateTime written = QFileInfo(file).lastModified();
        // The question comes up while the program starts, so its answer has to be ready before
        // start().
        dialogs.answers = {yes};
        start();
        // Ends the test here if nothing was asked, as front() may not be called on an empty list.
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.front().kind, "question");
        EXPECT_EQ(dialogs.shown.front().text,
                  restoreQuestion("left.map", written));
        EXPECT_EQ(QFile::exists(file), yes) << "kept while restored, removed when declined";
        if (yes) {
            ASSERT_EQ(map().stars.size(), 1u);
            EXPECT_EQ(map().stars[0].name.str().substr(0, 4), "Left");
            // Restored changes have not reached the map's own file yet, so the map must count as
            // unsaved from the start.
            EXPECT_TRUE(map().mapModified);
            EXPECT_EQ(titleText(), "Starloom -- Left map");
            EXPECT_TRUE(main().isWindowModified());
            // The document is the map the changes belong to, not the recovery file, so a save is
            // offered the right place.
            EXPECT_EQ(program->documentFile, qpath(dir.file("maps/left.map")));
            // Still unsaved: written again as this editor's own file.
            program->recovery->tick();
            EXPECT_TRUE(QFile::exists(program->recovery->ownFile()));
        } else {
            EXPECT_TRUE(map().stars.empty());
            EXPECT_FALSE(map().mapModified);
        }
        // The program must end before the next round puts a new leftover under the same name.
        program.reset();
    }
}

TEST_F(RecoveryTest, ARunningEditorKeepsItsFile) {
    start();
    editMap();
    program->recovery->tick();
    const QString first = program->recovery->ownFile();
    ASSERT_TRUE(QFile::exists(first));
    // A second editor starting beside it asks nothing and takes nothing.
    ScriptedDialogs otherDialogs;
    // The second editor shares the store and the recovery folder with the first, which is still
    // running and holds its lock.
    ProgramEnv env{otherDialogs, store, qpath(dir.file("program")) + "/", {}, &association};
    env.recoveryDir = recoveryDir;
    Program second(env);
    // Other dialogs would be allowed here, but the first one shown may not offer a restore. The
    // test for an empty list comes first and guards front().
    EXPECT_TRUE(otherDialogs.shown.empty() ||
                !otherDialogs.shown.front().text.startsWith("Restore"));
    EXPECT_TRUE(QFile::exists(first));
    // Both editors live in one process, so the name of the file has to rest on more than the
    // process to keep them from writing over each other.
    EXPECT_NE(second.recovery->ownFile(), first);
}

// An edit made seconds before a crash comes back: the first copy is written
// a few seconds after the first change, not at the minute's tick; later ones
// wait for the minute.
TEST_F(RecoveryTest, AKillSecondsAfterTheFirstChangeLosesNothing) {
    start();
    const QString own = program->recovery->ownFile();
    EXPECT_EQ(program->recovery->msToNextCopy(), -1) << "nothing unsaved";
    editMap();
    program->documentFile = qpath(dir.file("maps/galaxy.map"));
    const int due = program->recovery->msToNextCopy();
    EXPECT_GT(due, 0);
    EXPECT_LE(due, MapRecovery::kFirstCopyMs);
    // Written by the editor itself, long before the minute is out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(own); }, 30000));
    // What a kill leaves now: the folder as it is, with no live lock.
    const QString crashed = qpath(dir.file("crashed"));
    QDir().mkpath(crashed);
    ASSERT_TRUE(QFile::copy(own, crashed + "/" + QFileInfo(own).fileName()));
    map().stars[0].name = "Later";
    program->history.reset(true);
    EXPECT_GT(program->recovery->msToNextCopy(), MapRecovery::kFirstCopyMs);
    program.reset();

    recoveryDir = crashed;
    dialogs = ScriptedDialogs();
    dialogs.answers = {true};
    start();
    ASSERT_EQ(map().stars.size(), 2u);
    EXPECT_EQ(map().mapHeader.substr(0, 6), "Edited");
    EXPECT_TRUE(map().mapModified);
    EXPECT_EQ(program->documentFile, qpath(dir.file("maps/galaxy.map")));
}

namespace {

// A small file system, full: a tmpfs where the test may mount one (Linux, as
// the superuser), unmounted when done.
class FullFileSystem {
public:
    explicit FullFileSystem(const std::string& at) : at_(at) {
#ifdef __linux__
        std::filesystem::create_directories(at);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
#endif
    }
    ~FullFileSystem() {
#ifdef __linux__
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
#endif
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    // Takes every block that is left.
    void fill() {
        std::ofstream filler(at_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }
    void empty() { std::filesystem::remove(at_ + "/filler"); }

private:
    std::string at_;
    bool mounted_ = false;
};

} // namespace

// A copy that cannot be written is said in red in the status bar at each try,
// and once in a message until a copy is written again; the next copy is
// tried at the next tick, and once one is written the red text goes.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsSaidAndTriedAgain) {
    FullFileSystem small(dir.file("small"));
#ifndef _WIN32
    rlimit savedSize{};
    ::getrlimit(RLIMIT_FSIZE, &savedSize);
#endif
    const struct {
        const char* what;
        bool onSmallDisk;
        std::function<void()> breakCopies;
        std::function<void()> mendCopies;
        std::function<QString()> reason;
    } ways[] = {
        {"a full disk", true, [&] { small.fill(); }, [&] { small.empty(); },
         [] { return QString("No space left on device"); }},
#ifndef _WIN32
        {"a file size limit", false,
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit tiny = savedSize;
             tiny.rlim_cur = 100;
             ::setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &savedSize); }, [] { return QString("File too large"); }},
#endif
        {"a folder where the copy goes", false,
         [&] { QDir().mkpath(program->recovery->ownFile()); },
         [&] { QDir().rmdir(program->recovery->ownFile()); },
         [&] {
             return "\"" + program->recovery->ownFile() +
                    "\" is not a regular file (it is a folder)";
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        if (way.onSmallDisk && !small.mounted())
            continue; // none can be made here: the other ways stand in
        recoveryDir = qpath(dir.file(way.onSmallDisk ? "small/recovery" : "recovery"));
        dialogs = ScriptedDialogs();
        start();
        QLabel* warning = main().protectionWarning;
        const QString own = program->recovery->ownFile();
        editMap();
        way.breakCopies();
        program->recovery->tick();
        const QString said = "Unsaved changes are not protected: " + way.reason();
        EXPECT_FALSE(warning->isHidden());
        EXPECT_EQ(warning->text(), said);
        EXPECT_GT(warning->palette().color(QPalette::WindowText).red(), 150);
        EXPECT_LT(warning->palette().color(QPalette::WindowText).green(), 60);
        EXPECT_TRUE(main().statusPanels[1]->isHidden()) << "the warning takes the view's place";
        ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
        EXPECT_TRUE(dialogs.shown.front().text.startsWith(said));
        // Tried again at the next tick, with no second message.
        program->recovery->tick();
        EXPECT_EQ(dialogs.kinds(), QStringList{"error"});
        EXPECT_FALSE(warning->isHidden());

        way.mendCopies();
        program->recovery->tick();
        EXPECT_TRUE(QFileInfo(own).isFile());
        EXPECT_TRUE(warning->isHidden());
        EXPECT_FALSE(main().statusPanels[1]->isHidden());
        // After a copy that was written, a failure is told again.
        QFile::remove(own);
        map().stars[0].name = "Again";
        program->history.reset(true);
        way.breakCopies();
        program->recovery->tick();
        way.mendCopies();
        EXPECT_EQ(dialogs.kinds(), (QStringList{"error", "error"}));
        EXPECT_FALSE(warning->isHidden());
        // Saved, nothing is unprotected.
        dialogs.modals.push_back(keepHeader());
        dialogs.files.push_back(qpath(dir.file("saved.map")));
        ASSERT_TRUE(main().saveMap());
        EXPECT_TRUE(warning->isHidden());
        program.reset();
        QFile::remove(qpath(dir.file("saved.map")));
    }
}

// The folders are dropped from the path, and an empty path reads as "a new map". The time is cut
// to the minute and not rounded: 8:59:30 gives 08:59.
TEST(RestoreQuestion, NamesTheMapsFileAndTheTime) {
    const QDateTime when(QDate(2026, 12, 24), QTime(8, 59, 30));
    const struct {
        QString mapFile;
        QString question;
    } cases[] = {
        {"/home/me/maps/galaxy.map", "Restore the unsaved changes to galaxy.map from 2026-12-24 08:59?"},
        {"C:/maps/tour.txt", "Restore the unsaved changes to tour.txt from 2026-12-24 08:59?"},
        {"", "Restore the unsaved changes to a new map from 2026-12-24 08:59?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(restoreQuestion(c.mapFile, when), c.question) << c.mapFile.toStdString();
}

// Restored changes are on disk from the moment they are restored until they
// are saved or let go: a second crash before the next write keeps them.
TEST_F(RecoveryTest, RestoredChangesStayOnDiskUntilSavedOrDiscarded) {
    // The three ways on from a restore. A crash must leave the changes recoverable, while saving
    // or discarding must remove them from the disk.
    enum class Then { Crash, Save, OpenAnotherDiscarding };
    for (const Then then : {Then::Crash, Then::Save, Then::OpenAnotherDiscarding}) {
        SCOPED_TRACE(static_cast<int>(then));
        QDir(recoveryDir).removeRecursively();
        // Fresh dialogs drop both the recorded questions and any answers the round before did not
        // use.
        dialogs = ScriptedDialogs();
        const QString file = leftover("Restored", dir.file("maps/left.map"));
        dialogs.answers = {true};
        start();
        ASSERT_EQ(map().stars.size(), 1u);
        // The editor takes over the leftover as its own file in place of writing a copy. There is
        // thus no moment in which the changes are missing from the disk, and none in which they
        // are there twice.
        EXPECT_EQ(program->recovery->ownFile(), QFileInfo(file).absoluteFilePath());
        const QStringList onDisk = recoveryFiles();
        ASSERT_EQ(onDisk, QStringList{QFileInfo(file).fileName()}) << "no second copy either";
        switch (then) {
        case Then::Crash: {
            // What a crash leaves now: the folder as it is, with no live lock.
            const QString crashed = qpath(dir.file("crashed"));
            QDir().mkpath(crashed);
            // The copy has to be made while the editor runs, as its normal end on the next line
            // removes the original. The lock is not copied, so the new folder looks as if its
            // editor had died.
            ASSERT_TRUE(QFile::copy(file, crashed + "/" + onDisk.front()));
            program.reset();
            recoveryDir = crashed;
            dialogs = ScriptedDialogs();
            dialogs.answers = {true};
            start();
            ASSERT_EQ(map().stars.size(), 1u);
            EXPECT_EQ(map().stars[0].name.str().substr(0, 8), "Restored");
            EXPECT_TRUE(map().mapModified);
            EXPECT_EQ(program->documentFile, qpath(dir.file("maps/left.map")));
            // Pointed back to the first folder, so that the checks after the switch look at what
            // the first editor left there.
            recoveryDir = qpath(dir.file("recovery"));
            break;
        }
        case Then::Save:
            dialogs.modals.push_back(keepHeader());
            dialogs.files.push_back(qpath(dir.file("saved.map")));
            ASSERT_TRUE(main().saveMap());
            EXPECT_FALSE(QFile::exists(file));
            break;
        case Then::OpenAnotherDiscarding:
            dir.write("other.map", encodeBinaryMap("Other", {star(1, 1, 1, "O")}));
            // No to the question about unsaved changes lets them go. The file must disappear when
            // the other map is loaded, not at the end of the program.
            dialogs.choices = {Answer::No};
            ASSERT_TRUE(main().loadMap(qpath(dir.file("other.map"))));
            EXPECT_FALSE(QFile::exists(file));
            break;
        }
        program.reset();
        // Whatever way was taken, the folder holds neither maps nor locks once the editor has
        // ended.
        EXPECT_TRUE(recoveryFiles().isEmpty());
        EXPECT_TRUE(QDir(recoveryDir).entryList({"*.lock"}, QDir::Files).isEmpty());
    }
}

TEST_F(RecoveryTest, ALeftoverAnotherEditorRestoredIsNotOfferedAgain) {
    // Two editors start at once on two leftovers: the second starts while the
    // first asks about the newer one, and takes the older.
    struct StartingOther : ScriptedDialogs {
        // Run once, in the middle of the first question, to start the second editor at exactly
        // that moment.
        std::function<void()> whileAsking;
        bool askYesNo(QWidget* parent, const QString& text, AskKind kind) override {
            // exchange empties the hook before it runs, so a later question can't start yet
            // another editor. The answer is given after the hook returns, so the question is still
            // open while the other editor starts.
            if (auto run = std::exchange(whileAsking, nullptr))
                run();
            return ScriptedDialogs::askYesNo(parent, text, kind);
        }
    };
    for (const bool firstRestores : {true, false}) {
        SCOPED_TRACE(firstRestores);
        QDir(recoveryDir).removeRecursively();
        // At 120 and 60 seconds of age the order is fixed: the first editor begins with the newer
        // file, and the older one is left for the second.
        const QString older = leftover("Older", dir.file("maps/older.map"), "999999998-1", 120);
        const QString newer = leftover("Newer", dir.file("maps/newer.map"), "999999999-1", 60);
        StartingOther first;
        ScriptedDialogs second;
        second.answers = {true};
        std::unique_ptr<Program> other;
        // The second editor is created inside the constructor of the first, while that one is
        // still going through the leftovers.
        first.whileAsking = [&] { other = otherEditor(second); };
        first.answers = {firstRestores};
        auto editor = otherEditor(first);

        // Fails if the first editor asked nothing, since the second would then never have been
        // started.
        ASSERT_TRUE(other);
        ASSERT_EQ(second.kinds(), QStringList{"question"})
            << "the file the first editor asks about is not offered";
        EXPECT_TRUE(second.shown.front().text.contains("older.map"));
        ASSERT_EQ(other->map.stars.size(), 1u);
        EXPECT_EQ(other->map.stars[0].name.str().substr(0, 5), "Older");
        // The second editor now owns the older file. The first must notice this after its own
        // question and pass the file over.
        EXPECT_EQ(other->recovery->ownFile(), QFileInfo(older).absoluteFilePath());
        // The first editor asked once, and never about the file now gone.
        EXPECT_EQ(first.kinds(), QStringList{"question"});
        EXPECT_TRUE(first.shown.front().text.contains("newer.map"));
        // A yes keeps the newer file as the first editor's own, a no removes it.
        EXPECT_EQ(QFile::exists(newer), firstRestores);
        if (firstRestores) {
            ASSERT_EQ(editor->map.stars.size(), 1u);
            EXPECT_EQ(editor->map.stars[0].name.str().substr(0, 5), "Newer");
        } else {
            EXPECT_TRUE(editor->map.stars.empty());
        }
        // Both editors end before the next round clears the folder they work in.
        other.reset();
        editor.reset();
    }
}

// An editor killed while it writes its copy leaves the copy's temporary file,
// which no later copy replaces (each editor's copy has a name of its own):
// the next start removes it, and leaves a running editor's.
TEST_F(RecoveryTest, TemporariesOfEndedEditorsGoAtStart) {
    QDir().mkpath(recoveryDir);
    const long ended = endedProcess();
    const std::string folder = recoveryDir.toStdString();
    const auto temp = [&](const std::string& target, long pid) {
        return QString::fromStdString(
            utf8Path(atomicTempName(nativePath(folder + "/" + target), pid, "0badf00d")));
    };
    const QString cutOff = temp(std::to_string(ended) + "-1.map", ended);
    const QString olderForm = recoveryDir + "/.~" + QString::number(ended) + "-2.map." +
                              QString::number(ended) + ".0badf00d.part";
    const QString running = temp("1-1.map", runningProcess());
    for (const QString& file : {cutOff, olderForm, running}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write("40 MB of a first copy");
    }
    start();
    EXPECT_FALSE(QFile::exists(cutOff));
    EXPECT_FALSE(QFile::exists(olderForm));
    EXPECT_TRUE(QFile::exists(running));
}

TEST_F(RecoveryTest, LocksWithoutAMapGoUnlessTheirEditorRuns) {
    QDir().mkpath(recoveryDir);
    // A lock of an editor that has ended, its map restored or never written.
    dir.write("recovery/999999997-1.lock", "999999997\nstarloom\n\n");
    ScriptedDialogs otherDialogs;
    auto running = otherEditor(otherDialogs);
    // Changed, not yet copied: its lock is held, its map not written.
    running->map.replaceContent({star(1, 2, 3, "Vega")}, "Running");
    running->history.reset(true);
    const QString runningLock = QFileInfo(running->recovery->ownFile()).path() + "/" +
                                QFileInfo(running->recovery->ownFile()).completeBaseName() + ".lock";
    ASSERT_TRUE(QFile::exists(runningLock));
    start();
    EXPECT_FALSE(QFile::exists(qpath(dir.file("recovery/999999997-1.lock"))));
    EXPECT_TRUE(QFile::exists(runningLock)) << "the running editor has written nothing yet";
    running.reset();
}

#ifndef _WIN32
TEST_F(RecoveryTest, TheFolderAndItsFilesAreTheOwnersAlone) {
    const struct {
        mode_t umask;
        bool folderBefore; // made earlier with the umask's bits
    } cases[] = {{022, false}, {022, true}, {0, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.umask << " " << c.folderBefore);
        QDir(recoveryDir).removeRecursively();
        const mode_t before = ::umask(c.umask);
        if (c.folderBefore) {
            QDir().mkpath(recoveryDir);
            ::chmod(recoveryDir.toLocal8Bit().constData(), 0777 & ~c.umask);
        }
        const auto modeOf = [](const QString& path) {
            struct stat st {};
            EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0) << path.toStdString();
            return st.st_mode & 07777;
        };
        start();
        editMap();
        program->recovery->tick();
        const QString own = program->recovery->ownFile();
        EXPECT_EQ(modeOf(recoveryDir), 0700u);
        EXPECT_EQ(modeOf(own), 0600u);
        EXPECT_EQ(modeOf(own.left(own.size() - 4) + ".lock"), 0600u);
        program.reset();

        // A leftover of an older editor, readable by all, becomes private
        // once restored.
        const QString left = leftover("Left", "");
        ::chmod(left.toLocal8Bit().constData(), 0644);
        dialogs.answers = {true};
        start();
        ASSERT_EQ(program->recovery->ownFile(), QFileInfo(left).absoluteFilePath());
        EXPECT_EQ(modeOf(left), 0600u);
        program.reset();
        ::umask(before);
    }
}
#endif

// The lock syncs to disk, so it waits for the window's first paint; a copy
// never goes without it, and a crash before it leaves nothing behind.
TEST_F(RecoveryTest, TheLockIsTakenAfterTheFirstPaintOrAtTheFirstChange) {
    const auto lockOfOwn = [&] {
        const QString own = program->recovery->ownFile();
        return own.left(own.size() - 4) + ".lock";
    };
    const auto heldByAnother = [](const QString& lock) {
        QLockFile other(lock);
        other.setStaleLockTime(0);
        return !other.tryLock(0);
    };
    for (const bool painted : {true, false}) {
        SCOPED_TRACE(painted);
        QDir(recoveryDir).removeRecursively();
        start();
        const QString lock = lockOfOwn();
        EXPECT_TRUE(QDir(recoveryDir).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "nothing on disk before the first paint";
        if (painted) {
            main().show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 30000));
        } else {
            editMap();
            EXPECT_TRUE(QFile::exists(lock)) << "taken at the change, before any copy";
        }
        EXPECT_TRUE(heldByAnother(lock));
        editMap();
        program->recovery->tick();
        EXPECT_TRUE(QFile::exists(program->recovery->ownFile()));
        EXPECT_TRUE(heldByAnother(lock));
        program.reset();
        EXPECT_TRUE(QDir(recoveryDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}
