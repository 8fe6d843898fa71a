/*
 * Tests making a map rotationally symmetric: one wedge about the centre is kept, the other stars
 * are removed, and the wedge is copied once for each further player. The centre is the one stored
 * in the map's extent, so the tests refresh or set it before the call. They follow the outcome
 * through the counts, the order and names of the copies, and the returned edit that undoes and
 * redoes the whole change. The last test compares CopyPlacer with the plain placing of copies,
 * coordinate by coordinate.
 */
#include "tools/Symmetry.h"

#include "document/EditCommands.h"
#include "names/NamePool.h"
#include "util/Text.h"

#include "support/MapMaking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>

using namespace starloom;
using starloom::test::distinctRandomMap;

namespace {

// The distance from the star turned by `angle` about the centre to the
// nearest star of the map.
double partnerDistance(const StarMap& map, const TStars& s, double angle) {
    // Uses the stored centre, which must still be the one the copies were turned about; a centre
    // worked out afresh could shift every partner.
    const double cx = map.extent.centerX, cy = map.extent.centerY;
    const double dx = s.x - cx, dy = s.y - cy;
    const double tx = cx + dx * std::cos(angle) - dy * std::sin(angle);
    const double ty = cy + dx * std::sin(angle) + dy * std::cos(angle);
    double nearest = 1e9;
    for (const TStars& t : map.stars)
        nearest = std::min(nearest, std::hypot(t.x - tx, t.y - ty));
    return nearest;
}

} // namespace

TEST(Symmetry, EveryStarHasAPartnerOneTurnOnAndTheCountsAddUp) {
    for (std::int32_t players = kMinSymmetry; players <= kMaxSymmetry; ++players) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(players) + " players, map " + std::to_string(seed));
            // The corners of this square are about 7071 ly from its middle near 10000, so a copy
            // turned by any angle stays on the plane. That is why nothing may be left out below.
            StarMap map = distinctRandomMap(seed, 400, 5000, 15000);
            const std::int32_t before = map.starCount();
            NamePool pool;
            const SymmetryResult r = makeSymmetric(map, pool, players);
            ASSERT_TRUE(r.edit);
            EXPECT_EQ(r.kept + r.removed, before);
            EXPECT_EQ(r.outside + r.taken, 0);
            // With nothing left out, each kept star yields one copy for every player but the
            // first.
            EXPECT_EQ(r.added, r.kept * (players - 1));
            ASSERT_EQ(map.starCount(), r.kept + r.added);
            std::set<std::pair<int, int>> positions;
            for (const TStars& s : map.stars)
                positions.insert({s.x, s.y});
            EXPECT_EQ(positions.size(), map.stars.size());
            // One player's share of the full turn, in radians.
            const double step = 2 * std::numbers::pi / players;
            // Every star is tested, copies included, and at each turn, so the pattern must hold
            // from any wedge and not just from the kept one. Positions are whole numbers, hence
            // the allowance of 1 ly.
            for (const TStars& s : map.stars)
                for (std::int32_t k = 1; k < players; ++k)
                    ASSERT_LE(partnerDistance(map, s, k * step), 1.0)
                        << s.x << ", " << s.y << " turned " << k << " times";
            // Copies carry their originals' types and new names.
            for (std::int32_t i = r.kept; i < map.starCount(); ++i) {
                const TStars& copy = map.stars[static_cast<std::size_t>(i)];
                // Copies follow the kept stars in blocks, one block a turn, each in the order of
                // the originals. With 100 kept stars, index 250 is in the second block and copies
                // star 50.
                const TStars& original = map.stars[static_cast<std::size_t>((i - r.kept) % r.kept)];
                EXPECT_EQ(copy.starType, original.starType);
                // The pool is empty, so a copy is named after its own ID, which is its index plus
                // one.
                EXPECT_EQ(copy.name, "Planet " + std::to_string(i + 1));
            }
        }
    }
}

TEST(Symmetry, TheWedgeStartsAtThePositiveXAxisCounterClockwise) {
    StarMap map;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{2000, 1000}, {1000, 2000}, {0, 1000}, {1000, 0}}) {
        TStars& s = map.stars.emplace_back();
        s.x = static_cast<std::uint16_t>(x);
        s.y = static_cast<std::uint16_t>(y);
    }
    map.getGalaxyStats(); // centre 1000, 1000
    NamePool pool;
    // A quarter: the star on the positive x axis is kept, the one straight up
    // begins the next wedge.
    const SymmetryResult r = makeSymmetric(map, pool, 4);
    // Each wedge includes its first edge and excludes its last: with 90 degrees a wedge, the star
    // at angle 0 stays and those at 90, 180 and 270 go.
    EXPECT_EQ(r.kept, 1);
    EXPECT_EQ(r.removed, 3);
    ASSERT_EQ(map.starCount(), 4);
    // Compared as a set because only the positions matter here; the order of the copies is checked
    // separately afterwards.
    const std::set<std::pair<int, int>> got = {{map.stars[0].x, map.stars[0].y},
                                               {map.stars[1].x, map.stars[1].y},
                                               {map.stars[2].x, map.stars[2].y},
                                               {map.stars[3].x, map.stars[3].y}};
    EXPECT_EQ(got,
              (std::set<std::pair<int, int>>{{2000, 1000}, {1000, 2000}, {0, 1000}, {1000, 0}}));
    EXPECT_EQ(map.stars[1].x, 1000); // the first copy a quarter turn on: straight up
    EXPECT_EQ(map.stars[1].y, 2000);
}

TEST(Symmetry, CopiesOffThePlaneOrOnTakenPlacesAreLeftOutAndCounted) {
    StarMap map;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {29000, 15000}, {29900, 15050}, {15000, 15000}, {500, 15000}, {15000, 29990}}) {
        TStars& s = map.stars.emplace_back();
        s.x = static_cast<std::uint16_t>(x);
        s.y = static_cast<std::uint16_t>(y);
    }
    map.getGalaxyStats();
    // The extent alone would put the centre at (15200, 22495). Setting it by hand gives half turns
    // that are easy to follow: x becomes 30000 - x, and y likewise.
    map.extent.centerX = 15000;
    map.extent.centerY = 15000;
    NamePool pool;
    // Two players: the stars right of the centre are turned half round.
    const SymmetryResult r = makeSymmetric(map, pool, 2);
    // Kept: the two on the right, the centre and the one straight up (angle 90 < 180).
    EXPECT_EQ(r.kept, 4);
    // The star at (500, 15000) lies at exactly 180 degrees, where the second wedge begins.
    EXPECT_EQ(r.removed, 1);
    // 29900 turns to 100 (on the plane); 15000,29990 turns to 15000,10 and
    // 29000,15000 to 1000,15000; the centre's copy would land on itself.
    EXPECT_EQ(r.added, 3);
    // Turning the centre star leaves it where it is, so its copy meets an occupied position and is
    // dropped.
    EXPECT_EQ(r.taken, 1);
    // The text names only the reason that occurred; copies outside the plane are not mentioned
    // when there are none.
    EXPECT_EQ(symmetryCounts(r),
              "4 stars kept, 1 removed, 3 copies added, 1 left out (1 on a taken position)");

    // A star in the plane's corner, turned a third round, leaves it.
    StarMap edge;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{29000, 25000}, {16000, 15500}}) {
        TStars& s = edge.stars.emplace_back();
        s.x = static_cast<std::uint16_t>(x);
        s.y = static_cast<std::uint16_t>(y);
    }
    edge.getGalaxyStats();
    edge.extent.centerX = 15000;
    edge.extent.centerY = 15000;
    const SymmetryResult three = makeSymmetric(edge, pool, 3);
    EXPECT_EQ(three.kept, 2);
    // Both of its copies, at 155 and 275 degrees, lie beyond the plane's edge.
    EXPECT_EQ(three.outside, 2);
    EXPECT_EQ(three.added, 2);
    EXPECT_EQ(edge.starCount(), 4);
    EXPECT_EQ(symmetryCounts(three),
              "2 stars kept, 0 removed, 2 copies added, 2 left out (2 outside 0..30000 ly)");
    EXPECT_NE(symmetryCounts(three).find("outside 0..30000 ly"), std::string::npos);
}

// Every name the copies get is new in the map, also when the pool runs out
// and the kept stars already carry "Planet N" names of their own.
TEST(Symmetry, CopiesGetNamesTheMapDoesNotHave) {
    // Each case sets a different trap. Removing stars shifts the IDs, so a kept star may carry the
    // number a copy's ID would suggest; numbers far ahead, with trailing blanks, may be met later;
    // and a short pool forces a change from pool names to numbered ones.
    const struct {
        const char* what;
        std::int32_t players;
        std::int32_t poolNames;
        std::function<std::string(std::int32_t)> keptName;
    } cases[] = {
        {"kept stars named by their IDs", 5, 0,
         [](std::int32_t i) { return "Planet " + std::to_string(i + 1); }},
        {"kept stars named far ahead", 5, 0,
         [](std::int32_t i) { return "Planet " + std::to_string(3 * i + 7) + "   "; }},
        {"a few pool names first", 3, 25,
         [](std::int32_t i) { return "Planet " + std::to_string(1000 - i); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StarMap map = distinctRandomMap(4, 1500, 2000, 28000);
        for (std::size_t i = 0; i < map.stars.size(); ++i)
            map.stars[i].name = c.keptName(static_cast<std::int32_t>(i));
        NamePool pool;
        for (std::int32_t i = 0; i < c.poolNames; ++i)
            pool.addName("Pool " + std::to_string(i), true);
        pool.initFreeNames(false, map.stars);
        const SymmetryResult r = makeSymmetric(map, pool, c.players);
        // Far more copies than the 25 pool names, so numbered names are certainly needed.
        ASSERT_GT(r.added, 500);
        std::set<std::string> names;
        // Names are compared after trimControl, so two that differ only in what it strips count as
        // one. The insert reports false for a name already seen.
        for (const TStars& s : map.stars)
            EXPECT_TRUE(names.insert(trimControl(s.name.view())).second) << s.name.str();
    }
}

TEST(Symmetry, OneUndoGivesTheMapBackAndRedoTheSymmetricOne) {
    StarMap map = distinctRandomMap(9, 300, 1000, 9000);
    // A selection and a current star are set first so that undo has more than default values to
    // restore.
    map.setSelection({3, 4, 200});
    map.currentStar = 250;
    // A full copy, because makeSymmetric changes the map's own list in place.
    const std::vector<TStars> before = map.stars;
    const EditState state = EditState::of(map);
    NamePool pool;
    SymmetryResult r = makeSymmetric(map, pool, 5);
    const std::vector<TStars> after = map.stars;
    // If the edit had changed nothing, the undo and redo checks would pass without proving
    // anything.
    ASSERT_NE(after, before);
    r.edit->undo(map);
    EXPECT_EQ(map.stars, before);
    EXPECT_EQ(EditState::of(map), state);
    r.edit->redo(map);
    EXPECT_EQ(map.stars, after);
    // A second undo after the redo shows that the edit can be run back and forth more than once.
    r.edit->undo(map);
    EXPECT_EQ(map.stars, before);
}

TEST(Symmetry, PlayersOutsideTwoToEightAreRefused) {
    // 1 and 9 lie directly beside the accepted range of 2 to 8.
    for (const std::int32_t players : {-1, 0, 1, 9}) {
        StarMap map = distinctRandomMap(4, 20, 0, 100);
        const std::vector<TStars> before = map.stars;
        NamePool pool;
        EXPECT_THROW(makeSymmetric(map, pool, players), EditRefused) << players;
        // A refusal must leave the stars untouched, so the player count has to be rejected before
        // any of them is removed.
        EXPECT_EQ(map.stars, before);
    }
}

TEST(Symmetry, CopiesArePlacedWhereThePlainWayPlacesThem) {
    std::mt19937 pick(5);
    // The centres cover a whole position, one halfway between positions where rounding matters,
    // one at the plane's edge where copies fall outside, and a tight cluster with very small
    // offsets.
    const struct {
        double centreX, centreY;
        int spread;
    } centres[] = {{15000, 15000, 15000}, {15000.5, 14999.5, 15000}, {1234, 30000, 800},
                   {20000, 7000, 40}};
    for (std::int32_t players = kMinSymmetry; players <= kMaxSymmetry; ++players)
        for (const auto& c : centres) {
            SCOPED_TRACE(std::to_string(players) + " players about " + std::to_string(c.centreX) +
                         "," + std::to_string(c.centreY));
            CopyPlacer placer(c.centreX, c.centreY, players);
            for (int n = 0; n < 1000; ++n) {
                TStars star;
                // Draws a whole coordinate at most spread away from the truncated centre: 1234
                // with a spread of 800 gives 434 to 2034. The clamp keeps the cast to 16 bits from
                // wrapping.
                const auto near = [&](double at) {
                    const int v = static_cast<int>(at) - c.spread +
                                  static_cast<int>(pick() % static_cast<unsigned>(2 * c.spread + 1));
                    return static_cast<std::uint16_t>(std::clamp(v, 0, 65535));
                };
                star.x = near(c.centreX);
                star.y = near(c.centreY);
                CopyPlace fast[kMaxSymmetry], plain[kMaxSymmetry];
                placer.place(star, fast);
                placeCopiesPlain(star, c.centreX, c.centreY, players, plain);
                // Starts at 1 because turn 0 would be the star itself.
                for (std::int32_t k = 1; k < players; ++k) {
                    // Equality is exact, so the placer must also agree with the plain way on how
                    // each coordinate is rounded.
                    ASSERT_EQ(fast[k].x, plain[k].x) << star.x << "," << star.y << " turn " << k;
                    ASSERT_EQ(fast[k].y, plain[k].y) << star.x << "," << star.y << " turn " << k;
                }
            }
        }
}
