/*
 * Checks the reach figures of tools/Reach.h against a plain count that compares every pair of
 * stars. Seeded random stars, some moved onto awkward places, go through plainReach and then
 * through computeReach, computeReachByLinks, reachLinks and ReachLinkIndex, which must agree on
 * groups, counts and links. Further tests cover the search for links near a box and distances at
 * the very edge of the range.
 */
#include "tools/Reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace starloom;

namespace {

// Coordinates run from 0 to side - 1, so side must be above 0 and at most 65536 to fit 16 bits.
// The numbers come straight from the generator, whose sequence the C++ standard fixes, unlike that
// of the distributions, so a seed gives the same stars on every platform.
std::vector<TStars> randomStars(std::uint32_t seed, int count, int side) {
    std::mt19937 pick(seed);
    std::vector<TStars> stars(static_cast<std::size_t>(count));
    for (TStars& s : stars) {
        s.x = static_cast<std::uint16_t>(pick() % static_cast<unsigned>(side));
        s.y = static_cast<std::uint16_t>(pick() % static_cast<unsigned>(side));
    }
    return stars;
}

// Every pair compared, groups by repeated flooding.
struct Plain {
    // Each link is entered at both of its stars, so the length of a star's list is its number of
    // links.
    std::vector<std::vector<int>> next;
    // Holds -1 until the flooding reaches the star, which is also how plainReach tells what is
    // left to visit.
    std::vector<int> group;
    // An isolated star has no link, a dead end exactly one.
    int groups = 0, largest = 0, isolated = 0, deadEnds = 0;
    // Each link once, the lower index first.
    std::set<std::pair<int, int>> links;
};

Plain plainReach(const std::vector<TStars>& stars, int range) {
    Plain p;
    const int n = static_cast<int>(stars.size());
    p.next.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double dx = stars[i].x - stars[j].x;
            const double dy = stars[i].y - stars[j].y;
            // In doubles, because the squares can add up to about 8.6 billion, too much for 32
            // bits. Whole numbers of that size are exact in a double, so a distance equal to the
            // range still counts as a link.
            if (std::sqrt(dx * dx + dy * dy) <= range) {
                p.next[i].push_back(j);
                p.next[j].push_back(i);
                p.links.insert({i, j});
            }
        }
    p.group.assign(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        // Counted before the skip below, since stars already flooded from an earlier one must be
        // counted too.
        p.isolated += p.next[i].empty();
        p.deadEnds += p.next[i].size() == 1;
        if (p.group[i] >= 0)
            continue;
        std::vector<int> todo{i};
        // The outer loop goes up by index, so groups are numbered in the order of their first
        // stars, the numbering that expectSameReach demands.
        p.group[i] = p.groups;
        int size = 0;
        while (!todo.empty()) {
            const int k = todo.back();
            todo.pop_back();
            ++size;
            for (int m : p.next[k])
                if (p.group[m] < 0) {
                    // Marked when put on the list, not when taken off, so no star is listed twice
                    // and size counts each one once.
                    p.group[m] = p.groups;
                    todo.push_back(m);
                }
        }
        p.largest = std::max(p.largest, size);
        ++p.groups;
    }
    return p;
}

// Random stars with some on one place and some exactly the range apart.
std::vector<TStars> trickyStars(std::uint32_t seed, int count, int side, int range) {
    std::vector<TStars> stars = randomStars(seed, count, side);
    std::mt19937 pick(seed + 1000);
    // The third leg is a 3-4-5 triangle: a range of 60 gives 36 and 48, exactly 60 apart. Where 5
    // does not divide the range, rounding down keeps it just inside: 7 gives 4 and 5, about 6.4
    // apart.
    const int legs[][2] = {{range, 0}, {0, range}, {3 * range / 5, 4 * range / 5}};
    // Starts at 1 because the next line divides by i and picks an earlier star. Writing i + 1 <
    // size avoids size - 1, which would wrap around for an empty list.
    for (std::size_t i = 1; i + 1 < stars.size(); i += 7) {
        const TStars& from = stars[pick() % i];
        TStars& s = stars[i];
        s = from;
        if (pick() % 2 == 0)
            continue; // a duplicate
        const auto& leg = legs[pick() % 3];
        const int x = from.x + (pick() % 2 ? leg[0] : -leg[0]);
        const int y = from.y + (pick() % 2 ? leg[1] : -leg[1]);
        // A step that leaves the 16-bit range is dropped rather than wrapped, and the star stays a
        // duplicate.
        if (x >= 0 && y >= 0 && x < 65536 && y < 65536) {
            s.x = static_cast<std::uint16_t>(x);
            s.y = static_cast<std::uint16_t>(y);
        }
    }
    return stars;
}

// Every way of counting gives the pairwise figures, partition and links.
void expectSameReach(const Reach& r, const Plain& p, const std::vector<TStars>& stars, int range) {
    EXPECT_EQ(r.range, range);
    EXPECT_EQ(r.groups, p.groups);
    EXPECT_EQ(r.largestGroup, p.largest);
    EXPECT_EQ(r.isolated, p.isolated);
    EXPECT_EQ(r.deadEnds, p.deadEnds);
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(r.group.size(), stars.size());
    ASSERT_EQ(r.links.size(), stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Numbered alike: in the order of their first stars.
        ASSERT_EQ(r.group[i], p.group[i]) << i;
        // Reach counts a star's links only up to 2, enough to tell none, one and more apart, so
        // five neighbours are compared as 2.
        ASSERT_EQ(r.links[i], std::min<std::size_t>(p.next[i].size(), 2)) << i;
    }
}

} // namespace

TEST(Reach, CountsAndGroupsAgreeWithComparingEveryPair) {
    const struct {
        int count, side, range;
    } cases[] = {{0, 100, 10},      {1, 100, 10},       {300, 2000, 60},    {300, 2000, 150},
                 {500, 300, 7},     {400, 30000, 3000}, {200, 50, 0},       {600, 65536, 5000},
                 {50, 10, 100},     {400, 40, 1},       {400, 60, 2},       {400, 90, 3},
                 {5000, 300, 4},    {3000, 30000, 50},  {800, 30000, 1000}, {700, 30000, 20000},
                 {500, 65536, 42426}, {500, 65536, 60000}, {300, 65536, 46341}, {2000, 2000, 25},
                 {1500, 1200, 80},  {6000, 2000, 100}};
    // Each case takes the next seed, so inserting one changes the stars of all the cases after it.
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " stars on " + std::to_string(c.side) +
                     " ly, range " + std::to_string(c.range));
        const std::vector<TStars> stars = trickyStars(seed++, c.count, c.side, c.range);
        const Plain p = plainReach(stars, c.range);
        std::vector<ReachLink> spanning;
        {
            SCOPED_TRACE("by cells");
            expectSameReach(computeReach(stars, c.range, &spanning), p, stars, c.range);
        }
        {
            SCOPED_TRACE("by links");
            expectSameReach(computeReachByLinks(stars, c.range), p, stars, c.range);
        }
        const auto links = reachLinks(stars, c.range);
        const std::set<std::pair<int, int>> linked(links.begin(), links.end());
        EXPECT_EQ(linked, p.links);
        // The set above would hide a link listed twice; comparing the sizes shows it.
        EXPECT_EQ(links.size(), p.links.size());
        EXPECT_EQ(ReachLinkIndex(stars, c.range).countLinks(),
                  static_cast<std::int64_t>(p.links.size()));
        // One tree per group: real links, as many as stars less groups, and
        // they join every group whole.
        EXPECT_EQ(spanning.size(), stars.size() - static_cast<std::size_t>(p.groups));
        std::vector<int> root(stars.size());
        std::iota(root.begin(), root.end(), 0);
        // Follows the parents up to the star that is its own root. Joining two roots below merges
        // their trees.
        const auto find = [&](int i) {
            while (root[static_cast<std::size_t>(i)] != i)
                i = root[static_cast<std::size_t>(i)];
            return i;
        };
        for (const auto& [i, j] : spanning) {
            ASSERT_LT(i, j);
            ASSERT_TRUE(p.links.count({i, j})) << i << " " << j;
            root[static_cast<std::size_t>(find(i))] = find(j);
        }
        // Maps each root to the group of its first star; emplace leaves an existing entry alone,
        // so later stars are compared with that one. A group left in two pieces would give two
        // roots and make the final size too large.
        std::map<int, int> same;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const auto [at, fresh] = same.emplace(find(static_cast<int>(i)), p.group[i]);
            ASSERT_EQ(at->second, p.group[i]) << i;
        }
        EXPECT_EQ(same.size(), static_cast<std::size_t>(p.groups));
    }
}

// The box includes its edges and may reach beyond the plane or shrink to a single point. A link
// counts when either end lies inside; one that merely crosses the box does not.
TEST(Reach, TheLinksNearABoxAreThoseWithAStarInIt) {
    const std::vector<TStars> stars = trickyStars(77, 3000, 4000, 120);
    const Plain p = plainReach(stars, 120);
    const ReachLinkIndex index(stars, 120);
    const struct {
        int x0, y0, x1, y1;
    } boxes[] = {{0, 0, 65535, 65535}, {1000, 1000, 1500, 1300}, {-50, -50, 100, 2000},
                 {3900, 0, 70000, 4000}, {2000, 2000, 2000, 2000}, {5000, 5000, 6000, 6000}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::to_string(b.x0) + "," + std::to_string(b.y0) + " .. " +
                     std::to_string(b.x1) + "," + std::to_string(b.y1));
        const auto in = [&](int i) {
            const TStars& s = stars[static_cast<std::size_t>(i)];
            return s.x >= b.x0 && s.x <= b.x1 && s.y >= b.y0 && s.y <= b.y1;
        };
        std::set<std::pair<int, int>> want;
        for (const auto& link : p.links)
            if (in(link.first) || in(link.second))
                want.insert(link);
        std::vector<ReachLink> got;
        // The limit equals the number of links wanted, so reaching it exactly must still count as
        // complete.
        EXPECT_TRUE(index.linksNear(b.x0, b.y0, b.x1, b.y1, want.size(), got));
        const std::set<std::pair<int, int>> gotSet(got.begin(), got.end());
        EXPECT_EQ(gotSet, want);
        EXPECT_EQ(got.size(), want.size());
        // With nothing wanted, size() - 1 would wrap around to a huge limit.
        if (want.empty())
            continue;
        // One fewer allowed: the walk stops, holding as many as allowed.
        EXPECT_FALSE(index.linksNear(b.x0, b.y0, b.x1, b.y1, want.size() - 1, got));
        // The vector still held the earlier result when passed in, so this size also shows that
        // the old links were replaced, not added to.
        EXPECT_EQ(got.size(), want.size() - 1);
        for (const auto& link : got)
            EXPECT_TRUE(want.count(link));
    }
}

TEST(Reach, DistanceExactlyTheRangeLinksAndStarsOnOnePlaceLink) {
    // The first star keeps its default place, 0,0, from which the distances below are reckoned.
    std::vector<TStars> stars(4);
    stars[1].x = 3;
    stars[1].y = 4; // 5 ly from the first
    stars[2].x = 3;
    stars[2].y = 4; // on the second's place
    stars[3].x = 8;
    stars[3].y = 9; // 7.07 ly from the second
    const Reach five = computeReach(stars, 5);
    // The first three stars form one group and the fourth stands alone.
    EXPECT_EQ(five.groups, 2);
    EXPECT_EQ(five.largestGroup, 3);
    EXPECT_EQ(five.isolated, 1);
    const Reach seven = computeReach(stars, 7);
    EXPECT_EQ(seven.groups, 2); // 7.07 is beyond 7
    // At 8 the fourth star joins through the second; it is about 12 ly from the first, so the
    // group holds together by steps, not by direct links.
    EXPECT_EQ(computeReach(stars, 8).groups, 1);
}
