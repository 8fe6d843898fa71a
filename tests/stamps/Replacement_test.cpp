/*
 * Exercises the list of stars waiting for a new spot: filling it, moving through it, placing stars
 * by hand or at random, and giving up. A star is named by its index in the map, and its old spot
 * does not count as taken while it waits. Entries are added first, then showReplace starts the
 * replace mode, which lasts until the list is empty or cleared. Placing moves the star in the map
 * that is passed in, so a test keeps using the map it started with.
 */
#include "stamps/Replacement.h"
#include "support/MapMaking.h"
#include "tools/Resize.h"
#include "util/Random.h"

#include <gtest/gtest.h>

namespace starloom::test {
namespace {

// Returns a replacement already in replace mode with the first listed star as the current one. The
// indices must be valid for the given map.
Replacement waiting(const StarMap& map, const std::vector<std::int32_t>& indices) {
    Replacement r;
    for (std::int32_t i : indices)
        r.addToReplace(i);
    r.showReplace(map);
    return r;
}

// Fixes the shared random source for the lifetime of the object. The destructor releases it on
// every way out of the scope, also when a failed ASSERT leaves early, so no other test inherits
// the seed.
struct SeededRandom {
    explicit SeededRandom(std::uint64_t seed) { randomSource().fixSeed(seed); }
    ~SeededRandom() { randomSource().unfixSeed(); }
};

TEST(Replacement, AddingKeepsOrderAndSkipsDuplicates) {
    Replacement r;
    for (std::int32_t i : {4, 2, 4, 7, 2})
        r.addToReplace(i);
    EXPECT_EQ(r.replaceList(), (std::vector<std::int32_t>{4, 2, 7}));
    EXPECT_TRUE(r.isListed(7));
    EXPECT_TRUE(r.isNotListed(3));
    EXPECT_TRUE(r.isNotListed(100));
}

TEST(Replacement, CursorMovesAndWhatIsShownAfterAPlacement) {
    struct Case {
        const char* what;
        std::vector<int> moves; // +1 next, -1 previous, 0 place at a free spot
        std::int32_t shown;     // star index shown afterwards
        std::int32_t size;
    };
    // Entries name the stars 1, 2 and 3.
    const std::vector<Case> cases = {
        {"next on the last shows the first", {1, 1, 1}, 1, 3},
        {"previous on the first shows the last", {-1}, 3, 3},
        {"placing the third shows the second", {-1, 0}, 2, 2},
        {"placing the first shows the former third", {0}, 3, 2},
        {"placing the middle one shows the former third", {1, 0}, 3, 2},
    };
    for (const Case& c : cases) {
        StarMap map = mapOf({{10, 10}, {10, 10}, {10, 10}, {10, 10}});
        Replacement r = waiting(map, {1, 2, 3});
        // Each move gets a fresh spot, starting at (100, 101), well away from the stars on (10,
        // 10), so a placement cannot fail for being taken.
        std::int32_t spot = 100;
        for (int move : c.moves) {
            if (move > 0)
                r.next();
            else if (move < 0)
                r.previous();
            else
                EXPECT_TRUE(r.placeCurrent(map, spot, spot + 1)) << c.what;
            spot += 2;
        }
        EXPECT_EQ(r.currentIndex(), c.shown) << c.what;
        EXPECT_EQ(r.size(), c.size) << c.what;
        EXPECT_TRUE(r.replaceMode()) << c.what;
    }
}

TEST(Replacement, FreeSpots) {
    // Star 1 waits on star 0's spot; star 3 waits alone on (30, 30).
    StarMap map = mapOf({{10, 10}, {10, 10}, {20, 20}, {30, 30}});
    Replacement r = waiting(map, {1, 3});
    struct Case {
        std::int32_t x, y;
        bool free;
    };
    // (10, 10) is taken by star 0 although star 1 waits there too, while (30, 30) is free because
    // its only star waits. Coordinates run from 0 to 65535; -1 and 65536 are outside and never
    // free.
    for (const Case& c :
         {Case{10, 10, false}, Case{20, 20, false}, Case{30, 30, true}, Case{11, 10, true},
          Case{-1, 10, false}, Case{10, 65536, false}, Case{65535, 0, true}}) {
        EXPECT_EQ(r.isFreeSpot(c.x, c.y), c.free) << c.x << "," << c.y;
        // The scan over the map has to agree with the quick answer for every spot, including those
        // out of range.
        EXPECT_EQ(r.isFreeSpotByScan(map, c.x, c.y), c.free) << c.x << "," << c.y;
    }
}

TEST(Replacement, APlacedStarBlocksItsSpotAndATakenClickChangesNothing) {
    StarMap map = mapOf({{10, 10}, {10, 10}, {10, 10}});
    Replacement r = waiting(map, {1, 2});
    // Star 0 is not listed and holds this spot. The refused placement must leave both the list and
    // the current star as they were.
    EXPECT_FALSE(r.placeCurrent(map, 10, 10));
    EXPECT_EQ(r.size(), 2);
    EXPECT_EQ(r.currentIndex(), 1);
    EXPECT_TRUE(r.placeCurrent(map, 50, 60));
    // Star 1 stopped waiting when it was placed, so its new spot now counts as taken for star 2.
    EXPECT_FALSE(r.placeCurrent(map, 50, 60));
    EXPECT_EQ(r.currentIndex(), 2);
    EXPECT_EQ(positionsOf(map)[2], (std::pair{10, 10}));
    EXPECT_TRUE(r.placeCurrent(map, 50, 61));
    // Placing the last waiting star ends the replace mode without a further call.
    EXPECT_FALSE(r.replaceMode());
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(positionsOf(map), (std::vector<std::pair<int, int>>{{10, 10}, {50, 60}, {50, 61}}));
}

TEST(Replacement, ClearAllLeavesTheStarsOnTheirSpots) {
    StarMap map = mapOf({{10, 10}, {10, 10}});
    Replacement r = waiting(map, {1});
    r.clearAll();
    EXPECT_FALSE(r.replaceMode());
    EXPECT_TRUE(r.isNotListed(1));
    EXPECT_EQ(positionsOf(map)[1], (std::pair{10, 10}));
}

TEST(Replacement, RandomPassOverAnExtentZeroWideFillsUpAndStops) {
    const SeededRandom seed(7);
    // x 5 only; y 0 .. 2 is drawn; (5, 0) is taken, so two spots are left
    // for three waiting stars.
    StarMap map = mapOf({{5, 0}, {5, 3}, {5, 0}, {5, 0}, {5, 0}});
    Replacement r = waiting(map, {2, 3, 4});
    // The pass has to notice that no spot is left, or it would go on drawing forever. The third
    // star stays listed and keeps its old position, so the user can still place it by hand.
    const RandomReplaceResult result = r.randomReplace(map);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.placed, 2);
    EXPECT_EQ(r.replaceList(), std::vector<std::int32_t>{4});
    EXPECT_TRUE(r.replaceMode());
    const auto at = positionsOf(map);
    EXPECT_EQ(at[2].first, 5);
    EXPECT_EQ(at[3].first, 5);
    EXPECT_NE(at[2], at[3]);
    for (int i : {2, 3})
        EXPECT_TRUE(at[i].second == 1 || at[i].second == 2) << at[i].second;
    EXPECT_EQ(at[4], (std::pair{5, 0}));
}

TEST(Replacement, RandomPassPlacesEveryStarInsideTheExtent) {
    const SeededRandom seed(3);
    // Stars 0 and 1 span the extent. The upper bounds are excluded, so x is drawn from 100 to 199
    // and y from 100 to 299.
    StarMap map = mapOf({{100, 100}, {200, 300}, {100, 100}, {100, 100}});
    Replacement r = waiting(map, {2, 3});
    const RandomReplaceResult result = r.randomReplace(map);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.placed, 2);
    EXPECT_FALSE(r.replaceMode());
    const auto at = positionsOf(map);
    for (int i : {2, 3}) {
        EXPECT_GE(at[i].first, 100);
        EXPECT_LT(at[i].first, 200);
        EXPECT_GE(at[i].second, 100);
        EXPECT_LT(at[i].second, 300);
        EXPECT_NE(at[i], at[0]);
    }
    EXPECT_NE(at[2], at[3]);
}

TEST(Replacement, HashedSpotsChooseWhatTheScanChooses) {
    for (std::uint64_t s : {1u, 2u}) {
        // 2000 stars with a side of 60 are packed far more densely than 3000 with 400, so the two
        // ways are compared both where free spots are scarce and where they are plentiful.
        for (auto [count, side] : {std::pair{2000, 60}, std::pair{3000, 400}}) {
            StarMap map = randomMap(count, side, static_cast<std::uint32_t>(s));
            const std::vector<std::int32_t> listed = resizeMap(map, 0.25, 0.25);
            // With no star listed, all the comparisons below would hold without testing anything.
            ASSERT_FALSE(listed.empty());
            // Copied after the resize, so both passes begin with equal positions and each moves
            // the stars of its own map.
            StarMap other = map;
            Replacement fast = waiting(map, listed);
            Replacement slow = waiting(other, listed);
            RandomReplaceResult a, b;
            {
                // Each pass gets its own scope, so the same seed starts the same draws twice. A
                // single different answer from one of the checks would then show up as different
                // positions or a different rest of the list.
                const SeededRandom seed(s);
                a = fast.randomReplace(map, SpotCheck::Hashed);
            }
            {
                const SeededRandom seed(s);
                b = slow.randomReplace(other, SpotCheck::Scan);
            }
            EXPECT_EQ(a.placed, b.placed);
            EXPECT_EQ(a.stopped, b.stopped);
            EXPECT_EQ(fast.replaceList(), slow.replaceList());
            EXPECT_EQ(positionsOf(map), positionsOf(other));
        }
    }
}

} // namespace
} // namespace starloom::test
