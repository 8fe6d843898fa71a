/*
 * Lays out a three-star map on a 384 by 290 mini-map, first for the start view and then at zoom
 * 100 with a current star, refilling the same layout object.
 */
#include "chart/MiniMapLayout.h"

#include "ChartTestSupport.h"

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

TEST(MiniMap, CentreClickAndFrameOfTheStartView) {
    StarMap map = mapOf({star(2500, 2500), star(1000, 4000), star(30000, 2500)});
    const Viewport mini = miniViewport(map, 384, 290);
    EXPECT_EQ(mini.PxToLy(192, false), map.extent.centerX);
    EXPECT_EQ(mini.PxToLy(145, true), map.extent.centerY);

    MiniMapLayout layout;
    layoutMiniMap(layout, map, mini, Viewport::of(map, 815, 650));
    // The frame is 290 * 815 / 650 = 363.6 px wide, so about 182 px on either side of 192 give 10
    // and 374.
    EXPECT_EQ(layout.left, 10);
    EXPECT_EQ(layout.top, 0);
    EXPECT_EQ(layout.right, 374);
    EXPECT_EQ(layout.bottom, 290);
    EXPECT_EQ(layout.vx, 192);
    EXPECT_EQ(layout.vy, 145);
    EXPECT_EQ(layout.miniPos[0], (MiniMapLayout::Point{192, 145}));
    EXPECT_EQ(layout.miniPos[1], (MiniMapLayout::Point{68, 21}));
    // Star 2 lies 27500 ly right of the centre, off the mini-map, so its index is left out.
    EXPECT_EQ(layout.miniVisible, (std::vector<std::int32_t>{0, 1}));
    EXPECT_FALSE(layout.hasCurrent);

    map.currentStar = 1;
    map.zoom = 100;
    layoutMiniMap(layout, map, mini, Viewport::of(map, 815, 650));
    EXPECT_TRUE(layout.hasCurrent);
    EXPECT_EQ(layout.current, (ChartPoint{68, 21}));
    // At high zoom the frame shrinks around the view centre.
    EXPECT_EQ(layout.left, 190);
    EXPECT_EQ(layout.right, 194);
    EXPECT_EQ(layout.top, 144);
    EXPECT_EQ(layout.bottom, 146);
}
