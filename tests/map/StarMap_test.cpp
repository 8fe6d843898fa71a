/*
 * Checks that a star map keeps its derived state in step with its star list: getGalaxyStats
 * computes extent and view, while deleteStar corrects the current star, the selection and the
 * drawn stars. Maps built by mapWith name their stars S1, S2 and so on, so a star can still be
 * recognised after deletions have moved the indices. The extent does not follow edits by itself,
 * so a test calls getGalaxyStats again before it expects new values.
 */
#include "map/StarMap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace starloom;

namespace {

// Coordinates are narrowed to 16 bits, so they must lie within 0 to 65535. Names count from 1: the
// star at index 2 is S3.
StarMap mapWith(std::initializer_list<std::pair<int, int>> positions) {
    StarMap map;
    for (auto [x, y] : positions) {
        TStars star;
        star.x = static_cast<std::uint16_t>(x);
        star.y = static_cast<std::uint16_t>(y);
        star.name = "S" + std::to_string(map.stars.size() + 1);
        map.stars.push_back(star);
    }
    return map;
}

} // namespace

TEST(StarMap, StartValues) {
    StarMap map;
    EXPECT_EQ(map.extent, Extent{});
    EXPECT_EQ(map.extent.minX, 1000);
    EXPECT_EQ(map.extent.maxY, 4000);
    EXPECT_EQ(map.extent.maxSize, 3000);
    EXPECT_EQ(map.extent.centerX, 2500);
    EXPECT_EQ(map.viewX, 2500);
    EXPECT_EQ(map.zoom, 1);
    EXPECT_EQ(map.currentStar, -1);
    EXPECT_FALSE(map.mapModified);
}

TEST(StarMap, GalaxyStats) {
    struct Case {
        const char* what;
        StarMap map;
        Extent expected;
    };
    // The centre is the minimum plus half the size, rounded down: 1000 + 3 / 2 gives 1001.
    Case cases[] = {
        {"one star", mapWith({{1234, 777}}), {1234, 777, 1234, 777, 0, 0, 0, 1234, 777}},
        {"odd size halves down",
         mapWith({{1000, 50}, {1003, 50}}),
         {1000, 50, 1003, 50, 3, 0, 3, 1001, 50}},
        {"taller than wide",
         mapWith({{10, 0}, {20, 500}, {15, 100}}),
         {10, 0, 20, 500, 10, 500, 500, 15, 250}},
        {"minimum after maximum",
         mapWith({{500, 500}, {900, 900}, {100, 100}}),
         {100, 100, 900, 900, 800, 800, 800, 500, 500}},
    };
    for (auto& c : cases) {
        c.map.getGalaxyStats();
        EXPECT_EQ(c.map.extent, c.expected) << c.what;
        EXPECT_EQ(c.map.viewX, c.expected.centerX) << c.what;
        EXPECT_EQ(c.map.viewY, c.expected.centerY) << c.what;
    }
}

TEST(StarMap, GalaxyStatsOfAnEmptyMapKeepsExtentAndView) {
    StarMap map;
    // These differ from the start values, so a reset to the defaults would show as well as a
    // recomputation.
    map.extent.minX = 7;
    map.viewX = 123;
    map.viewY = 456;
    const Extent before = map.extent;
    map.getGalaxyStats();
    EXPECT_EQ(map.extent, before);
    EXPECT_EQ(map.viewX, 123);
    EXPECT_EQ(map.viewY, 456);
}

TEST(StarMap, EditingAStarDoesNotMoveTheExtent) {
    StarMap map = mapWith({{1000, 1000}, {2000, 2000}});
    map.getGalaxyStats();
    map.stars[0].x = 5000;
    EXPECT_EQ(map.extent.maxX, 2000);
    map.getGalaxyStats();
    EXPECT_EQ(map.extent.maxX, 5000);
}

TEST(StarMap, DeleteStarCorrectsCurrentStar) {
    StarMap map = mapWith({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    map.currentStar = 5;
    // Index 2 lies before the current star, which moves from 5 to 4. Deleting 4 then removes the
    // current star itself.
    map.deleteStar(2);
    EXPECT_EQ(map.currentStar, 4);
    map.deleteStar(4);
    EXPECT_EQ(map.currentStar, -1);
    map.currentStar = 1;
    map.deleteStar(3);
    EXPECT_EQ(map.currentStar, 1);
    EXPECT_EQ(map.starCount(), 4);
}

TEST(StarMap, DeletingTheSelectionInOrderRemovesTheSelectedStars) {
    StarMap map = mapWith({{1, 1},
                           {2, 2},
                           {3, 3},
                           {4, 4},
                           {5, 5},
                           {6, 6},
                           {7, 7},
                           {8, 8},
                           {9, 9},
                           {10, 10},
                           {11, 11}});
    map.setSelection({3, 7, 9});
    // Deleting 3 turns the later entries 7 and 9 into 6 and 8, and deleting 6 turns 8 into 7. The
    // entry of a deleted star has to stay in the list, or the next i would skip a star.
    for (std::size_t i = 0; i < map.selection().size(); ++i)
        map.deleteStar(map.selection()[i]);
    std::vector<std::string> names;
    for (const auto& s : map.stars)
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"S1", "S2", "S3", "S5", "S6", "S7", "S9", "S11"}));
}

TEST(StarMap, DeleteStarKeepsTheDrawnStarsValid) {
    StarMap map = mapWith({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    map.visibleStars = {0, 2, 3};
    // The entry 2 goes and 3 becomes 2, since S4 has moved down.
    map.deleteStar(2);
    EXPECT_EQ(map.visibleStars, (std::vector<std::int32_t>{0, 2}));
    map.deleteStar(0);
    EXPECT_EQ(map.visibleStars, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(map.stars[1].name, "S4");
}

TEST(StarMap, ResetMapStateAndSelectionHook) {
    StarMap map = mapWith({{100, 100}, {300, 500}});
    int told = 0;
    // Runs once for setSelection and once when resetMapState empties the selection.
    map.onSelectionChanged = [&] { ++told; };
    map.zoom = 17;
    map.currentStar = 1;
    map.setSelection({0, 1});
    EXPECT_TRUE(map.isSelected(1));
    EXPECT_FALSE(map.isSelected(2));
    map.resetMapState();
    EXPECT_EQ(map.zoom, 1);
    EXPECT_EQ(map.currentStar, -1);
    EXPECT_TRUE(map.selection().empty());
    // resetMapState recomputes the centre: 100 + 200 / 2 and 100 + 400 / 2.
    EXPECT_EQ(map.viewX, 200);
    EXPECT_EQ(map.viewY, 300);
    EXPECT_EQ(told, 2);
}

TEST(StarMap, Distance) {
    EXPECT_DOUBLE_EQ(distance(0, 0, 3, 4), 5.0);
    // The sum of squares exceeds 32 bits here.
    EXPECT_DOUBLE_EQ(distance(65535, 65535, 0, 0), std::sqrt(2.0 * 65535.0 * 65535.0));
    EXPECT_DOUBLE_EQ(distance(7, 7, 7, 7), 0.0);
}
