/*
 * Checks the numbers behind the chart, such as star positions, grid lines, label places, colours
 * and status texts, without painting a pixel. A test sets up a map, takes a Viewport from it and
 * compares what the layout functions produce with values worked out by hand or with a rule.
 * layoutStars writes screen positions and the visible list into the map itself, and
 * buildChartLayout does the same when asked for a new layout, so state from one call can carry
 * over to the next. The later tests use a pseudo-random cluster to check which names are shown
 * when they compete for room.
 */
#include "chart/ChartLayout.h"

#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace starloom;
using namespace starloom::test;

namespace {

// Tools with nothing active: no star waits and no stamp is down. Tests that need either use
// FakeModes instead.
const ChartTools off;

Viewport chartOf(const StarMap& map) {
    return Viewport::of(map, 815, 650);
}

// The part of a GridLine the origin tables compare. The text position is left out, as it has tests
// of its own.
struct Line {
    bool vertical;
    std::int64_t pos, label;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const std::vector<GridLine>& grid) {
    std::vector<Line> out;
    for (const GridLine& g : grid)
        out.push_back({g.vertical, g.pos, g.label});
    return out;
}

// Lets GoogleTest print a mismatch as "col 36 [5000]" instead of raw bytes. It has to stay in the
// same namespace as Line to be found.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << (l.vertical ? "col " : "row ") << l.pos << " [" << l.label << "]";
}

} // namespace

TEST(ChartLayout, VisibleStarsIncludeTheEdgesAndLeaveOutWaitingStars) {
    // At the start view x 4697 lies at px 815, the right edge, and y 750 at
    // px 650, the bottom edge; x 4700 and y 4253 lie just outside.
    StarMap map = mapOf({star(2500, 2500), star(4697, 2500), star(4700, 2500), star(2500, 750),
                         star(2500, 4253), star(1000, 1000)});
    FakeModes modes;
    // Star 5 at (1000, 1000) would be well inside the chart, near px (129, 604); only its waiting
    // state keeps it out of the visible list.
    modes.waiting = {5};
    layoutStars(map, chartOf(map), modes);
    EXPECT_EQ(map.stars[1].screenX, 815);
    EXPECT_EQ(map.stars[3].screenY, 650);
    EXPECT_EQ(map.visibleStars, (std::vector<std::int32_t>{0, 1, 3}));
    // The centre of 815 px is 407.5, and the fraction is dropped.
    EXPECT_EQ(map.stars[0].screenX, 407);
    EXPECT_EQ(map.stars[0].screenY, 325);
}

TEST(ChartLayout, GridLinesForEachOrigin) {
    struct Case {
        const char* what;
        GridOrigin origin;
        std::int32_t viewX;
        std::vector<Line> lines;
    };
    // The order of the lines is compared too. Labels are coordinates for Origin but distances for
    // the other two, so the columns at 593 and 221 both read 1000. With Selection the last step is
    // still listed although it is wholly outside: 964 and 882 are past the right and bottom edges,
    // -150 and -232 before the left and top ones.
    const Case cases[] = {
        // Only x > 4800 is shown: the first column is the first multiple of
        // the step right of the left edge.
        {"origin",
         GridOrigin::Origin,
         7000,
         {{true, 36, 5000},
          {true, 221, 6000},
          {true, 407, 7000},
          {true, 593, 8000},
          {true, 778, 9000},
          {false, 604, 1000},
          {false, 418, 2000},
          {false, 232, 3000},
          {false, 46, 4000}}},
        {"screen center",
         GridOrigin::ScreenCenter,
         2500,
         {{true, 407, 0},
          {true, 593, 1000},
          {true, 221, 1000},
          {true, 778, 2000},
          {true, 36, 2000},
          {false, 325, 0},
          {false, 139, 1000},
          {false, 511, 1000}}},
        // Around the current star at (2500, 2500), until all four lines of a
        // step lie outside.
        {"selection",
         GridOrigin::Selection,
         2500,
         {{true, 407, 0},
          {false, 325, 0},
          {true, 593, 1000},
          {true, 221, 1000},
          {false, 139, 1000},
          {false, 511, 1000},
          {true, 778, 2000},
          {true, 36, 2000},
          {false, -46, 2000},
          {false, 696, 2000},
          {true, 964, 3000},
          {true, -150, 3000},
          {false, -232, 3000},
          {false, 882, 3000}}},
    };
    for (const Case& c : cases) {
        StarMap map = mapOf({star(2500, 2500)});
        map.currentStar = 0;
        map.viewX = c.viewX;
        layoutStars(map, chartOf(map), off);
        std::vector<GridLine> grid;
        // A copy, because drawGrid may change the origin it is given. With a current star present
        // it has to come back unchanged.
        GridOrigin origin = c.origin;
        drawGrid(grid, map, chartOf(map), 1000, origin);
        EXPECT_EQ(linesOf(grid), c.lines) << c.what;
        EXPECT_EQ(origin, c.origin) << c.what;
    }
}

TEST(ChartLayout, GridLabelsSitBesideTheirLines) {
    StarMap map = mapOf({});
    std::vector<GridLine> grid;
    GridOrigin origin = GridOrigin::Origin;
    drawGrid(grid, map, chartOf(map), 1000, origin);
    ASSERT_FALSE(grid.empty());
    // The rows of this view lie at 604, 418, 232 and 46 px, all far enough down for the label to
    // fit above the line.
    for (const GridLine& g : grid) {
        EXPECT_EQ(g.textX, g.vertical ? g.pos + 2 : 2);
        EXPECT_EQ(g.textY, g.vertical ? 2 : g.pos - 13);
    }
}

// A row line near the chart's top has its label below it, not above the
// chart where the menu bar covers it; every other row's stays above.
TEST(ChartLayout, ARowLabelAtTheTopGoesBelowItsLine) {
    // The values lie around the turning point: a row at 13 px has its label at 0, just inside the
    // chart, while one at 12 px would have it at -1 and so gets it below.
    for (const std::int32_t shift : {1, 5, 12, 13, 14, 20, 40}) {
        StarMap map = mapOf({});
        // Needed at first only for its height and scale. For a shift of 5 the view centre becomes
        // 3000 - 320 * 5.385, about 1277 ly.
        Viewport viewport = chartOf(map);
        // The view moved so that the row of 3000 ly lies about `shift` px down.
        map.viewY = static_cast<std::int32_t>(
            std::lround(3000 - (viewport.height / 2.0 - shift) * viewport.lyPerPx()));
        // Taken again, since the first viewport still describes the view before the move.
        viewport = chartOf(map);
        std::vector<GridLine> grid;
        GridOrigin origin = GridOrigin::Origin;
        drawGrid(grid, map, viewport, 1000, origin);
        bool seen = false;
        for (const GridLine& g : grid) {
            if (g.vertical || g.pos < 0 || g.pos > viewport.height)
                continue;
            seen = seen || g.pos <= 14;
            EXPECT_GE(g.textY, 0) << shift << ": row " << g.label << " at " << g.pos;
            if (g.pos >= 13)
                EXPECT_EQ(g.textY, g.pos - 13) << shift;
            else
                EXPECT_GT(g.textY, g.pos) << shift;
        }
        // Guards against a loop that met no row near the top and so proved nothing. The limit of
        // 14 above leaves a pixel for rounding.
        if (shift <= 13) {
            EXPECT_TRUE(seen) << shift;
        }
    }
}

TEST(ChartLayout, SelectionGridWithoutCurrentStarFallsBackToOrigin) {
    StarMap map = mapOf({star(2500, 2500)});
    ChartOptions options;
    options.gridOrigin = GridOrigin::Selection;
    ChartLayout layout;
    buildChartLayout(layout, map, options, chartOf(map), off, true);
    // The fallback is written back into the caller's options, so they name the grid that is really
    // drawn.
    EXPECT_EQ(options.gridOrigin, GridOrigin::Origin);
    std::vector<GridLine> origin;
    GridOrigin o = GridOrigin::Origin;
    drawGrid(origin, map, chartOf(map), 1000, o);
    EXPECT_EQ(layout.grid, origin);

    // The same layout object still holds the lines of the previous build; switching the grid off
    // must empty it.
    options.showGrid = false;
    buildChartLayout(layout, map, options, chartOf(map), off, true);
    EXPECT_TRUE(layout.grid.empty());
}

TEST(ChartLayout, AViewPannedFarAwayStillFindsItsFewLines) {
    StarMap map = mapOf({});
    // Lines have to be looked for from the view's edge: counting up from 0 in steps of 10 ly would
    // take 200 million steps to get here.
    map.viewX = 2'000'000'000;
    map.viewY = -2'000'000'000;
    map.zoom = 1000;
    std::vector<GridLine> grid;
    GridOrigin origin = GridOrigin::Origin;
    // 10 ly are 1857 px here: no row above 0 ly is in sight, one column is.
    drawGrid(grid, map, chartOf(map), 10, origin);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_TRUE(grid[0].vertical);
    EXPECT_EQ(grid[0].label, 2'000'000'000);
    EXPECT_EQ(grid[0].pos, 407);
}

TEST(ChartLayout, StarsCarryColourLabelAndMarkers) {
    StarMap map =
        mapOf({star(2500, 2500, 1, "Sol"), star(2600, 2500, 0, "Zero"), star(2700, 2500, 22, "Hot"),
               star(2800, 2500, 21, "Red"), star(9000, 9000, 11, "Far")});
    map.currentStar = 1;
    // Star 4 is selected but out of view, so among the marks only star 2 may show a selection.
    map.setSelection({2, 4});
    struct Case {
        bool names, ids, temperatures;
        std::string label0;
        Rgb color0, color1, color2, color3;
    };
    // Types 1 to 21 have a colour, blue at one end and red at the other; 0 and 22 fall outside and
    // stay white. The ID shown is the index plus one, hence "1" for star 0.
    const Case cases[] = {
        {false, false, false, "", colors::white, colors::white, colors::white, colors::white},
        {true, false, true, "Sol", {0, 0, 255}, colors::white, colors::white, {255, 0, 0}},
        {false, true, false, "1", colors::white, colors::white, colors::white, colors::white},
        {true, true, true, "1 | Sol", {0, 0, 255}, colors::white, colors::white, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        ChartOptions options;
        options.names = c.names;
        options.ids = c.ids;
        options.temperatures = c.temperatures;
        ChartLayout layout;
        buildChartLayout(layout, map, options, chartOf(map), off, true);
        ASSERT_EQ(layout.stars.size(), 4u) << "the far star is not drawn";
        EXPECT_EQ(layout.label(0), c.label0);
        EXPECT_EQ(layout.stars[0].color, c.color0);
        EXPECT_EQ(layout.stars[1].color, c.color1) << "type 0";
        EXPECT_EQ(layout.stars[2].color, c.color2) << "type 22";
        EXPECT_EQ(layout.stars[3].color, c.color3);
        EXPECT_TRUE(layout.stars[1].current);
        EXPECT_FALSE(layout.stars[0].current);
        EXPECT_TRUE(layout.stars[2].selected);
        EXPECT_FALSE(layout.stars[3].selected);
    }
}

TEST(ChartLayout, CurrentStarOutsideTheChartGetsNoCross) {
    StarMap map = mapOf({star(2500, 2500), star(9000, 9000)});
    map.currentStar = 1;
    ChartOptions options;
    ChartLayout layout;
    buildChartLayout(layout, map, options, chartOf(map), off, true);
    // No mark at all may be current: the cross must not pass to a star that happens to be in view.
    for (const StarMark& mark : layout.stars)
        EXPECT_FALSE(mark.current);
}

TEST(ChartLayout, WithoutLayoutTheLastPositionsAreReused) {
    StarMap map = mapOf({star(2500, 2500)});
    ChartOptions options;
    ChartLayout layout;
    buildChartLayout(layout, map, options, chartOf(map), off, true);
    map.viewX = 3000;
    // With the last flag false the stars aren't laid out again, so the moved view has no effect
    // yet. A new layout would put the star near px 315.
    buildChartLayout(layout, map, options, chartOf(map), off, false);
    ASSERT_EQ(layout.stars.size(), 1u);
    EXPECT_EQ(layout.stars[0].x, 407);
}

TEST(ChartLayout, StampPreviewTakesThePenTheStarLoopLeft) {
    StarMap map = mapOf({star(2500, 2500, 1), star(2600, 2500, 21)});
    FakeModes modes;
    // Offsets in ly from the mouse position given to buildChartLayout. At (2500, 2500) the second
    // lands on (2600, 2400), which is px (426, 344), as y grows upwards on the map and downwards
    // on the screen.
    modes.stamp = {{0, 0}, {100, -100}};
    ChartOptions options;
    options.temperatures = true;
    ChartLayout layout;
    buildChartLayout(layout, map, options, chartOf(map), modes, true, {2500, 2500});
    EXPECT_TRUE(layout.stampStars.empty()) << "the add button is up";

    modes.stampDown = true;
    buildChartLayout(layout, map, options, chartOf(map), modes, true, {2500, 2500});
    EXPECT_EQ(layout.stampStars, (std::vector<ChartPoint>{{407, 325}, {426, 344}}));
    EXPECT_EQ(layout.stampColor, (Rgb{255, 0, 0})) << "the last star's colour";

    // Star 1 is drawn last, and its selection ring is drawn in white after its own colour, so
    // white is what the preview inherits.
    map.setSelection({1});
    buildChartLayout(layout, map, options, chartOf(map), modes, true, {2500, 2500});
    EXPECT_EQ(layout.stampColor, colors::white) << "the ring turned the pen white";

    options.temperatures = false;
    map.clearSelection();
    buildChartLayout(layout, map, options, chartOf(map), modes, true, {2500, 2500});
    EXPECT_EQ(layout.stampColor, colors::white);
}

TEST(ChartLayout, StatusTexts) {
    StarMap map = mapOf({});
    EXPECT_EQ(paintStatusTexts(map, chartOf(map)),
              (std::array<std::string, 3>{"screen center @ 2500 / 2500",
                                          "screen size (ly) -- x.4388  y.3500", "# of stars: 0"}));
    // The bottom left corner: x is 2500 less half the width of 4388 ly, rounded to 306, and y is
    // 2500 less 1750.
    EXPECT_EQ(mousePositionText(chartOf(map), 0, 650), "x: 306 -- y: 750");
}

namespace {

// Stars of a cluster with names, around the start view; the chart is 900 x
// 700 px, so that one px is 5 ly and a pan by a 1000-ly grid step moves every
// star by exactly 200 px.
StarMap namedCluster(int count, std::uint32_t seed) {
    std::vector<TStars> stars;
    // A linear congruential generator whose 32-bit product wraps on purpose. It gives values from
    // 0 to n - 1 and drops the low 8 bits, which repeat soonest in such a generator. The captured
    // seed moves on with every call.
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::uint16_t>((seed >> 8) % n);
    };
    // x runs to 6999 and y from 500 to 4499, while the start view shows 250 to 4750 and 750 to
    // 4250. Stars therefore lie beyond its edges, and a pan to the right brings new ones in.
    for (int k = 0; k < count; ++k)
        stars.push_back(star(static_cast<std::uint16_t>(next(7000)),
                             static_cast<std::uint16_t>(500 + next(4000)),
                             static_cast<std::uint16_t>(1 + next(21)),
                             "Star " + std::to_string(k * 37 % 1000)));
    return mapOf(std::move(stars));
}

Viewport wideChart(const StarMap& map) {
    return Viewport::of(map, 900, 700);
}

// n is a position in layout.stars, not a star's index. dx shifts the box sideways, which lets a
// label from before a pan be compared with those after it. The size is right only for layouts
// built with the standard metrics.
LabelBox shownBox(const ChartLayout& layout, std::size_t n, std::int32_t dx = 0) {
    const auto x = static_cast<std::int32_t>(layout.labelX(n)) + dx;
    const auto y = static_cast<std::int32_t>(layout.labelY(n));
    const LabelMetrics& m = LabelMetrics::standard();
    return {x, y, x + m.width(layout.labels[n]), y + m.height};
}

} // namespace

TEST(ChartLayout, NamesThatFitOnAndOff) {
    StarMap map = namedCluster(600, 3);
    ChartOptions options;
    options.names = true;
    options.ids = true;
    ChartLayout all, fitted;
    options.namesThatFit = false;
    buildChartLayout(all, map, options, wideChart(map), off, true);
    options.namesThatFit = true;
    buildChartLayout(fitted, map, options, wideChart(map), off, true);

    EXPECT_TRUE(all.labelAt.empty()) << "every label at its usual place";
    EXPECT_EQ(all.labelsShown, static_cast<std::int32_t>(all.stars.size()));
    EXPECT_EQ(all.labelsInView, all.labelsShown);
    EXPECT_EQ(fitted.labelsInView, all.labelsInView);
    EXPECT_GT(fitted.labelsShown, 20);
    EXPECT_LT(fitted.labelsShown, fitted.labelsInView);

    ASSERT_EQ(fitted.stars.size(), all.stars.size());
    std::int32_t shown = 0;
    for (std::size_t n = 0; n < fitted.stars.size(); ++n) {
        // An empty text marks a star whose label found no room; the star itself is still listed.
        if (fitted.labels[n].empty())
            continue;
        ++shown;
        EXPECT_EQ(fitted.labels[n], all.labels[n]) << "ID and name stay together";
        const LabelBox box = shownBox(fitted, n);
        // The star's own dot is included, so a label may not cover that either. Only the label
        // comparison skips m == n, as a box meets itself.
        for (std::size_t m = 0; m < fitted.stars.size(); ++m) {
            EXPECT_FALSE(box.meets(dotBox(fitted.stars[m].x, fitted.stars[m].y, fitted.radius)))
                << fitted.labels[n] << " on star " << m;
            EXPECT_FALSE(m != n && !fitted.labels[m].empty() && box.meets(shownBox(fitted, m)))
                << fitted.labels[n] << " on " << fitted.labels[m];
        }
    }
    EXPECT_EQ(shown, fitted.labelsShown);

    // Only the IDs: the same rule.
    options.names = false;
    buildChartLayout(fitted, map, options, wideChart(map), off, true);
    // IDs alone are shorter than IDs with names, so many more of them fit than the 20 asked for
    // above.
    EXPECT_GT(fitted.labelsShown, 100);
    EXPECT_LT(fitted.labelsShown, fitted.labelsInView);
}

TEST(ChartLayout, APanByOneGridStepKeepsTheNamesThatStayInView) {
    struct Case {
        int stars;
        std::uint32_t seed;
        std::int32_t current;
    };
    const Case cases[] = {{300, 1, -1}, {600, 2, 17}, {1200, 5, 40}};
    for (const bool culled : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars" << (culled ? ", culled" : ""));
        // Kept for both builds of a case, so the second one works with whatever the first left in
        // it.
        ChartCulling culling;
        ChartCulling* cells = culled ? &culling : nullptr;
        StarMap map = namedCluster(c.stars, c.seed);
        map.currentStar = c.current;
        map.setSelection({3, 9, 11});
        ChartOptions options;
        options.names = true;
        ChartLayout before, after;
        buildChartLayout(before, map, options, wideChart(map), off, true, {},
                         LabelMetrics::standard(), cells);
        // Indexed by star, because a star's position in the layout changes when others enter or
        // leave the view. -1 means its name wasn't shown.
        std::vector<std::int32_t> shownBefore(map.stars.size(), -1); // position in `before`
        for (std::size_t n = 0; n < before.stars.size(); ++n)
            if (!before.labels[n].empty())
                shownBefore[static_cast<std::size_t>(before.stars[n].index)] =
                    static_cast<std::int32_t>(n);

        // 200 px at this scale, a whole number, so rounding can't shift the labels against one
        // another.
        map.viewX += 1000;
        buildChartLayout(after, map, options, wideChart(map), off, true, {},
                         LabelMetrics::standard(), cells);
        // Who goes first: the current star, the selection, then the hottest,
        // then the lowest ID.
        const auto rank = [&](const StarMark& s) {
            const TStars& t = map.stars[static_cast<std::size_t>(s.index)];
            // Tuples compare from the left and false sorts before true, so the negated flags put
            // the current star and the selection first. A selected star of type 5 thus beats an
            // unselected one of type 21; among equals the higher type wins, then the lower index.
            return std::tuple(!s.current, !s.selected, -t.starType, s.index);
        };
        int kept = 0;
        for (std::size_t n = 0; n < after.stars.size(); ++n) {
            const std::int32_t was = shownBefore[static_cast<std::size_t>(after.stars[n].index)];
            // A name that wasn't shown before has no place to keep, so nothing is asked of it.
            if (was < 0)
                continue;
            if (!after.labels[n].empty()) {
                ++kept;
                continue;
            }
            // Left out now: a name that goes first must have taken its place.
            const LabelBox old = shownBox(before, static_cast<std::size_t>(was), -200);
            // The old box, moved 200 px to the left, is where the label would be now. Losing it is
            // allowed only if a shown label of better rank overlaps that box.
            bool taken = false;
            for (std::size_t m = 0; m < after.stars.size(); ++m)
                taken |= !after.labels[m].empty() && rank(after.stars[m]) < rank(after.stars[n]) &&
                         old.meets(shownBox(after, m));
            EXPECT_TRUE(taken) << after.labels[n] << " dropped with its place free";
        }
        // Without this the test would also pass if hardly any name survived the pan.
        EXPECT_GT(kept, 10);
    }
}
