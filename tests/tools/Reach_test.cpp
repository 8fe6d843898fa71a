/*
 * Checks the reach computation against a plain one that compares every pair of stars, then against
 * distances worked out by hand. Both get the same star list and range, so a differing count, group
 * or link means that the two methods disagree. The seeds count up from 1, so each run uses the
 * same maps.
 */
#include "tools/Reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace starloom;

namespace {

// The standard fixes the numbers mt19937 yields but not how distributions use them, so plain %
// makes the same stars with each library. A side of 65536 gives 0 to 65535, which just fits the
// 16-bit casts.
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
    std::vector<std::vector<int>> next;
    std::vector<int> group;
    int groups = 0, largest = 0, isolated = 0, deadEnds = 0;
    std::set<std::pair<int, int>> links;
};

Plain plainReach(const std::vector<TStars>& stars, int range) {
    Plain p;
    const int n = static_cast<int>(stars.size());
    p.next.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // In double, since two differences near 65535 square and add up to about 8.6 billion,
            // beyond a 32-bit int.
            const double dx = stars[i].x - stars[j].x;
            const double dy = stars[i].y - stars[j].y;
            if (std::sqrt(dx * dx + dy * dy) <= range) {
                p.next[i].push_back(j);
                p.next[j].push_back(i);
                p.links.insert({i, j});
            }
        }
    p.group.assign(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        p.isolated += p.next[i].empty();
        p.deadEnds += p.next[i].size() == 1;
        if (p.group[i] >= 0)
            continue;
        std::vector<int> todo{i};
        p.group[i] = p.groups;
        int size = 0;
        while (!todo.empty()) {
            const int k = todo.back();
            todo.pop_back();
            ++size;
            for (int m : p.next[k])
                if (p.group[m] < 0) {
                    p.group[m] = p.groups;
                    todo.push_back(m);
                }
        }
        p.largest = std::max(p.largest, size);
        ++p.groups;
    }
    return p;
}

} // namespace

TEST(Reach, CountsAndGroupsAgreeWithComparingEveryPair) {
    const struct {
        int count, side, range;
    } cases[] = {{0, 100, 10},     {1, 100, 10},       {300, 2000, 60},
                 {300, 2000, 150}, {500, 300, 7},      {400, 30000, 3000},
                 {200, 50, 0},     {600, 65536, 5000}, {50, 10, 100}};
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " stars on " + std::to_string(c.side) +
                     " ly, range " + std::to_string(c.range));
        const std::vector<TStars> stars = randomStars(seed++, c.count, c.side);
        const Reach r = computeReach(stars, c.range);
        const Plain p = plainReach(stars, c.range);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.groups, p.groups);
        EXPECT_EQ(r.largestGroup, p.largest);
        EXPECT_EQ(r.isolated, p.isolated);
        EXPECT_EQ(r.deadEnds, p.deadEnds);
        // The same partition: star pairs share a group in both or in neither.
        std::map<int, int> same;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // emplace keeps an entry that is already there, so a group of r spread over two groups
            // of p fails. This looks one way only; the equal group counts above rule out the
            // reverse, two groups of r inside one of p.
            const auto [at, fresh] = same.emplace(r.group[i], p.group[i]);
            ASSERT_EQ(at->second, p.group[i]) << i;
        }
        const auto links = reachLinks(stars, c.range);
        const std::set<std::pair<int, int>> linked(links.begin(), links.end());
        EXPECT_EQ(linked, p.links);
        // The set has dropped repeats, so comparing sizes shows a link reported twice.
        EXPECT_EQ(links.size(), p.links.size());
    }
}

TEST(Reach, DistanceExactlyTheRangeLinksAndStarsOnOnePlaceLink) {
    std::vector<TStars> stars(4);
    stars[1].x = 3;
    stars[1].y = 4; // 5 ly from the first
    stars[2].x = 3;
    stars[2].y = 4; // on the second's place
    stars[3].x = 8;
    stars[3].y = 9; // 7.07 ly from the second
    const Reach five = computeReach(stars, 5);
    EXPECT_EQ(five.groups, 2);
    EXPECT_EQ(five.largestGroup, 3);
    EXPECT_EQ(five.isolated, 1);
    const Reach seven = computeReach(stars, 7);
    EXPECT_EQ(seven.groups, 2); // 7.07 is beyond 7
    // At 8 the last star joins through the second and third, though it is 12.04 ly from the first.
    EXPECT_EQ(computeReach(stars, 8).groups, 1);
}
