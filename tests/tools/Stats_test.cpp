/*
 * Checks the map statistics from three sides: the rounded label texts, the raw counts and bins,
 * and the JSON. Small maps have their expected figures written out by hand, while larger random
 * maps compare the faster nearest-star searches with the pairwise one. Some figures come from the
 * extent stored in the map and others from the stars themselves, so a map whose stars are moved
 * directly needs getGalaxyStats before the two agree again.
 */
#include "support/MapMaking.h"
#include "tools/Stats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace starloom::test {
namespace {

StatsLabels labelsOf(const StarMap& map) {
    return statsLabels(computeStats(map));
}

TEST(Stats, LabelsOfSmallMaps) {
    struct Case {
        const char* what;
        std::vector<At> stars;
        StatsLabels expected;
    };
    // The labels run in the order of the JSON keys: count, mean type, the two extents, then each
    // centre followed by the mean distance to it, and last the mean nearest distance. For three
    // stars, the distances to (50, 2) are 50.04, 47.04 and 50.04, mean 49; the mean position
    // (34.33, 1.33) gives 34.36, 31.45 and 65.68, mean 44.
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
    for (const Case& c : cases)
        EXPECT_EQ(labelsOf(mapOf(c.stars)), c.expected) << c.what;
}

TEST(Stats, AnEmptyMapShowsZerosAndTheStoredExtent) {
    StarMap map;
    // Provides the stored extent of 1000 to 4000 that the labels show, although there is no star
    // to measure.
    map.setStartValues();
    const MapStats stats = computeStats(map);
    EXPECT_EQ(statsLabels(stats), (StatsLabels{"0", "0", "1000", "4000", "3000", "1000", "4000",
                                               "3000", "2500/2500", "0", "0/0", "0", "0"}));
    // A value-initialised array is all zeros, so no star may have been counted in any slot.
    EXPECT_EQ(stats.typeCounts, decltype(stats.typeCounts){});
    EXPECT_EQ(stats.nearestHistogram, decltype(stats.nearestHistogram){});
}

TEST(Stats, AStaleExtentIsShownAsStoredWhileCentreAndDistancesFollowTheStars) {
    StarMap map = mapOf({{1000, 1000}, {1010, 1000}});
    map.stars[1].x = 1100; // moved without a fresh extent
    const StatsLabels l = labelsOf(map);
    // The extent still says 1000 to 1010, and the size and geometric centre are derived from it.
    // The weighted centre uses the real positions: (1000 + 1100) / 2 = 1050.
    EXPECT_EQ(l.maxX, "1010");
    EXPECT_EQ(l.sizeX, "10");
    EXPECT_EQ(l.geometricCenter, "1005/1000");
    EXPECT_EQ(l.weightedCenter, "1050/1000");
    EXPECT_EQ(l.distP, "100");
    // From (1005, 1000): 5 and 95.
    EXPECT_EQ(l.distGC, "50");
}

TEST(Stats, TypesAndNearestDistancesAreCountedInBins) {
    StarMap map = mapOf({{0, 0, 1}, {3, 4, 21}, {100, 0, 21}, {200, 0, 0}});
    const MapStats s = computeStats(map);
    // Type t is counted in slot t - 1, so type 1 goes to slot 0 and type 21 to slot 20.
    std::array<std::int32_t, kStarTypes> types{};
    types[0] = 1;
    types[20] = 2; // type 0 is counted nowhere
    EXPECT_EQ(s.typeCounts, types);
    // Nearest 5, 5, 97.08 and 100: bins of 5 ly.
    EXPECT_DOUBLE_EQ(s.nearestMax, 100.0);
    std::array<std::int32_t, kNearestBins> bins{};
    // A distance on a bin's lower edge belongs to that bin: 5 / 5 = 1.
    bins[1] = 2;
    // 97.08 falls in bin 19 by division. The maximum, 100, would give 20, one past the end, and is
    // counted in the last bin instead.
    bins[19] = 2;
    EXPECT_EQ(s.nearestHistogram, bins);
}

TEST(Stats, TreeAndCellsFindExactlyThePairwiseNearestDistances) {
    // Small squares make many stars share spots and distances; a dense
    // cluster in a wide map crowds cells, far stars find nothing near.
    const auto clustered = [](int count, std::uint32_t seed) {
        StarMap map = randomMap(count, 30, seed);
        std::mt19937 pick(seed);
        // Every fifth star is thrown anywhere on the 16-bit plane, leaving the other four fifths
        // crowded in the small square.
        for (std::size_t i = 0; i < map.stars.size(); i += 5) {
            map.stars[i].x = static_cast<std::uint16_t>(pick() % 65536);
            map.stars[i].y = static_cast<std::uint16_t>(pick() % 65536);
        }
        // The positions were changed directly, so the stored extent has to be brought up to date.
        map.getGalaxyStats();
        return map;
    };
    const struct {
        const char* what;
        StarMap map;
    } cases[] = {
        {"1 in 10", randomMap(1, 10, 11)},         {"2 in 1", randomMap(2, 1, 3)},
        {"500 in 40", randomMap(500, 40, 540)},    {"3000 in 3000", randomMap(3000, 3000, 6000)},
        {"3000 in 200", randomMap(3000, 200, 3200)}, {"3000 clustered", clustered(3000, 7)},
        {"5000 in 65536", randomMap(5000, 65536, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MapStats pairs = computeStats(c.map, NearestSearch::Pairwise);
        for (const NearestSearch search : {NearestSearch::Tree, NearestSearch::Cells}) {
            const MapStats fast = computeStats(c.map, search);
            // Compares the bits of the doubles, with no tolerance: a different distance, or a sum
            // rounded differently, would show here.
            EXPECT_EQ(std::memcmp(&fast.meanNearest, &pairs.meanNearest, sizeof(double)), 0)
                << int(search);
            EXPECT_EQ(fast.nearestHistogram, pairs.nearestHistogram) << int(search);
            EXPECT_EQ(fast.nearestMax, pairs.nearestMax) << int(search);
            EXPECT_EQ(statsLabels(fast), statsLabels(pairs)) << int(search);
        }
    }
}

TEST(Stats, JsonRoundsEveryFigureAsItsLabel) {
    StarMap map = mapOf({{0, 0}, {3, 4}, {100, 0}});
    // The same three stars as in the label test, so the figures match: 49, 44 and 36. Centres
    // become pairs of numbers, and 97.08, the largest nearest distance, sits in the last bin.
    EXPECT_EQ(statsJson(computeStats(map)),
              "{\"stars\":3,\"avgStarType\":1,\"minX\":0,\"maxX\":100,\"sizeX\":100,\"minY\":0,"
              "\"maxY\":4,\"sizeY\":4,\"geometricCenter\":[50,2],\"adcG\":49,"
              "\"weightedCenter\":[34,1],\"adcW\":44,\"avgNearest\":36,"
              "\"typeCounts\":[3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
              "\"nearestHistogram\":[0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]}");
}

} // namespace
} // namespace starloom::test
