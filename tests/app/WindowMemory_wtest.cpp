/*
 * Checks that windows, view options and dialog folders come back where they were left, and that
 * they stay usable when the screen or folder has changed. The first tests call the placing,
 * fitting and folder code directly with fixed values. The later ones run the whole program: they
 * change it or write to the fixture's store, start it and compare what the user would see. The
 * store outlives program.reset(), which is how a second start() in one test finds what the first
 * run left.
 */
#include "app/WindowMemory.h"
#include "chart/uMiniMap.h"
#include "chart/MapChart.h"
#include "platform/Dialogs.h"
#include "support/ProgramFixture.h"
#include "tools/uCheckMap.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

using namespace starloom;
using starloom::test::ProgramTest;

TEST(BringOnScreen, KeepsWhatCanBeTakenHoldOfAndMovesTheRestOntoTheNearestScreen) {
    // The screens lie side by side, so a window reaching from 1700 to 2100 spans both and stays.
    // One at 5000 moves to the second screen's right edge, 1920 + 1280 - 400 = 2800, and one at y
    // 3000 to 1080 - 300 = 780. Only the position changes: the 2500 wide window starts at 0 and
    // keeps its width.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QRect window;
        QRect expected;
    } cases[] = {
        {"on the first screen", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
        {"on the second screen", QRect(2000, 50, 400, 300), QRect(2000, 50, 400, 300)},
        {"half off the right edge", QRect(1700, 100, 400, 300), QRect(1700, 100, 400, 300)},
        {"beyond the second screen", QRect(5000, 200, 400, 300), QRect(2800, 200, 400, 300)},
        {"above every screen", QRect(300, -900, 400, 300), QRect(300, 0, 400, 300)},
        {"title bar above the top", QRect(300, -15, 400, 300), QRect(300, 0, 400, 300)},
        {"below the first screen", QRect(100, 3000, 400, 300), QRect(100, 780, 400, 300)},
        {"left of every screen", QRect(-2000, 100, 400, 300), QRect(0, 100, 400, 300)},
        {"larger than the screen", QRect(-3000, 0, 2500, 300), QRect(0, 0, 2500, 300)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bringOnScreen(c.window, screens), c.expected) << c.what;
    // Without a screen to measure against, the window is returned unchanged.
    EXPECT_EQ(bringOnScreen(QRect(9000, 9000, 10, 10), {}), QRect(9000, 9000, 10, 10));
}

// A 1920 x 1080 screen less a 40-pixel task bar, as Qt measures it at each
// scale (its pixels are the screen's divided by the scale).
TEST(FirstWindow, FitsTheScreensFreeAreaAtEveryScale) {
    const QSize wanted(815, 716); // the chart's 815 x 650 with menu and status bar
    // The frame comes off the free area before the comparison, and width and height are limited
    // separately: at 144 dpi the height is 693 - 40 = 653 while the width stays 815. The area's
    // position has no effect.
    const QSize frame(16, 40);
    struct Case {
        const char* what;
        QRect available;
        QSize expected;
    } cases[] = {
        {"96 dpi", QRect(0, 0, 1920, 1040), wanted},
        {"144 dpi", QRect(0, 0, 1280, 693), QSize(815, 653)},
        {"192 dpi", QRect(0, 0, 960, 520), QSize(815, 480)},
        {"a small screen", QRect(0, 0, 640, 440), QSize(624, 400)},
        {"a second screen's area", QRect(1920, 0, 800, 600), QSize(784, 560)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedSize(wanted, frame, c.available), c.expected) << c.what;
}

TEST(FolderMemory, AFileDialogOpensWhereItsFileWasLastChosen) {
    test::TempDir dir;
    const QString maps = QString::fromStdString(dir.file("maps"));
    const QString other = QString::fromStdString(dir.file("other"));
    QDir().mkpath(maps);
    QDir().mkpath(other);
    MemorySettingsStore store;
    FolderMemory memory(store);
    const FileDialogSpec open{"Open map", maps, "", "map", ""};
    EXPECT_EQ(memory.startIn(open), maps) << "nothing chosen yet";

    // The memory is given the chosen file's path and hands back its folder.
    memory.chosen(open, other + "/galaxy.map");
    // Both sides are brought to native separators, so that only the folder is compared and not the
    // way it is written.
    EXPECT_EQ(QDir::toNativeSeparators(memory.startIn(open)), QDir::toNativeSeparators(other));
    const FileDialogSpec save{"Save map", maps, "", "map", ""};
    EXPECT_EQ(memory.startIn(save), maps) << "each dialog has its own";
    FileDialogSpec moved = open;
    // A remembered folder holds only while the dialog proposes the same directory as when the
    // choice was made.
    moved.directory = QString::fromStdString(dir.file("new-map-folder"));
    EXPECT_EQ(memory.startIn(moved), moved.directory) << "a new proposal wins";
    FileDialogSpec german = open;
    german.title = QString::fromUtf8("Karte öffnen");
    // The key takes the place of the title, so a translated dialog finds the folder stored under
    // the untranslated one.
    german.memoryKey = open.title;
    EXPECT_EQ(QDir::toNativeSeparators(memory.startIn(german)), QDir::toNativeSeparators(other))
        << "the same dialog in another language";

    QDir(other).removeRecursively();
    EXPECT_EQ(memory.startIn(open), maps) << "a folder that is gone";
}

class WindowMemoryTest : public ProgramTest {};

TEST_F(WindowMemoryTest, ViewOptionsAndPlacesComeBackInTheNextRun) {
    start();
    // trigger() flips an action, so the results depend on the first-run state: names go on, while
    // the grid and namesThatFit go off. Changes in both directions keep a run that merely restores
    // its defaults from passing.
    main().actShowNames->trigger();
    main().actShowTemperatures->trigger();
    EXPECT_TRUE(main().actNamesThatFit->isChecked()) << "on at the first start";
    main().actNamesThatFit->trigger();
    main().actShowGrid->trigger();
    main().actGridSize[5]->trigger(); // 500 ly
    main().actSnapCenter->trigger();
    main().resize(700, 500);
    main().move(30, 40);
    program->miniMap->show();
    program->miniMap->move(120, 90);
    main().actCheckMap->trigger();
    program->checkMap->move(260, 170);
    // Options, size and places are copied now, because program.reset() destroys the windows they
    // come from.
    const ChartOptions options = main().Map->options();
    const QSize size = main().size();
    const QPoint miniMapAt = program->miniMap->pos();
    const QPoint checkMapAt = program->checkMap->pos();
    // The window is closed as a user would close it, and the settings must be in the store before
    // the program goes.
    main().close();
    EXPECT_TRUE(store.keyExists(kWindowKey));

    program.reset();
    start();
    EXPECT_EQ(main().Map->options(), options);
    EXPECT_TRUE(main().actShowNames->isChecked());
    EXPECT_FALSE(main().actShowIds->isChecked());
    EXPECT_TRUE(main().actShowTemperatures->isChecked());
    EXPECT_FALSE(main().actNamesThatFit->isChecked());
    EXPECT_FALSE(main().Map->options().namesThatFit);
    EXPECT_FALSE(main().actShowGrid->isChecked());
    EXPECT_TRUE(main().actGridSize[5]->isChecked());
    EXPECT_TRUE(main().actSnapCenter->isChecked());
    EXPECT_EQ(main().size(), size);
    // The mini map is shown, and the map check opened by its action, before their places are read.
    program->miniMap->show();
    EXPECT_EQ(program->miniMap->pos(), miniMapAt);
    main().actCheckMap->trigger();
    EXPECT_EQ(program->checkMap->pos(), checkMapAt);
}

// Qt's restoreGeometry refuses a geometry saved on a screen of a very
// different width; the window keeps its size all the same.
TEST_F(WindowMemoryTest, TheSizeComesBackFromAScreenOfAnotherWidth) {
    start();
    main().resize(500, 400);
    main().move(20, 30);
    const QByteArray saved = main().saveGeometry();
    const QSize size = main().size();
    // The result is dereferenced here, so the test relies on a geometry that can be read;
    // unreadable bytes give an empty result, as the last line checks.
    ASSERT_EQ(storedGeometry(saved)->size(), size);
    const int today = QGuiApplication::primaryScreen()->geometry().width();
    const struct {
        const char* what;
        int savedOnWidth;
    } cases[] = {{"the same screen", today}, {"four times as wide", 4 * today},
                 {"a third as wide", today / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts from the untouched copy. The loop then puts the width in with its
        // highest byte first: 7680, which is 0x1E00, becomes 00 00 1E 00.
        QByteArray changed = saved;
        // The stored screen's width follows the two rectangles and three
        // small fields, big-endian.
        for (int i = 0; i < 4; ++i)
            changed[46 + i] = static_cast<char>((c.savedOnWidth >> (24 - 8 * i)) & 0xFF);
        // The changed geometry has to be in the store before start() builds the next window from
        // it.
        store.writeString(kWindowKey, "main", changed.toBase64().toStdString());
        program.reset();
        start();
        EXPECT_EQ(main().size(), size);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Only the top left corner of the frame has to be on the free area; the window may reach
        // beyond it.
        EXPECT_TRUE(screen.contains(main().frameGeometry().topLeft()));
    }
    EXPECT_FALSE(storedGeometry(QByteArray("not a geometry")));
}

TEST_F(WindowMemoryTest, APlaceOffEveryScreenIsBroughtBack) {
    // A place is stored as the text "x,y". It is written before start(), as if an earlier run had
    // left the mini map there.
    store.writeString(kWindowKey, "minimap", "9000,-7000");
    start();
    program->miniMap->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(program->miniMap->frameGeometry().topLeft()))
        << program->miniMap->x() << "," << program->miniMap->y();
}

// Nothing is put in the store first, so these are the built-in defaults, on which the flips in
// ViewOptionsAndPlacesComeBackInTheNextRun rely.
TEST_F(WindowMemoryTest, AFirstRunKeepsTodaysPlaces) {
    start();
    EXPECT_FALSE(main().actShowNames->isChecked());
    EXPECT_TRUE(main().actShowGrid->isChecked());
    EXPECT_TRUE(main().actGridSize[0]->isChecked());
}
