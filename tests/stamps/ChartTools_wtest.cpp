/*
 * Checks which tool gets a chart click when several are turned on at once. The replacement comes
 * first, then pick position, then stamp placement, and the plain tool is left when none of them is
 * on. Each test turns tools on through their windows, sends a press and a release to the chart
 * input, and reads the effect from the map, the buttons and the active tool.
 */
#include "chart/MapChart.h"
#include "map/MapFile.h"
#include "planets/uPlanetView.h"
#include "stamps/uReplace.h"
#include "stamps/uStamp.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

// The chart tools of the stamp palette, the planet view and the replacement
// window on one chart, as the user turns them on.
class ChartToolsTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        // Two stars far apart give the tests a known count, and the stamp also holds two, so one
        // placement raises the count by 2. The stamp is saved before FormShow so that the palette
        // can find it.
        writeMapFile(dir.file("two.map"), "Two", {star(1000, 1000, 1, "A"), star(4000, 4000, 2, "B")});
        ASSERT_TRUE(main().loadMap(qpath(dir.file("two.map"))));
        saveStamp(program->paths.programDir, "pair", {20, {{0, 0}, {10, 0}}});
        stamp().FormShow();
        view().showStar(0);
    }
    Tstamp& stamp() { return *program->stamp; }
    TplanetView& view() { return *program->planetView; }
    ChartToolId active() { return main().Map->tools().active().id(); }
    // A full click: tools may act on the press or on the release, so both are sent at the same
    // point. The size comes first because the conversion from pixels to map positions depends on
    // it.
    void clickChart(int X, int Y) {
        ChartInput& input = main().Map->input();
        input.setChartSize(800, 600);
        input.MapMouseDown(MouseButton::Left, false, false, X, Y);
        input.MapMouseUp(MouseButton::Left, false, X, Y);
    }
    // Gives the map position under a pixel, using the same chart size as clickChart. It is taken
    // before the click, so the expectation rests on the view the click will see.
    std::pair<int, int> lyAt(int X, int Y) {
        main().Map->input().setChartSize(800, 600);
        const Viewport vp = main().Map->input().viewport();
        return {vp.PxToLy(X, false), vp.PxToLy(Y, true)};
    }
};

} // namespace

TEST_F(ChartToolsTest, PickPositionTakesTheClickBeforeTheStamp) {
    for (const bool stayDown : {false, true}) {
        stamp().cbStayDown->setChecked(stayDown);
        stamp().bbAdd->setChecked(true);
        EXPECT_EQ(active(), ChartToolId::StampPlacement);
        EXPECT_FALSE(main().Map->input().crossCursor());
        view().sbPickPosClick();
        EXPECT_EQ(active(), ChartToolId::PickPosition);
        EXPECT_TRUE(main().Map->input().crossCursor());

        // Counted anew in each pass, because the pass with stayDown adds stars to the same map.
        const int stars = map().starCount();
        const auto [x, y] = lyAt(400, 300);
        clickChart(400, 300);
        EXPECT_EQ(map().starCount(), stars) << "no stamp placed";
        EXPECT_EQ(view().inXPos->text(), QString::number(x));
        EXPECT_EQ(view().inYPos->text(), QString::number(y));
        EXPECT_FALSE(view().sbPickPos->isChecked()) << "one pick per press";
        EXPECT_EQ(stamp().bbAdd->isChecked(), stayDown) << "any release puts add up";
        EXPECT_EQ(active(), stayDown ? ChartToolId::StampPlacement : ChartToolId::Plain);

        // Pick position is used up now, so this click shows what is left: with stayDown the stamp
        // places its two stars, without it nothing is placed.
        clickChart(100, 100);
        EXPECT_EQ(map().starCount(), stars + (stayDown ? 2 : 0)) << stayDown;
        stamp().bbAdd->setChecked(false);
    }
}

TEST_F(ChartToolsTest, TheReplacementTakesTheClickBeforeEveryOtherTool) {
    program->replace->addToReplace(1);
    program->replace->showReplace();
    EXPECT_EQ(active(), ChartToolId::Replacement);
    EXPECT_TRUE(main().Map->input().crossCursor());
    stamp().cbStayDown->setChecked(true);
    stamp().bbAdd->setChecked(true);
    view().sbPickPosClick();
    EXPECT_EQ(active(), ChartToolId::Replacement) << "the stamp and pick position wait";
    EXPECT_TRUE(main().Map->tools().hidesStar(1));

    const auto [x, y] = lyAt(400, 300);
    clickChart(400, 300);
    // The press places the only listed star and so ends the replacement. The release then already
    // reaches the tools that were waiting, which puts the pick button up. The add button stays
    // down because cbStayDown is checked.
    EXPECT_EQ(map().starCount(), 2) << "no stamp placed";
    EXPECT_EQ(map().stars[1].x, x);
    EXPECT_EQ(map().stars[1].y, y);
    EXPECT_FALSE(main().Map->tools().hidesStar(1));
    EXPECT_FALSE(view().sbPickPos->isChecked()) << "the release after the list ended";
    EXPECT_TRUE(stamp().bbAdd->isChecked());
    EXPECT_EQ(active(), ChartToolId::StampPlacement);
}
