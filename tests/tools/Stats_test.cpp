/*
 * Checks the figures of a map from computation to output: computeStats gathers them, statsLabels
 * rounds them to text and statsJson writes them out. The extent and the geometric centre come from
 * the stored extent, while the weighted centre and the distances come from the stars, so the two
 * can disagree on a stale map. The tree search for nearest stars is held against the pairwise one.
 */
#include "support/MapMaking.h"
#include "tools/Stats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace starloom::test {
namespace {

// Goes through both steps, so the cases below check the rounding along with the figures.
StatsLabels labelsOf(const StarMap& map) {
    return statsLabels(computeStats(map));
}

TEST(Stats, LabelsOfSmallMaps) {
    struct Case {
        const char* what;
        std::vector<At> stars;
        // In order: star count, average type, minX, maxX, sizeX, minY, maxY, sizeY, geometric
        // centre, mean distance from it, weighted centre, mean distance from it, mean nearest
        // distance.
        StatsLabels expected;
    };
    const std::vector<Case> cases = {
        {"one star",
         {{100, 200, 7}},
         {"1", "7", "100", "100", "0", "200", "200", "0", "100/200", "0", "100/200", "0", "0"}},
        // Nearest 5, 5 and 97.08: the third star's neighbour is (3, 4).
        {"three stars",
         {{0, 0}, {3, 4}, {100, 0}},
         {"3", "1", "0", "100", "100", "0", "4", "4", "50/2", "49", "34/1", "44", "36"}},
        {"one spot",
         {{500, 500, 3}, {500, 500, 3}},
         {"2", "3", "500", "500", "0", "500", "500", "0", "500/500", "0", "500/500", "0", "0"}},
        // 10.5 and 11.5 both go to the even neighbour.
        {"types 10 and 11",
         {{0, 0, 10}, {10, 0, 11}},
         {"2", "10", "0", "10", "10", "0", "0", "0", "5/0", "5", "5/0", "5", "10"}},
        {"types 11 and 12",
         {{0, 0, 11}, {10, 0, 12}},
         {"2", "12", "0", "10", "10", "0", "0", "0", "5/0", "5", "5/0", "5", "10"}},
    };
    // For the three stars, the distances from (50, 2) are 50.04, 47.04 and 50.04, mean 49. The
    // mean position (34.33, 1.33) shows as 34/1, and the nearest distances average 107.08 / 3 =
    // 35.7, shown as 36.
    for (const Case& c : cases)
        EXPECT_EQ(labelsOf(mapOf(c.stars)), c.expected) << c.what;
}

TEST(Stats, AnEmptyMapShowsZerosAndTheStoredExtent) {
    StarMap map;
    map.setStartValues();
    const MapStats stats = computeStats(map);
    // The averages have no stars to divide by and show 0, but the geometric centre is still the
    // middle of the stored 1000 to 4000.
    EXPECT_EQ(statsLabels(stats), (StatsLabels{"0", "0", "1000", "4000", "3000", "1000", "4000",
                                               "3000", "2500/2500", "0", "0/0", "0", "0"}));
    EXPECT_EQ(stats.typeCounts, decltype(stats.typeCounts){});
    EXPECT_EQ(stats.nearestHistogram, decltype(stats.nearestHistogram){});
}

TEST(Stats, AStaleExtentIsShownAsStoredWhileCentreAndDistancesFollowTheStars) {
    StarMap map = mapOf({{1000, 1000}, {1010, 1000}});
    map.stars[1].x = 1100; // moved without a fresh extent
    const StatsLabels l = labelsOf(map);
    EXPECT_EQ(l.maxX, "1010");
    EXPECT_EQ(l.sizeX, "10");
    EXPECT_EQ(l.geometricCenter, "1005/1000");
    // The mean of 1000 and 1100, so it follows the moved star, unlike the geometric centre above.
    EXPECT_EQ(l.weightedCenter, "1050/1000");
    EXPECT_EQ(l.distP, "100");
    // From (1005, 1000): 5 and 95.
    EXPECT_EQ(l.distGC, "50");
}

TEST(Stats, TypesAndNearestDistancesAreCountedInBins) {
    StarMap map = mapOf({{0, 0, 1}, {3, 4, 21}, {100, 0, 21}, {200, 0, 0}});
    const MapStats s = computeStats(map);
    std::array<std::int32_t, kStarTypes> types{};
    // Type t is counted at index t - 1.
    types[0] = 1;
    types[20] = 2; // type 0 is counted nowhere
    EXPECT_EQ(s.typeCounts, types);
    // Nearest 5, 5, 97.08 and 100: bins of 5 ly.
    EXPECT_DOUBLE_EQ(s.nearestMax, 100.0);
    std::array<std::int32_t, kNearestBins> bins{};
    bins[1] = 2;
    // The largest distance sets the bin width, 100 / 20 = 5. It would itself fall in bin 20, so it
    // is counted in the last bin together with 97.08.
    bins[19] = 2;
    EXPECT_EQ(s.nearestHistogram, bins);
}

TEST(Stats, TreeFindsExactlyThePairwiseNearestDistances) {
    // Small squares make many stars share spots and distances.
    for (auto [count, side] : {std::pair{1, 10}, std::pair{2, 1}, std::pair{500, 40},
                               std::pair{3000, 3000}, std::pair{3000, 200}}) {
        const StarMap map = randomMap(count, side, static_cast<std::uint32_t>(count + side));
        const MapStats tree = computeStats(map, NearestSearch::Tree);
        const MapStats pairs = computeStats(map, NearestSearch::Pairwise);
        // Compared bit by bit, so even a different order of summing that changed the last digit
        // would fail here.
        EXPECT_EQ(std::memcmp(&tree.meanNearest, &pairs.meanNearest, sizeof(double)), 0)
            << count << " in " << side;
        EXPECT_EQ(tree.nearestHistogram, pairs.nearestHistogram);
        EXPECT_EQ(statsLabels(tree), statsLabels(pairs));
    }
}

TEST(Stats, JsonRoundsEveryFigureAsItsLabel) {
    StarMap map = mapOf({{0, 0}, {3, 4}, {100, 0}});
    // Centres are written as pairs of rounded numbers. The bins are 97.08 / 20 = 4.85 wide here,
    // which puts both distances of 5 in bin 1.
    EXPECT_EQ(statsJson(computeStats(map)),
              "{\"stars\":3,\"avgStarType\":1,\"minX\":0,\"maxX\":100,\"sizeX\":100,\"minY\":0,"
              "\"maxY\":4,\"sizeY\":4,\"geometricCenter\":[50,2],\"adcG\":49,"
              "\"weightedCenter\":[34,1],\"adcW\":44,\"avgNearest\":36,"
              "\"typeCounts\":[3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
              "\"nearestHistogram\":[0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]}");
}

} // namespace
} // namespace starloom::test
