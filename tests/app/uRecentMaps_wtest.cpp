/*
 * Runs the whole program against scripted dialogs and reads the outcome from the recent-maps menu,
 * the loaded map and the list of dialogs that appeared. File names, modal handlers and yes/no
 * answers are queued before the action that asks for them, so the queueing order is part of each
 * test. The list of recent maps lives in a store that outlasts the program object, which lets one
 * test restart the program and find its list again.
 */
#include "app/MapDrop.h"
#include "app/uRecentMaps.h"
#include "map/MapFile.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "util/Text.h"

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

const QString kSaveQuestion = "Do you want to save the changes on actual map?";

class RecentMapsTest : public ProgramTest {
protected:
    // Both stars matter to the callers: a star count of 2 after an open shows that the file's
    // content was really read.
    QString writeMap(const std::string& name, const std::string& header) {
        std::vector<TStars> stars(2);
        stars[0] = {"One", 3, 1000, 1000, 0, 0};
        stars[1] = {"Two", 4, 2000, 1500, 0, 0};
        writeMapFile(dir.file(name), header, stars);
        return qpath(dir.file(name));
    }
    QMenu& menu() { return *program->recentMapsMenu->menu; }
    // Flattens the menu so that order, text and shortcut are compared at once: a separator becomes
    // "-", and an entry without a shortcut is its bare text, as with "&clear list".
    QStringList items() {
        QStringList list;
        for (const QAction* a : menu().actions())
            list << (a->isSeparator() ? QString("-")
                                      : a->text() + (a->shortcut().isEmpty()
                                                         ? QString()
                                                         : " <" + a->shortcut().toString() + ">"));
        return list;
    }
    // Leaves no stars and the header "edited", so a test can tell this map from a file opened over
    // it. The flag is what makes a following open ask about saving.
    void modify() {
        map().replaceContent({}, "edited");
        map().mapModified = true;
    }
    // Key shortcuts reach only an active window, so this has to come before a simulated key press.
    void showActive() {
        main().show();
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
};

} // namespace

TEST_F(RecentMapsTest, OpenedAndSavedMapsMostRecentFirst) {
    const QString a = writeMap("a.map", "A");
    const QString b = writeMap("b.txt", "B");
    start({a});
    dialogs.files.push_back(b);
    main().OpenMapFileClick();
    // Saving asks for the header first and for the file name second; both replies have to wait in
    // their queues before saveMap is called.
    dialogs.modals.push_back(keepHeader());
    dialogs.files.push_back(qpath(dir.file("c.map")));
    ASSERT_TRUE(main().saveMap());
    const QString c = qpath(dir.file("c.map"));
    EXPECT_EQ(items(), (QStringList{c + " <Ctrl+1>", b + " <Ctrl+2>", a + " <Ctrl+3>", "-",
                                    "&clear list"}));
    EXPECT_TRUE(menu().menuAction()->isEnabled());

    // A failed open is no recent map; a file gone since is left out.
    dialogs.files.push_back(writeMap("broken.map", "x"));
    // Cut to 10 bytes, the file can't be loaded, though it still exists. Its absence from the list
    // below is therefore due to the failed open and not to a missing file.
    QFile::resize(qpath(dir.file("broken.map")), 10);
    main().OpenMapFileClick();
    QFile::remove(b);
    // Emitted by hand because the menu is never popped up here. The signal makes the menu drop b,
    // and a moves up from Ctrl+3 to Ctrl+2.
    emit menu().aboutToShow();
    EXPECT_EQ(items(), (QStringList{c + " <Ctrl+1>", a + " <Ctrl+2>", "-", "&clear list"}));

    // Kept for the next run.
    program.reset();
    // Started without a file, so the rows can only come from what the previous run stored.
    start();
    EXPECT_EQ(items(), (QStringList{c + " <Ctrl+1>", a + " <Ctrl+2>", "-", "&clear list"}));
    menu().actions().back()->trigger();
    EXPECT_EQ(items(), (QStringList{"-", "&clear list"}));
    EXPECT_FALSE(menu().menuAction()->isEnabled());
}

#ifndef _WIN32
// A name with a line break is one row of the menu, the break visible; the
// entry still opens that file.
TEST_F(RecentMapsTest, ANameWithALineBreakIsOneRow) {
    const QString broken = writeMap("two\nlines.map", "Two");
    start({broken});
    const QString shown = qpath(dir.file("two")) + QChar(0x23CE) + "lines.map";
    EXPECT_EQ(items(), (QStringList{shown + " <Ctrl+1>", "-", "&clear list"}));
    // Empties the map first; otherwise the two stars loaded at the start would satisfy the count
    // below even if the entry opened nothing.
    map().replaceContent({}, "other");
    menu().actions().front()->trigger();
    EXPECT_EQ(map().starCount(), 2);
    EXPECT_EQ(map().mapHeader.substr(0, 4), "Two ");
}
#endif

TEST_F(RecentMapsTest, ARecentMapOpensThroughTheOpenFlow) {
    struct Case {
        const char* what;
        bool modified;
        std::deque<bool> answers;
        bool saved; // the save asked for is carried out
        QStringList shown;
        bool opened;
    };
    // In the last case the answer is Yes but no modal reply is queued, so the save ends at the
    // header dialog: "modal" is seen, "save" is not.
    const Case cases[] = {
        {"unmodified", false, {}, false, {}, true},
        {"save question, No", true, {false}, false, {"question"}, true},
        {"save question, Yes", true, {true}, true, {"question", "modal", "save"}, true},
        // The changes are neither saved nor lost: the open stops.
        {"save question, Yes, save cancelled", true, {true}, false, {"question", "modal"}, false},
    };
    for (const Case& c : cases) {
        const QString other = writeMap("other.map", "Other");
        start({other});
        const QString first = writeMap("first.map", "First");
        // Opening first and then other again puts first in the second row, the one Ctrl+2
        // triggers.
        main().openMapFile(first);
        main().openMapFile(other);
        ASSERT_EQ(items().first(), other + " <Ctrl+1>");
        if (c.modified)
            modify();
        // A marker: a completed open resets the zoom to 1, a stopped one leaves the 7.
        map().zoom = 7;
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        if (c.saved) {
            dialogs.modals.push_back(keepHeader());
            dialogs.files.push_back(qpath(dir.file("saved.map")));
        }
        showActive();
        QTest::keyClick(&main(), Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(dialogs.kinds(), c.shown) << c.what;
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(dialogs.shown.front().text, kSaveQuestion) << c.what;
        }
        if (c.opened) {
            EXPECT_EQ(trimControl(map().mapHeader), "First") << c.what;
            EXPECT_EQ(map().zoom, 1) << c.what;
            EXPECT_FALSE(map().mapModified) << c.what;
            EXPECT_EQ(items().first(), first + " <Ctrl+1>") << c.what;
        } else {
            EXPECT_NE(trimControl(map().mapHeader), "First") << c.what;
            EXPECT_EQ(map().zoom, 7) << c.what;
            EXPECT_TRUE(map().mapModified) << c.what;
        }
        main().hide();
        program.reset();
        // The stored list would otherwise carry over into the next case.
        store.deleteKey(kRecentKey);
    }
}

TEST_F(RecentMapsTest, ARecentMapDeletedMeanwhile) {
    const QString gone = writeMap("gone.map", "Gone");
    start({gone});
    const QString stays = writeMap("stays.map", "Stays");
    main().openMapFile(stays);
    QFile::remove(gone);
    // Taken without emitting aboutToShow, so the row of the deleted file is still there to be
    // triggered. It is second because stays.map was opened last.
    QAction* second = menu().actions().at(1);
    dialogs.shown.clear();
    second->trigger();
    EXPECT_EQ(dialogs.kinds(), QStringList{"message"});
    EXPECT_EQ(dialogs.lastText(), "File " + gone + " does not exist..");
    EXPECT_EQ(trimControl(map().mapHeader), "Stays");
    EXPECT_EQ(items(), (QStringList{stays + " <Ctrl+1>", "-", "&clear list"}));
}

TEST_F(RecentMapsTest, Drops) {
    const QString binary = writeMap("dropped.map", "Dropped");
    const QString text = writeMap("dropped.txt", "Dropped text");
    const QString other = qpath(dir.write("notes.doc", "hello"));
    // Named as Windows' file system compares names: there these are maps too.
    const QString upper = qpath(dir.write("UPPER.MAP", encodeBinaryMap("Upper", {})));
    const QString upperText = qpath(dir.write("UPPER.TXT", encodeTextMap("Upper text", {})));
    // An empty header means a refused drop, which is what capitals lead to where names are
    // compared by case.
    const QString ifCaseIgnored = kNamesIgnoreCase ? "Upper" : "";
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QString header; // empty: nothing happens
    };
    const Case cases[] = {
        {"a binary map", {QUrl::fromLocalFile(binary)}, "Dropped"},
        {"a text map", {QUrl::fromLocalFile(text)}, "Dropped text"},
        {"a binary map named in capitals", {QUrl::fromLocalFile(upper)}, ifCaseIgnored},
        {"a text map named in capitals", {QUrl::fromLocalFile(upperText)},
         kNamesIgnoreCase ? "Upper text" : ""},
        {"two maps", {QUrl::fromLocalFile(binary), QUrl::fromLocalFile(text)}, {}},
        {"another file", {QUrl::fromLocalFile(other)}, {}},
        {"a web address", {QUrl("https://example.org/a.map")}, {}},
        {"no files", {}, {}},
    };
    for (const Case& c : cases) {
        start();
        // With a modified map an accepted drop must raise the save question, and a refused one
        // must leave "edited" in place.
        modify();
        dialogs.shown.clear();
        dialogs.answers = {false};
        QMimeData data;
        // The case without files carries plain text that reads like a map's name; text alone must
        // not be taken for a file.
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        else
            data.setText("a.map");
        const QPoint at = main().rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main(), &enter);
        EXPECT_EQ(enter.isAccepted(), !c.header.isEmpty()) << c.what;
        // Sent even when the drag was refused, so the drop handler has to turn the data down by
        // itself.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main(), &drop);
        // Lets work that the drop put in the event queue run before the results are read.
        QCoreApplication::processEvents();
        if (c.header.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.empty()) << c.what;
            EXPECT_EQ(map().mapHeader, "edited") << c.what;
        } else {
            EXPECT_EQ(dialogs.kinds(), QStringList{"question"}) << c.what;
            EXPECT_EQ(trimControl(map().mapHeader), c.header.toStdString()) << c.what;
            EXPECT_EQ(map().zoom, 1) << c.what;
        }
        program.reset();
    }
}
