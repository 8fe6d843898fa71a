/*
 * Pins down the arithmetic of the chart view with tables of inputs and expected results: light
 * years to pixels and back, grid spacing and star radius. Two further tests follow state from call
 * to call, one stepping a StarMap's zoom and one driving ZoomKeys through key presses, ticks and
 * takes.
 */
#include "chart/Viewport.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

// The chart of the examples: 815 x 650 px, maxSize 3000, view at (2500, 2500).
Viewport chart(std::int32_t zoom = 1, std::int32_t maxSize = 3000) {
    return Viewport{815, 650, 2500, 2500, zoom, maxSize};
}

struct TransformCase {
    std::int32_t zoom;
    std::int32_t maxSize;
    bool toPx;
    bool isY;
    std::int64_t value;
    std::int64_t expected;
};

} // namespace

TEST(Viewport, Transforms) {
    // The scale is 650 * zoom / (maxSize + 500) px per ly, so 1500 ly at zoom 1 make 278.57,
    // rounded to 279: x gives 407 + 279 = 686 and y, which grows upwards, 325 - 279 = 46. The
    // directions are not exact inverses: 2500 goes to pixel 407, but 407 comes back as 2497, as
    // the way back measures from 407.5.
    const TransformCase cases[] = {
        {1, 3000, true, false, 2500, 407},
        {1, 3000, true, false, 4000, 686},
        {1, 3000, true, true, 4000, 46},
        {1, 3000, true, true, 1000, 604},
        {1, 3000, false, false, 0, 306},
        {1, 3000, false, false, 815, 4694},
        {1, 3000, false, true, 0, 4250},
        {1, 3000, false, true, 650, 750},
        {1, 3000, true, false, 2501, 407},
        {1, 3000, false, false, 407, 2497},
        {10, 3000, true, false, 2600, 593},
        {10, 3000, false, false, 0, 2281},
        // Halves go to the even neighbour: 0.5, 1.5 and 2.5 px.
        {1, 800, true, false, 2501, 407},
        {1, 800, true, false, 2503, 409},
        {1, 800, true, false, 2505, 409},
        // The products leave 32 bits: 650 * 3304 * 1000 > 2^31.
        {1000, 3000, true, false, 2500 + 3304, 614007},
        {1000, 3000, true, false, 2500 + 20000, 3714693},
    };
    for (const TransformCase& c : cases) {
        const Viewport vp = chart(c.zoom, c.maxSize);
        const std::int64_t got = c.toPx ? vp.LyToPx(c.value, c.isY) : vp.PxToLy(c.value, c.isY);
        EXPECT_EQ(got, c.expected) << (c.toPx ? "LyToPx(" : "PxToLy(") << c.value << ", " << c.isY
                                   << ") at zoom " << c.zoom << ", maxSize " << c.maxSize;
    }
}

TEST(Viewport, AutoGridSpacing) {
    struct Case {
        std::int32_t sizeX, zoom, step;
    };
    // The step fits at least twice into sizeX / zoom: 3000 / 4 = 750 holds 250 three times but 500
    // only once. A size of 0 still gives 10.
    const Case cases[] = {
        {3000, 1, 1000},  {3000, 4, 250}, {3000, 1000, 10}, {30000, 1, 10000},
        {30000, 3, 5000}, {99, 2, 25}, // 49.5 rounds to 50, which holds two steps of 25
        {0, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(autoGridStep(c.sizeX, c.zoom), c.step) << c.sizeX << " at zoom " << c.zoom;
    EXPECT_EQ(gridStep(kAutoGrid, 3000, 4), 250);
    EXPECT_EQ(gridStep(500, 3000, 4), 500);
}

TEST(Viewport, StarRadiusByZoom) {
    // The radius is a tenth of the zoom, halves going to the even neighbour: 1.5 and 2.5 both give
    // 2.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 0},  {4, 0},  {5, 0},     {15, 2},
                                                           {25, 2}, {26, 3}, {1000, 100}};
    for (const auto& [zoom, radius] : cases)
        EXPECT_EQ(starRadius(zoom), radius) << "zoom " << zoom;
}

TEST(Viewport, ZoomStepsStayInsideTheLimits) {
    // A fresh map starts at the lower limit; the return value tells whether the zoom changed.
    StarMap map;
    EXPECT_FALSE(zoomOut(map));
    EXPECT_EQ(map.zoom, 1);
    EXPECT_TRUE(zoomIn(map));
    EXPECT_EQ(map.zoom, 2);
    map.zoom = 1000;
    EXPECT_FALSE(zoomIn(map));
    EXPECT_EQ(map.zoom, 1000);
    EXPECT_TRUE(zoomOut(map));
    EXPECT_EQ(map.zoom, 999);
}

TEST(Viewport, TypedZoomWaitsForTheKeypadAndThenForEachTick) {
    ZoomKeys keys;
    EXPECT_FALSE(keys.takeTyped()) << "no timer yet";
    EXPECT_TRUE(keys.keypadPressed()) << "the first keypad key starts the timer";
    EXPECT_FALSE(keys.keypadPressed()) << "it is started only once";
    EXPECT_TRUE(keys.timerOn());
    EXPECT_FALSE(keys.takeTyped()) << "no tick yet";
    // Two ticks in a row still allow just one typed zoom, because ticks do not add up.
    keys.tick();
    keys.tick();
    EXPECT_TRUE(keys.takeTyped());
    EXPECT_FALSE(keys.takeTyped()) << "one typed zoom per tick";
    keys.tick();
    EXPECT_TRUE(keys.takeTyped());
}
