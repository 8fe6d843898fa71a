/*
 * Exercises the choice, measurement and saving of home stars against answers that can be worked
 * out independently. Maps come from a fixed lattice or a seeded generator, chooseStarts or
 * measureStarts turns one into a StartsResult, and the tests hold its homes and figures against
 * brute-force counts, known symmetry or a repeated run. Homes are indices into the map's star
 * list, so a result only makes sense beside the map it came from. The last tests take a result
 * through its table and JSON forms and divide a chart rectangle among homes.
 */
#include "tools/Starts.h"

#include "chart/StartsOverlay.h"
#include "names/NamePool.h"
#include "tools/Reach.h"
#include "tools/Symmetry.h"
#include "util/Errors.h"

#include "support/MapMaking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

using namespace starloom;
using starloom::test::distinctRandomMap;

namespace {

// Stays squared and in 64 bits: coordinates are 16-bit, so the two squares can add up to about
// 8.6e9, past a 32-bit integer. Without a square root the comparisons are exact.
std::int64_t distance2(const TStars& a, const TStars& b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x, dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// Recomputes the smallest gap between two homes from the star positions instead of relying on the
// result's own figure. With fewer than two homes no pair is compared and the largest 64-bit value
// comes back.
std::int64_t least2(const std::vector<TStars>& stars, const StartsResult& r) {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (std::size_t a = 0; a < r.homes.size(); ++a)
        for (std::size_t b = a + 1; b < r.homes.size(); ++b)
            least = std::min(least, distance2(stars[static_cast<std::size_t>(r.homes[a].star)],
                                              stars[static_cast<std::size_t>(r.homes[b].star)]));
    return least;
}

// Compares the written form, so a spread counts as even when its text is 1.00, whatever finer
// digits the number behind it has.
void expectAllEven(const StartsResult& r) {
    for (std::size_t f = 0; f < kStartFigures; ++f)
        EXPECT_EQ(spreadText(r.spread[f]), "1.00") << figureKey(static_cast<StartFigure>(f));
}

} // namespace

TEST(Starts, ASquareLatticeGivesEveryPlayerTheSame) {
    StarMap map;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y) {
            TStars& s = map.stars.emplace_back();
            s.x = static_cast<std::uint16_t>(1000 + 200 * x);
            s.y = static_cast<std::uint16_t>(1000 + 200 * y);
            // Types turn with the lattice, so that a quarter turn keeps them.
            const int ring = std::max(std::abs(2 * x - 11), std::abs(2 * y - 11));
            // Doubling the offset from the middle, 5.5, keeps the ring a whole number: columns 0
            // and 11 both give 11, columns 5 and 6 both give 1. Stars that a quarter turn swaps
            // therefore share a ring and a type.
            s.starType = static_cast<std::uint16_t>(1 + ring * 2);
        }
    for (const std::int32_t players : {2, 4}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        // Neighbours in a row are 200 ly apart and diagonal ones about 283, so a range of 250
        // links each star to its side neighbours and the whole lattice hangs together.
        const StartsResult r = chooseStarts(map.stars, {players, 250, std::nullopt, 7, 60});
        ASSERT_EQ(r.homes.size(), static_cast<std::size_t>(players));
        EXPECT_EQ(r.method, "orbit");
        expectAllEven(r);
    }
}

TEST(Starts, AMapMadeSymmetricGetsAnOrbitWithEveryFigureEven) {
    for (std::int32_t players = kMinSymmetry; players <= kMaxSymmetry; ++players) {
        SCOPED_TRACE(std::to_string(players) + " players");
        // The player count doubles as the seed, so each round works on a different map.
        StarMap map = distinctRandomMap(static_cast<std::uint32_t>(players), 1500, 4000, 16000);
        NamePool pool;
        makeSymmetric(map, pool, players);
        const StartsResult r = chooseStarts(map.stars, {players, 1200, std::nullopt, 3, 60});
        ASSERT_EQ(r.homes.size(), static_cast<std::size_t>(players));
        EXPECT_EQ(r.method, "orbit");
        expectAllEven(r);
        // Far out, not huddled at the centre.
        EXPECT_GT(r.leastDistance, 2000);
    }
    // Copies that fell off the plane move the stars' mean; the symmetry is
    // found all the same.
    for (const std::int32_t players : {3, 5}) {
        SCOPED_TRACE(std::to_string(players) + " players, cut at the plane's edge");
        StarMap map = distinctRandomMap(static_cast<std::uint32_t>(players), 1500, 1000, 13000);
        NamePool pool;
        const SymmetryResult made = makeSymmetric(map, pool, players);
        // Without this the loop could pass on maps where no copy was lost, and the shifted mean
        // would go untested.
        ASSERT_GT(made.outside, 0);
        EXPECT_EQ(chooseStarts(map.stars, {players, 1200, std::nullopt, 3, 60}).method, "orbit");
    }
}

TEST(Starts, TheLeastDistanceIsTheBestOfEveryChoice) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        const StarMap map = distinctRandomMap(seed, 30, 1000, 4000);
        for (const std::int32_t players : {2, 3}) {
            SCOPED_TRACE("map " + std::to_string(seed) + ", " + std::to_string(players) +
                         " players");
            // Brute force: the largest value, over every possible choice, of the smallest squared
            // gap inside that choice. Thirty stars give 435 pairs or 4060 triples, few enough to
            // try them all.
            std::int64_t best = 0;
            const auto n = map.stars.size();
            for (std::size_t a = 0; a < n; ++a)
                for (std::size_t b = a + 1; b < n; ++b) {
                    // For two players the pair is already the whole choice, so the third loop is
                    // skipped.
                    if (players == 2) {
                        best = std::max(best, distance2(map.stars[a], map.stars[b]));
                        continue;
                    }
                    for (std::size_t c = b + 1; c < n; ++c)
                        best = std::max(best,
                                        std::min({distance2(map.stars[a], map.stars[b]),
                                                  distance2(map.stars[a], map.stars[c]),
                                                  distance2(map.stars[b], map.stars[c])}));
                }
            // A range that links every star: any choice is open.
            const StartsResult r = chooseStarts(map.stars, {players, 5000, std::nullopt, 1, 60});
            EXPECT_EQ(least2(map.stars, r), best);
        }
    }
}

TEST(Starts, ASearchOnALargerMapKeepsTheRulesAndRepeatsWithItsSeed) {
    const StarMap map = distinctRandomMap(11, 3000, 0, 20000);
    const StartsRequest request{8, 600, std::nullopt, 42, 60};
    const StartsResult r = chooseStarts(map.stars, request);
    EXPECT_EQ(r.method, "search");
    const Reach reach = computeReach(map.stars, 600);
    // Counts the stars of each reach group. A home must belong to a group as large as the largest
    // one; comparing sizes rather than group numbers also accepts a tie between groups.
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(reach.groups));
    for (const std::int32_t g : reach.group)
        ++sizes[static_cast<std::size_t>(g)];
    // A set drops repeats, so its size of 8 below shows that no star was given to two players.
    std::set<std::int32_t> homes;
    for (const HomeFigures& h : r.homes) {
        homes.insert(h.star);
        EXPECT_EQ(sizes[static_cast<std::size_t>(reach.group[static_cast<std::size_t>(h.star)])],
                  reach.largestGroup);
    }
    EXPECT_EQ(homes.size(), 8u);
    // Eight homes on 20000 ly: a good spread keeps them thousands of ly apart.
    EXPECT_GT(r.leastDistance, 4500);
    // The same request, seed included, must give the same homes in the same player order.
    const StartsResult again = chooseStarts(map.stars, request);
    for (std::size_t p = 0; p < r.homes.size(); ++p)
        EXPECT_EQ(again.homes[p].star, r.homes[p].star);

    // At a smaller least distance the fairness search has more room.
    const StartsResult loose = chooseStarts(map.stars, {8, 600, 3000, 42, 60});
    EXPECT_GE(least2(map.stars, loose), 3000 * 3000);
    // The looser request also allows the stricter one's choices, so its worst spread should be no
    // larger; the 1e-9 only absorbs rounding in the doubles.
    EXPECT_LE(loose.worstSpread(), r.worstSpread() + 1e-9);
}

TEST(Starts, RequestsTheMapCannotMeetAreRefusedWithTheReason) {
    const StarMap map = distinctRandomMap(5, 40, 0, 30000);
    // Each case breaks one condition. With a range of 10 ly, 40 stars scattered over 30000 ly form
    // no group big enough for 3 players. The counts 31 and 1 lie just outside the limits. In the
    // last case 60000 ly links everything, so only the distance fails: four stars in a square with
    // a diagonal of about 42426 ly cannot all be 40000 apart.
    struct Case {
        StartsRequest request;
        const char* says;
    } cases[] = {
        {{3, 10, std::nullopt, 1, 60}, "fewer than 3 players"},
        {{31, 30000, std::nullopt, 1, 60}, "from 2 to 30, not 31"},
        {{1, 30000, std::nullopt, 1, 60}, "from 2 to 30, not 1"},
        {{2, 0, std::nullopt, 1, 60}, "range must be from 1 to 60000"},
        {{4, 60000, 40000, 1, 60}, "cannot be 40000 ly apart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            chooseStarts(map.stars, c.request);
            // Reached only when chooseStarts returns normally, so a request that is accepted fails
            // the test.
            ADD_FAILURE() << "not refused";
        } catch (const StartsRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(Starts, GivenHomesAreMeasuredAsCountedByHand) {
    const StarMap map = distinctRandomMap(9, 300, 0, 3000);
    const std::vector<std::int32_t> homes{5, 100, 250};
    const std::int32_t range = 300;
    const StartsResult r = measureStarts(map.stars, homes, range);
    EXPECT_EQ(r.method, "given");
    // Gives each star to its nearest home. The strict comparison leaves a star at equal distances
    // with the home listed first.
    std::vector<double> territory(3, 0);
    for (const TStars& s : map.stars) {
        std::size_t owner = 0;
        for (std::size_t h = 1; h < 3; ++h)
            if (distance2(s, map.stars[static_cast<std::size_t>(homes[h])]) <
                distance2(s, map.stars[static_cast<std::size_t>(homes[owner])]))
                owner = h;
        ++territory[owner];
    }
    for (std::size_t h = 0; h < 3; ++h) {
        SCOPED_TRACE("home " + std::to_string(h));
        const TStars& home = map.stars[static_cast<std::size_t>(homes[h])];
        std::array<std::int32_t, 3> within{};
        std::array<std::int32_t, 3> classes{};
        double nearest = 1e9, nearestHome = 1e9;
        for (std::size_t i = 0; i < map.stars.size(); ++i) {
            // A home is not its own neighbour; without the skip its distance of 0 would become the
            // nearest star and add one to each count.
            if (static_cast<std::int32_t>(i) == homes[h])
                continue;
            const double d = std::sqrt(static_cast<double>(distance2(home, map.stars[i])));
            nearest = std::min(nearest, d);
            // The counts are cumulative over one, two and three ranges: a star 450 ly away adds
            // nothing within 300 but one each within 600 and 900.
            for (int k = 0; k < 3; ++k)
                within[static_cast<std::size_t>(k)] += d <= range * (k + 1);
            // Integer division puts types 1 to 7 in class 0, 8 to 14 in class 1 and 15 to 21 in
            // class 2, counted out to two ranges, here 600 ly.
            if (d <= 2 * range)
                ++classes[static_cast<std::size_t>((map.stars[i].starType - 1) / 7)];
        }
        for (std::size_t o = 0; o < 3; ++o)
            if (o != h)
                nearestHome = std::min(
                    nearestHome, std::sqrt(static_cast<double>(distance2(
                                     home, map.stars[static_cast<std::size_t>(homes[o])]))));
        const HomeFigures& f = r.homes[h];
        EXPECT_EQ(f.star, homes[h]);
        EXPECT_EQ(f.within, within);
        EXPECT_EQ(f.classes2R, classes);
        EXPECT_DOUBLE_EQ(f.nearestStar, nearest);
        EXPECT_DOUBLE_EQ(f.nearestHome, nearestHome);
        EXPECT_DOUBLE_EQ(f.territory, territory[h]);
    }
    // One star cannot be home to two players, and index 300 is one past the last of 300 stars.
    EXPECT_THROW(measureStarts(map.stars, {1, 1}, range), StartsRefused);
    EXPECT_THROW(measureStarts(map.stars, {1, 300}, range), StartsRefused);
}

TEST(Starts, TheSavedListGivesBackItsHomes) {
    StarMap map = distinctRandomMap(4, 50, 0, 5000);
    // A name with both a comma and quotes needs the full CSV treatment: the field is wrapped in
    // quotes and each inner quote is doubled.
    map.stars[7].name = "Comma, \"quoted\" star";
    const StartsResult r = measureStarts(map.stars, {7, 20, 33}, 500);
    const std::string csv = startsTable(r, map.stars, ',');
    EXPECT_NE(csv.find("\"Comma, \"\"quoted\"\" star\""), std::string::npos) << csv;
    EXPECT_EQ(readStartsCsv(csv, map.starCount()), (std::vector<std::int32_t>{7, 20, 33}));
    // The files hold IDs, which are the index plus one: index 7 is written as 8, and 51 is the
    // first ID that a map of 50 stars does not have.
    EXPECT_THROW(readStartsCsv("player,id\n1,51\n", map.starCount()), FormatError);
    EXPECT_THROW(readStartsCsv("", map.starCount()), FormatError);
    const std::string json = startsJson(r, map.stars);
    EXPECT_NE(json.find("\"homes\":[{\"player\":1,\"id\":8,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"spread\":{\"withinR\":"), std::string::npos) << json;
}

TEST(Starts, TerritoriesShareOutTheChartWithoutGapOrOverlap) {
    // Shoelace formula: the cross products of neighbouring corners add up to twice the signed
    // area. The absolute value makes the direction of the corners irrelevant, and an empty cell
    // gives 0.
    const auto area = [](const std::vector<LyPoint>& cell) {
        double twice = 0;
        for (std::size_t k = 0; k < cell.size(); ++k) {
            // The remainder joins the last corner back to the first, closing the outline.
            const LyPoint p = cell[k], q = cell[(k + 1) % cell.size()];
            twice += p.x * q.y - q.x * p.y;
        }
        return std::abs(twice) / 2;
    };
    struct Case {
        const char* name;
        std::vector<LyPoint> homes;
    } cases[] = {
        {"two", {{100, 100}, {900, 900}}},
        {"a row", {{100, 500}, {300, 500}, {500, 500}, {700, 500}}},
        {"one outside the view", {{500, 500}, {5000, 5000}, {200, 800}}},
        {"two on one place", {{300, 300}, {300, 300}, {700, 700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double total = 0;
        for (std::size_t i = 0; i < c.homes.size(); ++i) {
            // A home outside the rectangle is allowed. The one at (5000, 5000) is farther than
            // (500, 500) from every point of the view, so it has no area there.
            const std::vector<LyPoint> cell = territoryCell(c.homes, i, 0, 0, 1000, 1000);
            // Every corner is no nearer another home than its own.
            for (const LyPoint& p : cell)
                for (const LyPoint& o : c.homes)
                    EXPECT_LE(std::hypot(p.x - c.homes[i].x, p.y - c.homes[i].y),
                              std::hypot(p.x - o.x, p.y - o.y) + 1e-6);
            total += area(cell);
        }
        // Two homes on one place each have the whole of their part.
        const double expected = std::string(c.name) == "two on one place" ? 1e6 + 1e6 / 2 : 1e6;
        // Together with the corner check, a sum equal to the whole square leaves no room for gaps
        // or overlaps. The line halfway between (300, 300) and (700, 700) is the square's
        // diagonal, so the shared-place case counts three halves: 1500000.
        EXPECT_NEAR(total, expected, 1e-3);
    }
}
