// The windows the start does not show are made at their first use, and are
// then what they would have been had the start made them.
#include "app/WindowMemory.h"
#include "app/uHistory.h"
#include "app/uMain.h"
#include "chart/uMiniMap.h"
#include "document/MapHistory.h"
#include "export/uMap2Ps.h"
#include "generate/uNewDialog.h"
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "names/uNames.h"
#include "names/uNamesSelect.h"
#include "planets/uListOfStars.h"
#include "planets/uPlanetView.h"
#include "settings/uRegDlg.h"
#include "stamps/uEditStamp.h"
#include "stamps/uReplace.h"
#include "stamps/uStamp.h"
#include "support/ProgramFixture.h"
#include "tools/uResize.h"
#include "tools/uStats.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include <filesystem>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// Adds a table of the tool windows to the program fixture, so that one loop can put the same
// questions to each of them.
class StartWindowsTest : public ProgramTest {
protected:
    // The tool windows with their View > "windows" items, made by the item.
    struct ToolWindow {
        const char* name;
        QAction* action;
        // Looks without making: null until something else has made the window. A test that used
        // get() here would create the very thing it asks about.
        std::function<QWidget*()> made;
        std::function<QWidget*()> window;
    };
    std::vector<ToolWindow> toolWindows() {
        // The lambdas refer to this Program, so a list taken before program.reset() must not be
        // used after it.
        Program& p = *program;
        return {
            {"planet view", main().actShowPlanetView, [&p] { return p.planetView.ifMade(); },
             [&p] { return p.planetView.get(); }},
            {"stamp palette", main().actShowStampPalette, [&p] { return p.stamp.ifMade(); },
             [&p] { return p.stamp.get(); }},
            {"list of stars", main().actShowListOfStars, [&p] { return p.listOfStars.ifMade(); },
             [&p] { return p.listOfStars.get(); }},
        };
    }
};

} // namespace

// Every pointer is taken with ifMade(), because get() or an arrow would make the window and spoil
// the check.
TEST_F(StartWindowsTest, TheStartMakesNoneOfTheClosedWindows) {
    start();
    const std::vector<std::pair<const char*, const QWidget*>> closed{
        {"New", program->newDialog.ifMade()},     {"planet view", program->planetView.ifMade()},
        {"list", program->listOfStars.ifMade()},  {"stamp editor", program->editStamp.ifMade()},
        {"stamps", program->stamp.ifMade()},      {"print", program->map2Ps.ifMade()},
        {"replace", program->replace.ifMade()},   {"resize", program->resize.ifMade()},
        {"stats", program->stats.ifMade()},     {"history", main().history.ifMade()},
        {"names", program->names.ifMade()},     {"names select", program->namesSelect.ifMade()},
        {"options", program->regDlg.ifMade()},
    };
    for (const auto& [name, window] : closed)
        EXPECT_EQ(window, nullptr) << name;
    // A View item shows whether its window is visible, so with no window made it has to be
    // unchecked.
    for (const auto& tool : toolWindows())
        EXPECT_FALSE(tool.action->isChecked()) << tool.name;
}

TEST_F(StartWindowsTest, AViewItemMakesItsWindowAndItsCheckFollowsIt) {
    start();
    for (const auto& tool : toolWindows()) {
        // Without this the trigger could merely be showing a window that was there already.
        ASSERT_EQ(tool.made(), nullptr) << tool.name;
        tool.action->trigger();
        QWidget* window = tool.made();
        ASSERT_NE(window, nullptr) << tool.name;
        EXPECT_TRUE(window->isVisible()) << tool.name;
        EXPECT_TRUE(tool.action->isChecked()) << tool.name;
        // Closing hides the window but does not destroy it: the same pointer is used again below,
        // and the second trigger must bring back that object.
        window->close();
        EXPECT_FALSE(tool.action->isChecked()) << tool.name;
        tool.action->trigger();
        EXPECT_TRUE(window->isVisible()) << tool.name;
        EXPECT_EQ(tool.made(), window) << tool.name << ": made once";
    }
    // Made by its own command, not the View item: the check follows as well.
    program.reset();
    // The new program has no tool windows yet, so the two commands below have to make them and
    // still keep the View items in step.
    start();
    main().actListOfStars->trigger();
    EXPECT_TRUE(main().actShowListOfStars->isChecked());
    main().actStamp->trigger();
    EXPECT_TRUE(main().actShowStampPalette->isChecked());
}

// Follows a star from the file to the planet view: load, make it current, tell the history, then
// look at the window this opened.
TEST_F(StartWindowsTest, TheFirstShownStarOpensThePlanetViewOnIt) {
    start();
    std::vector<TStars> stars(3);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Gives x = 1000, 1100 and 1200 on one row, so no two stars share a place.
        stars[i].x = static_cast<std::uint16_t>(1000 + i * 100);
        stars[i].y = 1000;
        stars[i].starType = 3;
        stars[i].name = "Star" + std::to_string(i);
    }
    writeMapFile(dir.file("three.map"), "Three", stars);
    ASSERT_TRUE(main().loadMap(qpath(dir.file("three.map"))));
    // Loading alone opens no planet view; what appears later is therefore due to the notification.
    ASSERT_EQ(program->planetView.ifMade(), nullptr);

    // Setting the field tells nobody, so the notification has to follow it. Index 1 is the second
    // star, named "Star1".
    map().currentStar = 1;
    program->history.notify(MapChange::CurrentStar | MapChange::ShownStar);
    // Still ifMade(), so that a view that was not opened shows up as null instead of being made
    // here.
    TplanetView* view = program->planetView.ifMade();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->viewedStar(), 1);
    EXPECT_EQ(view->inPlanetName->text(), "Star1");
    EXPECT_TRUE(main().actShowPlanetView->isChecked());
}

TEST_F(StartWindowsTest, AToolWindowMadeLateStandsWhereTheLastRunLeftIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Places are counted from the corner of the usable screen area. Fixed numbers could fall off
    // the screen or under a panel, and a place off the screen is moved when it is restored.
    const QPoint stampAt = screen.topLeft() + QPoint(40, 30);
    const QPoint listAt = screen.topLeft() + QPoint(90, 60);
    const QPoint historyAt = screen.topLeft() + QPoint(140, 20);
    // The form in which a place is stored: x, a comma, y. With the screen's corner at 0,0 the
    // stamp palette gets "40,30".
    const auto place = [](const QPoint& at) {
        return std::to_string(at.x()) + "," + std::to_string(at.y());
    };
    // Written before the start, as an earlier run would have left them.
    store.writeString(kWindowKey, "stamp", place(stampAt));
    store.writeString(kWindowKey, "listOfStars", place(listAt));
    store.writeString(kWindowKey, "history", place(historyAt));
    start();
    main().actShowStampPalette->trigger();
    EXPECT_EQ(program->stamp->pos(), stampAt);
    main().actHistory->trigger();
    EXPECT_EQ(main().history->pos(), historyAt);
    // Closing the main window ends the run. The two opened windows were not moved, so their stored
    // places must come out unchanged.
    main().close();
    EXPECT_EQ(store.readString(kWindowKey, "stamp"), place(stampAt));
    EXPECT_EQ(store.readString(kWindowKey, "history"), place(historyAt));
    EXPECT_EQ(store.readString(kWindowKey, "listOfStars"), place(listAt))
        << "a window not opened in a run keeps its place";

    // The store belongs to the fixture and outlives the program, so the second run finds the place
    // that the first one never used.
    program.reset();
    start();
    main().actShowListOfStars->trigger();
    EXPECT_EQ(program->listOfStars->pos(), listAt);
}

TEST_F(StartWindowsTest, TheStartReadsTheNamesWithoutTheirDialogWhichShowsThemWhenMade) {
    NamePool written;
    // The second argument returns below as the check mark in the dialog: Deneb, added with false,
    // is unchecked.
    written.addName("Vega", true);
    written.addName("Deneb", false);
    written.addName("Rigel", true);
    // The folder is made before the save, and the file has to be there before start(), which reads
    // it.
    std::filesystem::create_directories(dir.file("program"));
    written.saveNames(dir.file("program/names.sl"));
    start();
    EXPECT_EQ(program->names.ifMade(), nullptr);
    EXPECT_EQ(program->namesSelect.ifMade(), nullptr);
    EXPECT_TRUE(dialogs.kinds().isEmpty());
    EXPECT_EQ(program->namePool.count(), 3);
    // A copy taken while no dialog exists, to compare with the result once the dialog has set up
    // the free names itself.
    const auto freeAtStart = program->namePool.freeNames();
    EXPECT_FALSE(freeAtStart.empty());

    // Dereferencing makes the dialog, which must then fill itself from the pool that is already
    // loaded.
    TNames& names = *program->names;
    ASSERT_EQ(names.cbNames->count(), 3);
    // Vega was added first but Deneb leads, so the list does not follow the order of adding.
    EXPECT_EQ(names.cbNames->item(0)->text(), "Deneb");
    EXPECT_EQ(names.cbNames->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(names.cbNames->item(2)->checkState(), Qt::Checked);
    names.initFreeNames(false);
    EXPECT_EQ(program->namePool.freeNames(), freeAtStart) << "as the dialog takes them";
}
