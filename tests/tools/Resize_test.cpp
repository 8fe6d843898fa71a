/*
 * Checks the resize arithmetic on plain maps, with no window involved. A bar position becomes a
 * factor, the factor becomes the percent and size labels, and the same factors then move stars
 * about the lower left corner of the stored extent. The result of a resize is the list of stars
 * that landed on an earlier star, or a ResizeRefused that leaves the map as it was. Results that
 * fall halfway go to the even neighbour throughout.
 */
#include "support/MapMaking.h"
#include "tools/Resize.h"

#include <gtest/gtest.h>

namespace starloom::test {
namespace {

TEST(ResizeLabels, FactorAndNewSizeFollowThePosition) {
    struct Case {
        int position;
        std::int32_t size;
        std::int64_t percent, newSize;
    };
    // Each position is worth 5 %, so 20 is full size. The odd sizes pin the rounding: 1001 * 0.5 =
    // 500.5 gives 500, 1003 * 0.5 = 501.5 gives 502, and 1001 * 1.5 = 1501.5 gives 1502.
    for (const Case& c :
         {Case{1, 3000, 5, 150}, Case{20, 3000, 100, 3000}, Case{100, 3000, 500, 15000},
          Case{10, 1001, 50, 500}, Case{10, 1003, 50, 502}, Case{30, 1001, 150, 1502}}) {
        const double factor = factorOfPosition(c.position);
        EXPECT_EQ(factorPercent(factor), c.percent) << c.position;
        EXPECT_EQ(scaledSize(c.size, factor), c.newSize) << c.position << " " << c.size;
    }
}

TEST(Resize, MovesAboutTheLowerLeftCornerRoundingHalfToEven) {
    struct Case {
        double fx, fy;
        std::vector<At> before;
        std::vector<std::pair<int, int>> after;
    };
    // In the last case the offsets 30 and 50 shrink to 1.5 and 2.5, and both round to 2.
    const std::vector<Case> cases = {
        // minX 0: 5 * 0.5 = 2.5 -> 2, 7 * 0.5 = 3.5 -> 4.
        {0.5, 1.0, {{0, 0}, {5, 10}, {7, 20}}, {{0, 0}, {2, 10}, {4, 20}}},
        // The corner (minX, minY) = (1000, 2000) stays put.
        {2.0, 3.0, {{1000, 2000}, {1010, 2001}}, {{1000, 2000}, {1020, 2003}}},
        {1.0, 1.0, {{1000, 2000}, {1010, 2001}}, {{1000, 2000}, {1010, 2001}}},
        {0.05, 0.05, {{100, 100}, {130, 150}}, {{100, 100}, {102, 102}}},
    };
    for (const Case& c : cases) {
        StarMap map = mapOf(c.before);
        EXPECT_TRUE(resizeMap(map, c.fx, c.fy).empty());
        EXPECT_EQ(positionsOf(map), c.after);
    }
}

TEST(Resize, OnlyTheHigherIndexOfTwoMeetingStarsIsListed) {
    // At 50 %: 1001 -> 1000.5 -> 1000 meets star 1; 1003 -> 1002 and 1005 -> 1002.5 -> 1002
    // meet; the last star stands on the first from the start.
    StarMap map = mapOf({{1000, 1000}, {1001, 1000}, {1003, 1000}, {1005, 1000}, {1000, 1000}});
    // The y factor is 1, so only x can bring stars together. Of each group the lowest index keeps
    // its place and stays off the list, here stars 0 and 2.
    const std::vector<std::int32_t> listed = resizeMap(map, 0.5, 1.0);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(positionsOf(map),
              (std::vector<std::pair<int, int>>{
                  {1000, 1000}, {1000, 1000}, {1002, 1000}, {1002, 1000}, {1000, 1000}}));
}

TEST(Resize, RecomputesTheExtentAndScalesTheView) {
    StarMap map = mapOf({{1000, 1000}, {2000, 3000}});
    map.viewX = 1500;
    map.viewY = 1100;
    ResizePlan plan = planResize(map, 2.0, 0.5);
    // The plan scales the view about the same corner as the stars: 1000 + 500 * 2 = 2000 and 1000
    // + 100 * 0.5 = 1050.
    EXPECT_EQ(plan.viewX, 2000);
    EXPECT_EQ(plan.viewY, 1050);
    applyResize(map, plan);
    EXPECT_EQ(map.extent.maxX, 3000);
    EXPECT_EQ(map.extent.maxY, 2000);
    // The fresh extent centres the view.
    EXPECT_EQ(map.viewX, 2000);
    // Only y tells the two values apart: the plan held 1050, while the middle of 1000 to 2000 is
    // 1500. For x both come to 2000.
    EXPECT_EQ(map.viewY, 1500);
}

TEST(Resize, AnEmptyMapOnlyScalesTheViewAndKeepsItsExtent) {
    StarMap map;
    map.setStartValues();
    map.viewX = 2000;
    map.viewY = 1500;
    EXPECT_TRUE(resizeMap(map, 2.0, 0.5).empty());
    EXPECT_EQ(map.extent, Extent{});
    // With no stars the stored corner (1000, 1000) is still the fixed point: 1000 + 1000 * 2 =
    // 3000, and for y 1000 + 500 * 0.5 = 1250.
    EXPECT_EQ(map.viewX, 3000);
    EXPECT_EQ(map.viewY, 1250);
}

TEST(Resize, ACoordinateThatWouldNotFitRefusesTheWholeScaling) {
    struct Case {
        std::vector<At> stars;
        bool freshExtent;
        double fx, fy;
        std::string named; // in the message
    };
    // Coordinates are unsigned 16-bit, so a result must lie in 0 to 65535. Messages count stars
    // from 1. The stale case uses the default minX of 1000: 1000 + (500 - 1000) * 3 = -500.
    const std::vector<Case> cases = {
        {{{0, 0}, {20000, 100}, {40000, 200}}, true, 2.0, 1.0, "Star 3 (S3) would get x 80000"},
        {{{0, 0}, {100, 30000}}, true, 1.0, 2.5, "Star 2 (S2) would get y 75000"},
        // A stale extent: the star left of the stored minX lands below 0.
        {{{500, 1000}, {1500, 1500}}, false, 3.0, 1.0, "Star 1 (S1) would get x -500"},
    };
    for (const Case& c : cases) {
        StarMap map = mapOf(c.stars, c.freshExtent);
        if (!c.freshExtent)
            map.extent = Extent{};
        // A view and a flag with known values show whether anything was written before the
        // refusal.
        map.viewX = 1234;
        map.mapModified = false;
        const auto before = positionsOf(map);
        const Extent extent = map.extent;
        try {
            resizeMap(map, c.fx, c.fy);
            ADD_FAILURE() << "not refused: " << c.named;
        } catch (const ResizeRefused& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
        }
        EXPECT_EQ(positionsOf(map), before);
        EXPECT_EQ(map.extent, extent);
        EXPECT_EQ(map.viewX, 1234);
        EXPECT_FALSE(map.mapModified);
    }
}

TEST(Resize, FastCheckListsWhatTheScanLists) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        for (double factor : {0.05, 0.25, 0.5, 1.5}) {
            StarMap fast = randomMap(3000, 2000, seed);
            // Copied before the first resize, so both ways start from the same stars.
            StarMap slow = fast;
            const auto a = resizeMap(fast, factor, factor * 0.8);
            const auto b = resizeMapByScan(slow, factor, factor * 0.8);
            EXPECT_EQ(a, b) << seed << " " << factor;
            EXPECT_EQ(positionsOf(fast), positionsOf(slow));
            EXPECT_EQ(fast.extent, slow.extent);
        }
    }
}

} // namespace
} // namespace starloom::test
