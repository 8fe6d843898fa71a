/*
 * Checks addStampToStars, which adds a stamp's points to a map around a click and counts them as
 * added, taken or outside, then the texts made from those counts, and stampFromStars, which turns
 * chosen stars into a stamp. The fixture gives each of its tests an empty map, an empty name pool
 * and a fixed seed in the shared random source. Two tests run the default position check and the
 * linear scan on copies of the same map and pool and demand equal counts and stars.
 */
#include "stamps/StampPlacement.h"

#include "util/Random.h"

#include <gtest/gtest.h>

#include <random>

using namespace starloom;

namespace {

class Placement : public ::testing::Test {
protected:
    void SetUp() override { randomSource().fixSeed(7); }
    // The random source outlives the fixture, so a seed left fixed would carry over into later
    // tests of the same process.
    void TearDown() override { randomSource().unfixSeed(); }
    StarMap map;
    NamePool pool;
};

TEST_F(Placement, StarsLandAroundTheClickWithTypesOneToTwenty) {
    const PlacementResult r = addStampToStars(map, pool, {{0, 0}, {10, 0}}, 2000, 3000);
    EXPECT_EQ(r, (PlacementResult{2, 0, 0}));
    // This must stop the test on failure: with fewer stars the indexing below would run past the
    // end.
    ASSERT_EQ(map.starCount(), 2);
    EXPECT_EQ(map.stars[0].x, 2000);
    EXPECT_EQ(map.stars[0].y, 3000);
    EXPECT_EQ(map.stars[1].x, 2010);
    EXPECT_EQ(map.stars[1].y, 3000);
    for (const TStars& s : map.stars) {
        EXPECT_GE(s.starType, 1);
        EXPECT_LE(s.starType, 20);
    }
}

TEST_F(Placement, TakenPositionsAndSecondPlacementAddNothing) {
    // The third point repeats the first and finds the star just added there, so stars of the same
    // call take positions too.
    const std::vector<TStampStar> stamp{{0, 0}, {10, 0}, {0, 0}};
    EXPECT_EQ(addStampToStars(map, pool, stamp, 2000, 3000), (PlacementResult{2, 1, 0}));
    EXPECT_EQ(addStampToStars(map, pool, stamp, 2000, 3000), (PlacementResult{0, 3, 0}));
    EXPECT_EQ(map.starCount(), 2);
}

TEST_F(Placement, WithNoFreeNameStarsAreCalledByTheirIds) {
    map.stars.resize(10);
    for (std::size_t i = 0; i < 10; ++i)
        map.stars[i].x = static_cast<std::uint16_t>(i);
    addStampToStars(map, pool, {{0, 0}, {5, 5}}, 100, 100);
    ASSERT_EQ(map.starCount(), 12);
    // IDs count from 0 and these names from 1, so the star with ID 10 is Planet 11.
    EXPECT_EQ(map.stars[10].name.str(), "Planet 11");
    EXPECT_EQ(map.stars[11].name.str(), "Planet 12");
}

// Without free names the new stars are called by their IDs, unless the map
// has such a name already: then the numbers count on past the highest.
TEST_F(Placement, WithNoFreeNameTheNumbersAreNewInTheMap) {
    const struct {
        std::vector<std::string> names; // of the map's stars
        std::vector<std::string> placed;
    } cases[] = {
        {{"a", "b"}, {"Planet 3", "Planet 4"}},
        {{"Planet 3", "b"}, {"Planet 4", "Planet 5"}},
        {{"Planet 1977", "Planet 12  "}, {"Planet 1978", "Planet 1979"}},
        {{"Planet 2x", "planet 9", "Planet -5"}, {"Planet 4", "Planet 5"}},
    };
    // In these cases the first number is one above the larger of the star count and the highest
    // number in use: Planet 1977 leads to 1978 although 3 is unused. The lower-case planet 9 does
    // not count, so three stars lead to 4.
    for (const auto& c : cases) {
        StarMap fresh;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            TStars& s = fresh.stars.emplace_back();
            s.x = static_cast<std::uint16_t>(i);
            s.name = c.names[i];
        }
        addStampToStars(fresh, pool, {{0, 0}, {5, 5}}, 100, 100);
        ASSERT_EQ(fresh.starCount(), static_cast<std::int32_t>(c.names.size() + 2));
        EXPECT_EQ(fresh.stars[c.names.size()].name.str(), c.placed[0]) << c.names[0];
        EXPECT_EQ(fresh.stars[c.names.size() + 1].name.str(), c.placed[1]) << c.names[0];
    }
}

TEST_F(Placement, CandidatesOffTheGamesPlaneAreLeftOut) {
    struct Case {
        std::int32_t x, y;
        PlacementResult expected;
    } const cases[] = {
        {5, 5, {2, 0, 2}},       // -5 and -15 are below 0
        {29995, 100, {2, 0, 2}}, // 30005 and the far one are above 30000
        {29990, 100, {3, 0, 1}}, // 30000 is on the plane
        {0, 30000, {2, 0, 2}},   // the top row still fits
        {0, 30001, {0, 0, 4}},
        {-2147483647 - 1, 0, {0, 0, 4}},
    };
    // The last point drives the sum past 32 bits: 5 + 2147483647 must count as outside and not
    // wrap to a negative number. The smallest click value does the same at the other end with -10.
    const std::vector<TStampStar> stamp{{0, 0}, {-10, 0}, {10, 0}, {-20, 2147483647}};
    for (const Case& c : cases) {
        StarMap fresh;
        EXPECT_EQ(addStampToStars(fresh, pool, stamp, c.x, c.y), c.expected) << c.x;
        // Positions are held in 16 bits, so a -5 let through would show up here as 65531.
        for (const TStars& s : fresh.stars)
            EXPECT_TRUE(s.x == c.x || s.x == c.x - 10 || s.x == c.x + 10) << s.x;
    }
}

TEST_F(Placement, HashedAndLinearScanAddTheSameStarsInTheSameOrder) {
    // Both remainders repeat after 300 steps, so the 500 stars stand on 300 positions and 200 of
    // them share a place with an earlier star.
    for (int i = 0; i < 500; ++i) {
        TStars& s = map.stars.emplace_back();
        s.x = static_cast<std::uint16_t>(1000 + (i * 37) % 300);
        s.y = static_cast<std::uint16_t>(1000 + (i * 91) % 300);
    }
    std::vector<TStampStar> stamp;
    // These repeat after 200 steps, so the second half finds each of its positions taken, whatever
    // the map holds.
    for (int i = 0; i < 400; ++i)
        stamp.push_back({(i * 13) % 200 - 100, (i * 29) % 200 - 100});
    // With the click at 1150 these land on x -50 to -21, all outside.
    for (int i = 0; i < 30; ++i)
        stamp.push_back({-1200 + i, 0});
    for (int i = 0; i < 50; ++i)
        pool.addName("Name " + std::to_string(i), true);

    // Copied before the first placement, because a second one on the same map would find its own
    // stars in the way.
    StarMap linear = map;
    NamePool linearPool = pool;
    pool.initFreeNames(true, map.stars);
    const PlacementResult fast = addStampToStars(map, pool, stamp, 1150, 1150);
    linearPool.initFreeNames(true, linear.stars);
    const PlacementResult slow =
        addStampToStars(linear, linearPool, stamp, 1150, 1150, PositionCheck::LinearScan);
    EXPECT_EQ(fast, slow);
    EXPECT_GT(fast.taken, 0);
    EXPECT_GT(fast.outside, 0);
    EXPECT_EQ(map.stars, linear.stars);
}

// Random maps and stamps, compact and spread, with repeated stamp points,
// points on map stars that share a row or a column with other points, and
// clicks near the edges of 0..65535.
TEST_F(Placement, FastPlacementMatchesTheLinearScanOnRandomMaps) {
    // The standard fixes the numbers of std::mt19937 for a seed, and taking remainders instead of
    // using a library distribution keeps the maps the same on every platform.
    std::mt19937 random(23);
    for (int i = 0; i < 50; ++i)
        pool.addName("Name " + std::to_string(i), true);
    PlacementResult total;
    for (int round = 0; round < 60; ++round) {
        // Side 60 crowds up to 2999 stars onto 3600 positions, while 65536 spans the whole 16-bit
        // range, much of it beyond 30000.
        const std::int32_t side = round % 3 == 0 ? 60 : round % 3 == 1 ? 2000 : 65536;
        StarMap base;
        base.stars.resize(random() % 3000);
        for (TStars& s : base.stars) {
            s.x = static_cast<std::uint16_t>(random() % side);
            s.y = static_cast<std::uint16_t>(random() % side);
        }
        std::vector<TStampStar> stamp(random() % 400);
        const std::int32_t reach = static_cast<std::int32_t>(random() % 3 == 0 ? 70000 : 100);
        for (TStampStar& p : stamp)
            p = {static_cast<std::int32_t>(random() % (2 * reach)) - reach,
                 static_cast<std::int32_t>(random() % (2 * reach)) - reach};
        // Written as k + 1 < size because the stamp can be empty, where size - 1 would wrap to a
        // huge number.
        for (std::size_t k = 0; k + 1 < stamp.size(); k += 7)
            stamp[k + 1] = stamp[k];
        const std::int32_t at = static_cast<std::int32_t>(random() % side);
        // The offset that leads from the click back to a map star: a star at x 12 and a click at
        // 40 give -28. It lands on that star, and counts as taken unless the star itself lies
        // outside.
        for (std::size_t k = 0; k < base.stars.size() && k < stamp.size(); k += 5)
            stamp[k] = {base.stars[k].x - at, base.stars[k].y - at};

        StarMap fast = base, linear = base;
        NamePool fastPool = pool, linearPool = pool;
        fastPool.initFreeNames(true, base.stars);
        linearPool.initFreeNames(true, base.stars);
        // Each run starts from the same seed, so that random draws cannot make the two maps
        // differ.
        randomSource().fixSeed(static_cast<std::uint64_t>(round));
        const PlacementResult a = addStampToStars(fast, fastPool, stamp, at, at);
        randomSource().fixSeed(static_cast<std::uint64_t>(round));
        const PlacementResult b =
            addStampToStars(linear, linearPool, stamp, at, at, PositionCheck::LinearScan);
        ASSERT_EQ(a, b) << round;
        ASSERT_EQ(fast.stars, linear.stars) << round;
        total.added += a.added;
        total.taken += a.taken;
        total.outside += a.outside;
    }
    // A round may have an empty map or stamp, so the totals prove that all three outcomes really
    // came up.
    EXPECT_GT(total.added, 1000);
    EXPECT_GT(total.taken, 1000);
    EXPECT_GT(total.outside, 100);
}

TEST(PlacementSummary, SaysWhatWasLeftOutAndWhy) {
    const struct {
        PlacementResult result;
        const char* counts;
    } cases[] = {
        {{3, 0, 0}, "3 stars placed"},
        {{1, 0, 0}, "1 star placed"},
        {{0, 0, 0}, "0 stars placed"},
        {{1, 2, 0}, "1 star placed, 2 left out (2 on taken positions)"},
        {{2, 1, 0}, "2 stars placed, 1 left out (1 on a taken position)"},
        {{0, 0, 1}, "0 stars placed, 1 left out (1 outside 0..30000 ly)"},
        {{0, 1, 4}, "0 stars placed, 5 left out (1 on a taken position, 4 outside 0..30000 ly)"},
    };
    // The number left out is the sum of both reasons, 1 + 4 = 5 in the last case, and a reason
    // with a count of zero is not named.
    for (const auto& c : cases) {
        EXPECT_EQ(placementCounts(c.result), c.counts);
        EXPECT_EQ(placementSummary(c.result), std::string("Stamp: ") + c.counts);
    }
}

TEST(CopySelection, StarsBecomeAStampAroundTheMiddleOfTheirBox) {
    std::vector<TStars> stars(5);
    const std::pair<int, int> at[] = {{7, 7}, {1000, 1000}, {1100, 1040}, {9, 9}, {1050, 1201}};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(at[i].first);
        stars[i].y = static_cast<std::uint16_t>(at[i].second);
    }
    // Only the chosen stars form the box; (7, 7) and (9, 9) would otherwise move its middle away
    // from (1050, 1100).
    EXPECT_EQ(stampFromStars(stars, {1, 2, 4}), (Stamp{221, {{-50, -100}, {50, -60}, {0, 101}}}));
    // One star has a span of 0, which leaves just the margin of 20 as the size.
    EXPECT_EQ(stampFromStars(stars, {2}), (Stamp{20, {{0, 0}}}));
    // The wider x span sets the size; the order given is kept.
    EXPECT_EQ(stampFromStars(stars, {2, 1}), (Stamp{120, {{50, 20}, {-50, -20}}}));
}

} // namespace
