/*
 * Checks how ChartInput turns mouse presses, moves and releases into clicks, selection bands,
 * distance measuring, panning, zooming and actions of the modes that claim the left button. The
 * input object works on one StarMap and one FakeModes: view and selection changes show in the map,
 * while clicks, placed stars, picks and stamps are recorded by the fake. A press leaves state that
 * later moves and the release depend on, so gestures are sent in that order, and some tests run
 * several on the same object.
 */
#include "chart/ChartInput.h"

#include "ChartTestSupport.h"

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

namespace {

// Buttons held during a move, in the order left, right, middle. Presses and releases name a single
// MouseButton instead.
const MouseButtons kNone{};
const MouseButtons kLeft{true, false, false};
const MouseButtons kRight{false, true, false};
const MouseButtons kMiddle{false, false, true};

class ChartInputTest : public ::testing::Test {
protected:
    StarMap map = mapOf({});
    FakeModes modes;
    ChartInput input{map, modes};
    int selectionSignals = 0;

    void SetUp() override {
        // The expected map positions depend on this size: at the start view, pixel (0, 650) is x
        // 306, y 750.
        input.setChartSize(815, 650);
        map.onSelectionChanged = [this] { ++selectionSignals; };
    }

    // Stars standing at these chart pixels, as a layout left them.
    void starsAt(const std::vector<std::pair<std::int32_t, std::int32_t>>& pixels) {
        // Both lists are emptied together because visibleStars holds indexes into stars.
        map.stars.clear();
        map.visibleStars.clear();
        for (const auto& [x, y] : pixels) {
            TStars s;
            s.screenX = x;
            s.screenY = y;
            // The count is taken before the star is appended, so it equals the index the star is
            // about to get.
            map.visibleStars.push_back(map.starCount());
            map.stars.push_back(s);
        }
    }

    // A whole left-button gesture. With equal start and end points no move is sent, which makes it
    // a click in place.
    void leftDrag(bool ctrl, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        input.MapMouseDown(MouseButton::Left, ctrl, false, x1, y1);
        if (x1 != x2 || y1 != y2)
            input.MapMouseMove(kLeft, ctrl, x2, y2);
        input.MapMouseUp(MouseButton::Left, ctrl, x2, y2);
    }
};

} // namespace

TEST_F(ChartInputTest, AReleaseCloserThan15PxIsAClick) {
    struct Case {
        std::int32_t dx, dy;
        bool click;
    };
    // The distance is judged in whole pixels, rounded: (10, 10) is 14.14, taken as 14 and a click,
    // while (11, 10) is 14.87, taken as 15 and a drag. (-9, 12) is exactly 15.
    const Case cases[] = {{0, 0, true},   {14, 0, true},   {0, -14, true}, {10, 10, true},
                          {15, 0, false}, {11, 10, false}, {-9, 12, false}};
    for (const Case& c : cases) {
        modes.clicks.clear();
        leftDrag(false, 100, 100, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(modes.clicks.size(), c.click ? 1u : 0u) << c.dx << ", " << c.dy;
        if (c.click) {
            EXPECT_EQ(modes.clicks[0], std::make_pair(100 + c.dx, 100 + c.dy));
        }
    }
}

TEST_F(ChartInputTest, CtrlBandSelectsInEitherDirectionWithTheEdges) {
    // The first two stars stand on corners of the band and the third inside it; the other four
    // each miss one edge by a single pixel.
    starsAt({{50, 100}, {100, 300}, {75, 200}, {49, 200}, {101, 200}, {75, 99}, {75, 301}});
    TStars waiting; // not in visibleStars: a star waiting for replacement
    waiting.screenX = 75;
    waiting.screenY = 150;
    map.stars.push_back(waiting);

    // Dragged right to left, so the start x is the larger one; the band has to order its ends
    // before comparing. The waiting star at (75, 150) lies inside but stays unselected.
    leftDrag(true, 100, 100, 50, 300);
    EXPECT_EQ(map.selection(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(modes.clicks.empty()) << "a Ctrl release never picks a star";

    // A band of no size still holds the star exactly under it, and its result replaces the earlier
    // selection of three.
    leftDrag(true, 75, 200, 75, 200);
    EXPECT_EQ(map.selection(), (std::vector<std::int32_t>{2})) << "a Ctrl click";

    input.escapePressed();
    EXPECT_TRUE(map.selection().empty());
}

TEST_F(ChartInputTest, PlainDragMeasuresAndLeavesTheSelectionEmpty) {
    starsAt({{120, 120}});
    map.setSelection({0});
    input.MapMouseDown(MouseButton::Left, false, false, 100, 100);
    EXPECT_TRUE(map.selection().empty()) << "a plain press empties the selection";
    const ChartResponse moved = input.MapMouseMove(kLeft, false, 200, 100);
    EXPECT_TRUE(moved.repaint);
    EXPECT_TRUE(input.bandDragging());
    const Band& band = input.band();
    EXPECT_TRUE(band.visible);
    EXPECT_FALSE(band.selecting);
    EXPECT_EQ(std::make_pair(band.startX, band.startY), std::make_pair(100, 100));
    // 100 px at zoom 1 are 538 ly: PxToLy(100) = 753, PxToLy(200) = 1292.
    EXPECT_EQ(band.distanceLy, 539);

    // The release is 100 px from the press, so it only takes the band down and picks no star.
    input.MapMouseUp(MouseButton::Left, false, 200, 100);
    EXPECT_FALSE(input.bandDragging());
    EXPECT_FALSE(input.band().visible);
    EXPECT_TRUE(map.selection().empty());
    EXPECT_TRUE(modes.clicks.empty());
}

TEST_F(ChartInputTest, RightDragPansAgainstTheMouse) {
    input.MapMouseDown(MouseButton::Right, false, false, 400, 300);
    const ChartResponse moved = input.MapMouseMove(kRight, false, 500, 300);
    EXPECT_TRUE(moved.repaint);
    // 100 px are 100 * 3500 / 650 = 538.46 ly at zoom 1. Dragging right moves the view centre left
    // by that much, here rounded to 538.
    EXPECT_EQ(map.viewX, 2500 - 538);
    EXPECT_EQ(map.viewY, 2500);
    // The map point under the mouse stays under it, to a pixel's rounding.
    input.MapMouseMove(kRight, false, 500, 400);
    EXPECT_EQ(map.viewX, 2500 - 538);
    // Map y grows upward while pixels grow downward, so dragging down raises viewY.
    EXPECT_EQ(map.viewY, 2500 + 539);
    EXPECT_FALSE(input.bandDragging());
}

TEST_F(ChartInputTest, MiddleDragZoomsPerSevenPixels) {
    input.MapMouseDown(MouseButton::Middle, false, false, 0, 100);
    EXPECT_FALSE(input.MapMouseMove(kMiddle, false, 0, 94).repaint);
    EXPECT_EQ(map.zoom, 1) << "6 px up";
    EXPECT_TRUE(input.MapMouseMove(kMiddle, false, 0, 93).repaint);
    EXPECT_EQ(map.zoom, 2) << "7 px up";
    // The step to zoom 2 moved the reference point to y 93. From there 99 is only 6 px down, and
    // 100 makes the full 7.
    EXPECT_FALSE(input.MapMouseMove(kMiddle, false, 0, 99).repaint);
    EXPECT_TRUE(input.MapMouseMove(kMiddle, false, 0, 100).repaint);
    EXPECT_EQ(map.zoom, 1) << "7 px down from the last step";
    EXPECT_FALSE(input.MapMouseMove(kMiddle, false, 0, 120).repaint) << "already at zoom 1";
}

TEST_F(ChartInputTest, DoubleClickRecentres) {
    // The third argument marks a double click. The view centre becomes the map point under pixel
    // (0, 0), the top left corner.
    const ChartResponse r = input.MapMouseDown(MouseButton::Left, false, true, 0, 0);
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(map.viewX, 306);
    EXPECT_EQ(map.viewY, 4250);
}

TEST_F(ChartInputTest, MouseMoveWritesThePositionAndTheCursor) {
    ChartResponse r = input.MapMouseMove(kNone, false, 0, 650);
    EXPECT_EQ(r.mouseText, "x: 306 -- y: 750");
    EXPECT_FALSE(r.crossCursor);
    EXPECT_FALSE(r.repaint) << "a plain move only writes the status bar";
    modes.replacing = true;
    EXPECT_TRUE(input.MapMouseMove(kNone, false, 0, 0).crossCursor);
    modes.replacing = false;
    modes.picking = true;
    EXPECT_TRUE(input.MapMouseMove(kNone, false, 0, 0).crossCursor);
}

TEST_F(ChartInputTest, ModesTakeTheLeftPressInTheirOrder) {
    // With all three modes on, one press may serve only the first: replacement, then picking, then
    // the stamp. The steps below switch them off in that order.
    modes.replacing = modes.picking = modes.stampDown = true;
    input.MapMouseDown(MouseButton::Left, false, false, 0, 0);
    EXPECT_EQ(modes.placed.size(), 1u);
    EXPECT_TRUE(modes.picked.empty());
    EXPECT_TRUE(modes.stamped.empty());

    modes.spotFree = false;
    EXPECT_FALSE(input.MapMouseDown(MouseButton::Left, false, false, 0, 0).repaint)
        << "a taken spot leaves the waiting star";

    modes.replacing = false;
    input.MapMouseDown(MouseButton::Left, false, false, 0, 650);
    EXPECT_EQ(modes.picked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{306, 750}}));
    EXPECT_FALSE(input.MapMouseMove(kLeft, false, 50, 650).repaint) << "no band while picking";
    input.MapMouseUp(MouseButton::Left, false, 0, 650);
    EXPECT_EQ(modes.pickUps, 1);
    EXPECT_TRUE(modes.clicks.empty()) << "one pick per press of the button, nothing else";
    EXPECT_FALSE(modes.stampDown) << "the release also put the stamp's add button up";

    // The release ended the pick and put the add button up, so setting the button again lets this
    // press reach the stamp.
    modes.stampDown = true;
    input.MapMouseDown(MouseButton::Left, false, false, 0, 650);
    EXPECT_EQ(modes.stamped, (std::vector<std::pair<std::int32_t, std::int32_t>>{{306, 750}}));
}

TEST_F(ChartInputTest, StampAddButtonPopsUpAtAnyReleaseUnlessStayDown) {
    modes.stampDown = true;
    const ChartResponse preview = input.MapMouseMove(kNone, false, 0, 650);
    EXPECT_TRUE(preview.repaint) << "the preview follows the mouse";
    EXPECT_EQ(input.stampMouse().x, 306);
    EXPECT_EQ(input.stampMouse().y, 750);

    // Stay-down keeps the button through the first release, so stampUps counts only the second
    // one.
    modes.stayDown = true;
    input.MapMouseDown(MouseButton::Right, false, false, 0, 0);
    input.MapMouseUp(MouseButton::Right, false, 0, 0);
    EXPECT_TRUE(modes.stampDown);
    modes.stayDown = false;
    input.MapMouseDown(MouseButton::Right, false, false, 0, 0);
    input.MapMouseUp(MouseButton::Right, false, 0, 0);
    EXPECT_FALSE(modes.stampDown) << "a right click puts the add button up";
    EXPECT_EQ(modes.stampUps, 1);
}

TEST_F(ChartInputTest, EverySelectionChangeIsSignalled) {
    starsAt({{10, 10}});
    leftDrag(true, 0, 0, 20, 20);
    EXPECT_EQ(map.selection().size(), 1u);
    // The drag has already signalled, so the count is compared with its value here and not with
    // zero.
    const int before = selectionSignals;
    input.escapePressed();
    EXPECT_GT(selectionSignals, before);
    EXPECT_TRUE(map.selection().empty());
}

TEST_F(ChartInputTest, AReleaseEndsAPickThatWaitsUnderTheReplacementAndIsNoClick) {
    // The press goes to the replacement and the pick gets no position, yet the release still ends
    // the pick. That release must not also count as a click, though it is 0 px from the press.
    modes.picking = true;
    modes.replacing = true;
    leftDrag(false, 100, 100, 100, 100);
    EXPECT_EQ(modes.placed.size(), 1u);
    EXPECT_TRUE(modes.picked.empty());
    EXPECT_EQ(modes.pickUps, 1);
    EXPECT_FALSE(modes.picking);
    EXPECT_TRUE(modes.clicks.empty()) << "the release ended the pick and did nothing else";
    EXPECT_TRUE(modes.replacing);
}
