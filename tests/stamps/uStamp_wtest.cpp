/*
 * Drives the stamp palette of a whole program through its widgets and the chart, and checks what
 * arrives in the map, the undo history, the status line and the dialogs. A test saves stamps as
 * files under the program folder, lets the palette list them, chooses one and clicks the chart
 * with the add button down. Saving comes before listing, since the palette offers what it found
 * when it last looked. The last two tests turn on several chart tools at once and check which one
 * gets the click.
 */
#include "stamps/uStamp.h"

#include "document/MapHistory.h"
#include "map/MapFile.h"
#include "planets/uPlanetView.h"
#include "stamps/uReplace.h"
#include "chart/MapChart.h"
#include "stamps/uEditStamp.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "util/Random.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// The program exists only once the test body has called start(), so palette(), main() and the
// helpers built on them must not be used before that.
class PaletteTest : public ProgramTest {
protected:
    void SetUp() override { randomSource().fixSeed(11); }
    void TearDown() override { randomSource().unfixSeed(); }

    Tstamp& palette() { return *program->stamp; }
    std::string programDir() { return program->paths.programDir; }
    void putStamp(const std::string& name, const Stamp& stamp) {
        saveStamp(programDir(), name, stamp);
    }
    std::string stampFile(const std::string& name) { return stampPath(programDir(), name); }
    // Joins what the palette shows into one text, so that one comparison covers count, size and
    // name: two stars of size 40 named good give "2 / 40 ly / good".
    QString labels() {
        return palette().cNumStars->text() + " / " + palette().cSize->text() + " / " +
               palette().cbStamps->currentText();
    }
    QStringList items() {
        QStringList list;
        for (int i = 0; i < palette().cbStamps->count(); ++i)
            list << palette().cbStamps->itemText(i);
        return list;
    }
    // A left press and release on the chart at px (X, Y), as the mouse makes it.
    void clickChart(int X, int Y) {
        ChartInput& input = main().Map->input();
        // The size fixes the viewport, and with it the ly point a pixel stands for; lyAt sets the
        // same 800 by 600, so both agree on where a click lands.
        input.setChartSize(800, 600);
        input.MapMouseDown(MouseButton::Left, false, false, X, Y);
        input.MapMouseUp(MouseButton::Left, false, X, Y);
    }
    std::pair<int, int> lyAt(int X, int Y) {
        main().Map->input().setChartSize(800, 600);
        const Viewport vp = main().Map->input().viewport();
        return {vp.PxToLy(X, false), vp.PxToLy(Y, true)};
    }
    // Two stars, the stamp "pair" loaded and the first star in the planet view.
    void startWithTwoStars() {
        start();
        writeMapFile(dir.file("two.map"), "Two",
                     {test::star(1000, 1000, 1, "A"), test::star(4000, 4000, 2, "B")});
        ASSERT_TRUE(main().loadMap(qpath(dir.file("two.map"))));
        putStamp("pair", {20, {{0, 0}, {10, 0}}});
        palette().FormShow();
        view().showStar(0);
    }
    TplanetView& view() { return *program->planetView; }
    ChartToolId active() { return main().Map->tools().active().id(); }
    void typeStamp(const QString& name) {
        palette().cbStamps->setEditText(name);
        palette().cbStampsChange();
    }
};

TEST_F(PaletteTest, WithNoStampsNothingCanBePlaced) {
    start();
    // The rounds cannot be swapped: the folder is absent in the first and stays, empty, once the
    // second has made it.
    for (bool folderExists : {false, true}) {
        if (folderExists)
            std::filesystem::create_directories(stampFolder(programDir()));
        palette().FormShow();
        EXPECT_EQ(items(), QStringList());
        EXPECT_EQ(palette().cNumStars->text(), "0");
        EXPECT_FALSE(palette().bbAdd->isEnabled());
        EXPECT_FALSE(palette().bbEdit->isEnabled());
        EXPECT_TRUE(palette().loadedStamp.stars.empty());
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText().toStdString();
        clickChart(400, 300);
        EXPECT_EQ(map().starCount(), 0);
    }
}

TEST_F(PaletteTest, ShowsTheFirstStampAndLoadsTheChosenOne) {
    start();
    putStamp("B", {40, {{0, 0}, {-10, 5}, {10, -5}}});
    putStamp("a", {100, {{0, 0}}});
    palette().FormShow();
    // The order ignores case and the order of saving: by character code B (66) would come before a
    // (97).
    EXPECT_EQ(items(), (QStringList{"a", "B"}));
    EXPECT_EQ(labels(), "1 / 100 ly / a");
    EXPECT_TRUE(palette().bbAdd->isEnabled());
    palette().cbStamps->setCurrentIndex(1);
    palette().cbStampsChange();
    EXPECT_EQ(labels(), "3 / 40 ly / B");
    EXPECT_EQ(palette().loadedStamp.stars.size(), 3u);
}

TEST_F(PaletteTest, AStampThatCannotBeLoadedChangesNothing) {
    start();
    putStamp("good", {40, {{0, 0}, {10, 0}}});
    palette().FormShow();
    std::ofstream(stampFile("broken"), std::ios::binary) << std::string(11, '\1');
    // Four ways for a name to fail: an unreadable file, no file, a path separator that could lead
    // out of the stamp folder, and a name Windows reserves for a device. The table is the same on
    // every platform, so the last is refused elsewhere too.
    const struct {
        QString typed;
        QString says;
    } cases[] = {
        {"broken", "11 bytes"},
        {"missing", "missing.sls"},
        {"../good", "\"/\""},
        {"CON", "device name"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        typeStamp(c.typed);
        ASSERT_EQ(dialogs.kinds(), QStringList{"error"}) << c.typed.toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << dialogs.lastText().toStdString();
        // The box is checked along with the numbers: it goes back to good, so a rejected name does
        // not stay beside the old stamp's count and size.
        EXPECT_EQ(labels(), "2 / 40 ly / good") << c.typed.toStdString();
        EXPECT_EQ(palette().loadedStamp, (Stamp{40, {{0, 0}, {10, 0}}}));
    }
}

TEST_F(PaletteTest, WithNoStampReadNothingCanBePlaced) {
    // An unreadable stamp first in the folder, with no stamp loaded before:
    // the palette must not offer its design-time labels, nor "add" or "edit".
    start();
    std::filesystem::create_directories(stampFolder(programDir()));
    std::ofstream(stampFile("broken"), std::ios::binary) << std::string(10, '\1');
    // The rounds share one palette and their order matters: FormShow comes first, and the typed
    // names then meet a palette that has already failed to load a stamp.
    const struct {
        const char* name;
        std::function<void()> choose;
    } cases[] = {
        {"shown with the broken stamp first", [&] { palette().FormShow(); }},
        {"the broken stamp typed again", [&] { typeStamp("broken"); }},
        {"a missing stamp typed", [&] { typeStamp("missing"); }},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        c.choose();
        EXPECT_EQ(dialogs.kinds(), QStringList{"error"}) << c.name;
        EXPECT_EQ(labels(), "0 / 0 ly / ") << c.name;
        EXPECT_FALSE(palette().hasStamp()) << c.name;
        EXPECT_FALSE(palette().bbAdd->isEnabled()) << c.name;
        EXPECT_FALSE(palette().bbEdit->isEnabled()) << c.name;
        // Even a button pressed down by other means places nothing.
        palette().bbAdd->setChecked(true);
        // setChecked works on a disabled button where click() would do nothing, so the tool has to
        // depend on a loaded stamp as well as on the button.
        EXPECT_FALSE((program->main->Map->tools().active().id() == ChartToolId::StampPlacement)) << c.name;
        clickChart(400, 300);
        palette().addStampToStars(100, 100);
        EXPECT_EQ(map().starCount(), 0) << c.name;
        EXPECT_FALSE(map().mapModified) << c.name;
        EXPECT_FALSE(main().actUndo->isEnabled()) << c.name;
        EXPECT_EQ(main().statusMessage->text(), "") << c.name;
        // Raised again so that the next round's setChecked(true) is a change; Qt emits no toggled
        // signal when the state stays the same.
        palette().bbAdd->setChecked(false);
    }

    // A readable stamp chosen afterwards works at once.
    putStamp("good", {40, {{0, 0}, {10, 0}}});
    palette().getStamps();
    typeStamp("good");
    EXPECT_EQ(labels(), "2 / 40 ly / good");
    EXPECT_TRUE(palette().bbAdd->isEnabled());
    EXPECT_TRUE(palette().bbEdit->isEnabled());
}

TEST_F(PaletteTest, AStampSavedWhileNoneIsLoadedIsLoaded) {
    start();
    std::filesystem::create_directories(stampFolder(programDir()));
    std::ofstream(stampFile("broken"), std::ios::binary) << std::string(10, '\1');
    palette().FormShow();
    ASSERT_FALSE(palette().hasStamp());
    putStamp("fresh", {30, {{1, 2}}});
    palette().stampSaved("fresh");
    EXPECT_EQ(labels(), "1 / 30 ly / fresh");
    EXPECT_TRUE(palette().bbAdd->isEnabled());

    // With a stamp loaded, saving another one leaves it loaded.
    putStamp("other", {50, {}});
    palette().stampSaved("other");
    // Had the palette switched, the labels would read "0 / 50 ly / other".
    EXPECT_EQ(labels(), "1 / 30 ly / fresh");
}

TEST_F(PaletteTest, AClickPlacesTheStampAsOneUndoStep) {
    start();
    putStamp("pair", {20, {{0, 0}, {10, 0}}});
    palette().FormShow();
    palette().bbAdd->click();
    ASSERT_TRUE((program->main->Map->tools().active().id() == ChartToolId::StampPlacement));

    const auto [x, y] = lyAt(400, 300);
    clickChart(400, 300);
    ASSERT_EQ(map().starCount(), 2);
    // Stamp positions are offsets from the clicked ly point, so {10, 0} lands 10 ly further along
    // x with y unchanged.
    EXPECT_EQ(map().stars[1].x, x + 10);
    EXPECT_EQ(map().stars[1].y, y);
    EXPECT_TRUE(map().mapModified);
    EXPECT_FALSE(palette().bbAdd->isChecked()) << "without stay down one click places once";
    EXPECT_EQ(main().actUndo->text(), "&Undo place stamp");
    EXPECT_EQ(main().statusMessage->text(), "Stamp: 2 stars placed");

    // The same spot again adds nothing, and is a step all the same.
    palette().cbStayDown->setChecked(true);
    palette().bbAdd->click();
    clickChart(400, 300);
    clickChart(400, 300);
    EXPECT_EQ(map().starCount(), 2);
    EXPECT_TRUE(palette().bbAdd->isChecked()) << "stay down";
    EXPECT_EQ(main().statusMessage->text(),
              "Stamp: 0 stars placed, 2 left out (2 on taken positions)");
    // Three steps are on the history: the placing and two clicks that added nothing. The first two
    // undos take back the empty ones and leave both stars; the third removes the stars and the
    // modified mark.
    program->history.undo();
    program->history.undo();
    EXPECT_EQ(map().starCount(), 2);
    program->history.undo();
    EXPECT_EQ(map().starCount(), 0);
    EXPECT_FALSE(map().mapModified);
    program->history.redo();
    EXPECT_EQ(map().starCount(), 2);
}

TEST_F(PaletteTest, ThePreviewFollowsTheMouseWhileAddIsDown) {
    start();
    putStamp("pair", {20, {{0, 0}, {100, 0}}});
    palette().FormShow();
    MapChart& chart = *main().Map;
    chart.resize(800, 600);
    // grab() paints the widget without a visible window. The layout is read only after a paint,
    // here once with add up and once with it down.
    chart.grab();
    EXPECT_TRUE(chart.layout().stampStars.empty());
    palette().bbAdd->click();
    chart.input().MapMouseMove({}, false, 200, 150);
    chart.grab();
    ASSERT_EQ(chart.layout().stampStars.size(), 2u);
    // Centred on the ly point under the mouse, as far as px and ly round alike.
    const Viewport vp = chart.input().viewport();
    EXPECT_EQ(chart.layout().stampStars[0], (ChartPoint{vp.LyToPx(vp.PxToLy(200, false), false),
                                                        vp.LyToPx(vp.PxToLy(150, true), true)}));
    // The second star is 100 ly further along x; how many px that makes depends on the zoom, so
    // only the side is checked.
    EXPECT_GT(chart.layout().stampStars[1].x, 200);
}

TEST_F(PaletteTest, EditOpensTheChosenStampInTheEditor) {
    start();
    putStamp("pair", {20, {{0, 0}, {10, 0}}});
    palette().FormShow();
    Stamp seen;
    // Queued before the click, because the click opens the dialog and the script has to be waiting
    // for it. The stamp is copied out while the dialog is open, and Rejected ends it without
    // accepting an edit.
    dialogs.modals.push_back([&](QDialog& d) {
        seen = static_cast<TeditStamp&>(d).editedStamp;
        return QDialog::Rejected;
    });
    palette().bbEdit->click();
    EXPECT_EQ(seen, (Stamp{20, {{0, 0}, {10, 0}}}));
    EXPECT_EQ(program->editStamp->inName->text(), "pair");
}

} // namespace

// The pick uses up the click, but the release still raises the add button unless stay down holds
// it. So the second click finds the stamp tool only in the round with stay down, and there it adds
// the two stars of pair.
TEST_F(PaletteTest, PickPositionTakesTheClickBeforeTheStamp) {
    startWithTwoStars();
    for (const bool stayDown : {false, true}) {
        palette().cbStayDown->setChecked(stayDown);
        palette().bbAdd->setChecked(true);
        EXPECT_EQ(active(), ChartToolId::StampPlacement);
        EXPECT_FALSE(main().Map->input().crossCursor());
        view().sbPickPosClick();
        EXPECT_EQ(active(), ChartToolId::PickPosition);
        EXPECT_TRUE(main().Map->input().crossCursor());

        const int stars = map().starCount();
        const auto [x, y] = lyAt(400, 300);
        clickChart(400, 300);
        EXPECT_EQ(map().starCount(), stars) << "no stamp placed";
        EXPECT_EQ(view().inXPos->text(), QString::number(x));
        EXPECT_EQ(view().inYPos->text(), QString::number(y));
        EXPECT_FALSE(view().sbPickPos->isChecked()) << "one pick per press";
        EXPECT_EQ(palette().bbAdd->isChecked(), stayDown) << "any release puts add up";
        EXPECT_EQ(active(), stayDown ? ChartToolId::StampPlacement : ChartToolId::Plain);

        clickChart(100, 100);
        EXPECT_EQ(map().starCount(), stars + (stayDown ? 2 : 0)) << stayDown;
        palette().bbAdd->setChecked(false);
    }
}

TEST_F(PaletteTest, TheReplacementTakesTheClickBeforeEveryOtherTool) {
    startWithTwoStars();
    // Star 1 is B at (4000, 4000). It is hidden while it waits for its new place, and the click
    // moves it there, so the count stays 2.
    program->replace->addToReplace(1);
    program->replace->showReplace();
    EXPECT_EQ(active(), ChartToolId::Replacement);
    EXPECT_TRUE(main().Map->input().crossCursor());
    palette().cbStayDown->setChecked(true);
    palette().bbAdd->setChecked(true);
    // Both other tools are turned on after the replacement and still do not take over, so
    // precedence decides here and not the latest press.
    view().sbPickPosClick();
    EXPECT_EQ(active(), ChartToolId::Replacement) << "the stamp and pick position wait";
    EXPECT_TRUE(main().Map->tools().hidesStar(1));

    const auto [x, y] = lyAt(400, 300);
    clickChart(400, 300);
    EXPECT_EQ(map().starCount(), 2) << "no stamp placed";
    EXPECT_EQ(map().stars[1].x, x);
    EXPECT_EQ(map().stars[1].y, y);
    EXPECT_FALSE(main().Map->tools().hidesStar(1));
    EXPECT_FALSE(view().sbPickPos->isChecked()) << "the release after the list ended";
    EXPECT_TRUE(palette().bbAdd->isChecked());
    // The list held one star, so one click ends it; the stamp gets its turn because stay down kept
    // add pressed.
    EXPECT_EQ(active(), ChartToolId::StampPlacement);
}
