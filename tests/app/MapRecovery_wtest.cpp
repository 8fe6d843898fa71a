// Unsaved changes written for recovery, removed when saved, offered back at
// the next start, and never taken from an editor that still runs.
#include "app/MapRecovery.h"
#include "map/RecoveryFile.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "util/Files.h"

#include <QDir>
#include <QFile>

using namespace starloom;
using namespace starloom::test;

namespace {

class RecoveryTest : public ProgramTest {
protected:
    void SetUp() override { recoveryDir = qpath(dir.file("recovery")); }

    QStringList recoveryFiles() const {
        return QDir(recoveryDir).entryList({"*.map"}, QDir::Files, QDir::Name);
    }
    // An unsaved map, as an edit leaves it.
    void editMap() {
        map().replaceContent({star(1, 2, 3, "Vega"), star(4, 5, 6, "Algol")}, "Edited");
        program->history.reset(true);
    }
    // What a killed editor left behind.
    QString leftover(const std::string& header, const std::string& fileName) {
        QDir().mkpath(recoveryDir);
        const QString file = recoveryDir + "/999999999-1.map";
        writeFileAtomically(file.toStdString(),
                            encodeRecovery(header, {star(7, 8, 9, "Left")}, fileName));
        return file;
    }
};

} // namespace

TEST_F(RecoveryTest, WrittenAfterAChangeAndRemovedBySaving) {
    start();
    const QString own = program->recovery->ownFile();
    program->recovery->tick();
    EXPECT_FALSE(QFile::exists(own)) << "nothing unsaved yet";
    editMap();
    program->documentFile = qpath(dir.file("maps/galaxy.map"));
    program->recovery->tick();
    ASSERT_TRUE(QFile::exists(own));
    const std::string path = own.toStdString();
    const RecoveredMap back = decodeRecovery(readWholeFile(path), path);
    EXPECT_EQ(back.content.header.substr(0, 6), "Edited");
    ASSERT_EQ(back.content.stars.size(), 2u);
    EXPECT_EQ(back.fileName, dir.file("maps/galaxy.map"));

    dialogs.modals.push_back(dismiss());
    dialogs.files.push_back(qpath(dir.file("saved.map")));
    ASSERT_TRUE(main().saveMap());
    EXPECT_FALSE(QFile::exists(own));
    // No change since: nothing is written again.
    program->recovery->tick();
    EXPECT_FALSE(QFile::exists(own));
}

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
        dialogs.answers = {yes};
        start();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.front().kind, "question");
        EXPECT_TRUE(dialogs.shown.front().text.startsWith("Restore the unsaved map from "));
        EXPECT_TRUE(dialogs.shown.front().text.endsWith("?"));
        EXPECT_FALSE(QFile::exists(file));
        if (yes) {
            ASSERT_EQ(map().stars.size(), 1u);
            EXPECT_EQ(map().stars[0].name.str().substr(0, 4), "Left");
            EXPECT_TRUE(map().mapModified);
            EXPECT_EQ(titleText(), "Starloom -- Left map");
            EXPECT_TRUE(main().isWindowModified());
            EXPECT_EQ(program->documentFile, qpath(dir.file("maps/left.map")));
            // Still unsaved: written again as this editor's own file.
            program->recovery->tick();
            EXPECT_TRUE(QFile::exists(program->recovery->ownFile()));
        } else {
            EXPECT_TRUE(map().stars.empty());
            EXPECT_FALSE(map().mapModified);
        }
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
    ProgramEnv env{otherDialogs, store, qpath(dir.file("program")) + "/", {}, &association};
    env.recoveryDir = recoveryDir;
    Program second(env);
    EXPECT_TRUE(otherDialogs.shown.empty() ||
                !otherDialogs.shown.front().text.startsWith("Restore"));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_NE(second.recovery->ownFile(), first);
}
