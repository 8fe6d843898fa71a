#include "chart/ReachOverlay.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

std::vector<TStars> starsAt(const std::vector<std::pair<int, int>>& places) {
    std::vector<TStars> stars(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(places[i].first);
        stars[i].y = static_cast<std::uint16_t>(places[i].second);
    }
    return stars;
}

} // namespace

TEST(ReachOverlay, ClipsSegmentsToTheBox) {
    const struct {
        double ax, ay, bx, by;
        bool shows;
        double cax, cay, cbx, cby;
    } cases[] = {
        {10, 10, 20, 20, true, 10, 10, 20, 20},    // inside
        {-50, 50, 150, 50, true, 0, 50, 100, 50},  // across
        {50, -1e6, 50, 1e6, true, 50, 0, 50, 100}, // far beyond both edges
        {-10, -10, -5, 200, false, 0, 0, 0, 0},    // left of the box
        {-20, 50, 50, -20, true, 0, 30, 30, 0},    // cuts a corner
        {120, 120, 200, 300, false, 0, 0, 0, 0},   // beyond the corner
    };
    for (const auto& c : cases) {
        double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
        ASSERT_EQ(clipSegment(ax, ay, bx, by, 0, 0, 100, 100), c.shows) << c.ax << "," << c.ay;
        if (!c.shows)
            continue;
        EXPECT_NEAR(ax, c.cax, 1e-9);
        EXPECT_NEAR(ay, c.cay, 1e-9);
        EXPECT_NEAR(bx, c.cbx, 1e-9);
        EXPECT_NEAR(by, c.cby, 1e-9);
    }
}

TEST(ReachOverlay, LinksOnTheChartOnlyAndInItsPixels) {
    // Three stars in a row 100 ly apart, one far off; at zoom 1000 the view
    // shows the middle star and the links out of it run far past the edges.
    const std::vector<TStars> stars =
        starsAt({{1000, 1000}, {1100, 1000}, {1200, 1000}, {9000, 9000}});
    ReachOverlay overlay;
    ReachLayout layout;
    overlay.layOut(layout, stars, Viewport{800, 600, 1100, 1000, 1, 10000});
    EXPECT_TRUE(layout.links.empty()) << "drawn while off";
    overlay.setRange(100);
    for (const std::int32_t zoom : {1, 30, 1000}) {
        SCOPED_TRACE(zoom);
        const Viewport view{800, 600, 1100, 1000, zoom, 10000};
        overlay.layOut(layout, stars, view);
        ASSERT_EQ(layout.links.size(), 2u);
        for (const ReachSegment& s : layout.links) {
            for (const std::int32_t x : {s.x0, s.x1})
                EXPECT_TRUE(x >= -1 && x <= 801) << x;
            for (const std::int32_t y : {s.y0, s.y1})
                EXPECT_TRUE(y >= -1 && y <= 601) << y;
            EXPECT_EQ(s.color, layout.links.front().color) << "one group, one colour";
        }
    }
    // Looking away from the row: no link crosses the chart.
    overlay.layOut(layout, stars, Viewport{800, 600, 9000, 1000, 100, 10000});
    EXPECT_TRUE(layout.links.empty());
    // The marks: two dead ends at the row's ends and the lone star, when in view.
    overlay.layOut(layout, stars, Viewport{800, 600, 5000, 5000, 1, 10000});
    ASSERT_EQ(layout.marks.size(), 3u);
    int isolated = 0;
    for (const ReachMark& m : layout.marks)
        isolated += m.isolated;
    EXPECT_EQ(isolated, 1);
}

TEST(ReachOverlay, TooManyLinksDrawEachGroupsSpanningLinks) {
    // 200 stars within a few ly of each other and 200 more, far apart.
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < 200; ++i)
        places.emplace_back(1000 + i % 20, 1000 + i / 20);
    for (int i = 0; i < 200; ++i)
        places.emplace_back(5000 + 500 * (i % 20), 5000 + 500 * (i / 20));
    const std::vector<TStars> stars = starsAt(places);
    const struct {
        std::int32_t range, viewX, viewY, zoom;
        bool spanningOnly;
        std::size_t links;
        std::size_t drawn; // of those, on pixels no later one covers
    } cases[] = {
        {100, 5000, 5000, 1, true, 199, 1},     // 19900 links in the cluster, on one pixel
        {100, 1010, 1005, 50, true, 199, 118},  // zoomed into it: still all of them
        {100, 1010, 1005, 1000, true, 112, 112}, // those in view, each on pixels of its own
        {2, 1010, 1005, 30, false, 1052, 1052}, // a short range: every link
        {100, 9000, 9000, 20, false, 0, 0},     // away from the cluster: none
        {500, 9000, 9000, 20, false, 4, 4},     // the far stars' links out of the middle one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " ly at zoom " + std::to_string(c.zoom));
        ReachOverlay overlay;
        overlay.setRange(c.range);
        ReachLayout layout, every;
        const Viewport view{100, 100, c.viewX, c.viewY, c.zoom, 10000};
        overlay.layOut(layout, stars, view);
        overlay.layOutEvery(every, view);
        EXPECT_EQ(layout.spanningOnly, c.spanningOnly);
        EXPECT_EQ(every.spanningOnly, c.spanningOnly);
        EXPECT_EQ(every.links.size(), c.links);
        EXPECT_EQ(layout.links.size(), c.drawn);
    }
}

// The editor counts on another thread and hands the count over: one made
// before the range or the stars changed is refused.
TEST(ReachOverlay, ACountOfStarsOrARangeChangedSinceIsRefused) {
    const std::vector<TStars> stars = starsAt({{1000, 1000}, {1050, 1000}, {3000, 3000}});
    const auto countFor = [&](std::int32_t range) {
        return std::make_shared<const ReachCount>(countReachView(reachPoints(stars), range));
    };
    ReachOverlay overlay;
    EXPECT_FALSE(overlay.needsCount()) << "off";
    EXPECT_FALSE(overlay.take(countFor(100), overlay.generation()));
    overlay.setRange(100);
    EXPECT_TRUE(overlay.needsCount());
    EXPECT_EQ(overlay.reach(), nullptr);
    ReachLayout layout;
    overlay.layOut(layout, Viewport{800, 600, 2000, 2000, 1, 10000});
    EXPECT_TRUE(layout.links.empty() && layout.marks.empty()) << "nothing until counted";

    unsigned started = overlay.generation();
    overlay.starsChanged();
    EXPECT_FALSE(overlay.take(countFor(100), started)) << "the stars changed meanwhile";
    EXPECT_TRUE(overlay.needsCount());
    started = overlay.generation();
    overlay.setRange(60);
    EXPECT_FALSE(overlay.take(countFor(100), started)) << "another range chosen meanwhile";
    EXPECT_FALSE(overlay.take(countFor(100), overlay.generation())) << "counted for another range";

    ASSERT_TRUE(overlay.take(countFor(60), overlay.generation()));
    EXPECT_FALSE(overlay.needsCount());
    ASSERT_NE(overlay.reach(), nullptr);
    EXPECT_EQ(overlay.reach()->groups, 2);
    overlay.layOut(layout, Viewport{800, 600, 2000, 2000, 1, 10000});
    EXPECT_EQ(layout.links.size(), 1u);
    EXPECT_EQ(layout.marks.size(), 3u);
}
