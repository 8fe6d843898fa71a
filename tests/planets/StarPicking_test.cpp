/*
 * Checks how a click at (100, 100) is resolved to stars: which drawn stars count as near, which
 * ring each falls in, and whether one is picked outright or the user has to choose. Maps are built
 * from pixel offsets, so a case states its geometry directly. The text lines of the choice list
 * are checked as well.
 */
#include "planets/StarPicking.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

// Stars drawn at the given offsets from the click at (100, 100).
StarMap drawnAt(std::initializer_list<std::pair<int, int>> offsets) {
    StarMap map;
    for (auto [dx, dy] : offsets) {
        TStars s;
        s.name = "S" + std::to_string(map.stars.size() + 1);
        s.screenX = 100 + dx;
        s.screenY = 100 + dy;
        // The index is taken before the star is added, so the first star is listed as 0.
        map.visibleStars.push_back(map.starCount());
        map.stars.push_back(s);
    }
    return map;
}

} // namespace

TEST(StarPicking, RingsAndChoices) {
    // Rings go by squared distance: (11, 10) gives 121 + 100 = 221 and lies in ring 2, while (30,
    // 18) gives 900 + 324 = 1224 and is no candidate. A single ring 1 star wins over any number in
    // ring 2.
    struct {
        const char* what;
        StarMap map;
        std::vector<TNearStar> near;
        std::int32_t picked;
    } cases[] = {
        {"210: ring 1, picked", drawnAt({{10, 10}}), {{0, 1}}, 0},
        {"221: ring 2, the only one, picked", drawnAt({{11, 10}}), {{0, 2}}, 0},
        {"1190: still ring 2", drawnAt({{0, 0}, {35, 0}, {-34, -3}}), {{0, 1}, {2, 2}}, 0},
        {"1224: no candidate", drawnAt({{30, 18}}), {}, -1},
        {"one hit beside ring-2 stars",
         drawnAt({{20, 0}, {10, 0}, {0, 20}}),
         {{0, 2}, {1, 1}, {2, 2}},
         1},
        {"two hits: choose", drawnAt({{10, 0}, {0, 10}}), {{0, 1}, {1, 1}}, -1},
        {"two in ring 2: choose", drawnAt({{20, 0}, {0, 20}}), {{0, 2}, {1, 2}}, -1},
        {"two hits and one at 25 px",
         drawnAt({{10, 0}, {25, 0}, {0, 10}}),
         {{0, 1}, {1, 2}, {2, 1}},
         -1},
    };
    for (auto& c : cases) {
        const NearestStars result = getNearestStars(c.map, 100, 100);
        EXPECT_EQ(result.nearStars, c.near) << c.what;
        EXPECT_EQ(result.picked, c.picked) << c.what;
        // An empty result also has picked at -1, but leaves nothing to choose from.
        EXPECT_EQ(result.choose(), c.picked < 0 && c.near.size() > 1) << c.what;
    }
}

TEST(StarPicking, OnlyDrawnStarsAreCandidates) {
    StarMap map = drawnAt({{0, 0}, {1, 1}});
    // Star 0 lies exactly under the click, yet only the listed index 1 can be picked.
    map.visibleStars = {1};
    EXPECT_EQ(getNearestStars(map, 100, 100).picked, 1);
    map.visibleStars.clear();
    EXPECT_TRUE(getNearestStars(map, 100, 100).nearStars.empty());
}

TEST(StarPicking, ListLines) {
    StarMap map;
    for (const char* n : {"Alpha", "Beta  ", "Gamma"})
        map.stars.push_back({StarName(n), 1, 0, 0});
    // Numbers shown start at 1 while indices start at 0, and trailing blanks of a name are kept.
    EXPECT_EQ(starListLine(map, 0), "1 - Alpha");
    EXPECT_EQ(starListLine(map, 1), "2 - Beta  ");
    EXPECT_EQ(starListLine(map, 2), "3 - Gamma");
}
