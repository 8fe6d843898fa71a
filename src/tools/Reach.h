// How far a ship can get: stars no farther apart than a range are linked;
// linked stars form groups. The stars are sorted into square cells so that
// each is compared only with the stars of the cells around it.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace starloom {

inline constexpr std::int32_t kMaxReachRange = 60000;

using ReachLink = std::pair<std::int32_t, std::int32_t>; // two stars, first < second

// A star's position alone: what the counts read, a copy small enough to hand
// to another thread.
struct ReachPoint {
    std::uint16_t x, y;
};
std::vector<ReachPoint> reachPoints(const std::vector<TStars>& stars);

struct Reach {
    std::int32_t range = 0;
    std::int32_t groups = 0;
    std::int32_t largestGroup = 0;
    std::int32_t isolated = 0;       // stars without a link
    std::int32_t deadEnds = 0;       // stars with exactly one link
    std::vector<std::int32_t> group; // per star, 0 .. groups - 1 in the order of first stars
    std::vector<std::uint8_t> links; // per star: 0, 1, or 2 for two or more
};

// Links by real distance <= range (no rounding). The groups are joined cell
// by cell: in a cell of side range / sqrt 2 every star reaches every other,
// and two cells need one pair within range, so the time does not grow with
// the number of links. `spanning`, when given, gets one tree of links per
// group (stars - groups links), which is what can be drawn of any range.
Reach computeReach(const std::vector<TStars>& stars, std::int32_t range,
                   std::vector<ReachLink>* spanning = nullptr);
Reach computeReach(const std::vector<ReachPoint>& points, std::int32_t range,
                   std::vector<ReachLink>* spanning = nullptr);

// The plain way: every link enumerated and counted.
Reach computeReachByLinks(const std::vector<TStars>& stars, std::int32_t range);

// Every link, for drawing; the same links computeReach counts.
std::vector<ReachLink> reachLinks(const std::vector<TStars>& stars, std::int32_t range);

// The stars sorted into square cells, row by row, ascending within a cell,
// with their positions beside them in that order.
struct ReachCells {
    ReachCells() = default;
    ReachCells(const std::vector<TStars>& stars, std::int32_t side);
    ReachCells(const std::vector<ReachPoint>& points, std::int32_t side);

    // The cells of `row` whose columns lie in col0..col1: first, end.
    std::pair<std::int32_t, std::int32_t> cellsIn(std::int32_t row, std::int32_t col0,
                                                  std::int32_t col1) const;
    static std::int32_t rowOf(std::uint32_t key) { return static_cast<std::int32_t>(key >> 16); }
    static std::int32_t columnOf(std::uint32_t key) {
        return static_cast<std::int32_t>(key & 0xffff);
    }
    std::size_t bytes() const;

    std::int32_t side = 1;
    std::vector<std::uint32_t> key;      // per cell: row << 16 | column, ascending
    std::vector<std::int32_t> start;     // per cell and one more: its first position
    std::vector<std::int32_t> rowStart;  // per row and one more: its first cell
    std::vector<std::uint16_t> x, y;     // per position
    std::vector<std::int32_t> star;      // per position: the star's index

private:
    template <class Star> void build(const std::vector<Star>& stars);
};

// The links of a region, walked in cells of side `range` without a look at
// the rest of the map.
class ReachLinkIndex {
public:
    ReachLinkIndex() = default;
    ReachLinkIndex(const std::vector<TStars>& stars, std::int32_t range);
    ReachLinkIndex(const std::vector<ReachPoint>& points, std::int32_t range);

    // Every link with a star in x0..x1, y0..y1 (ly), into `out`; false, with
    // `out` holding `most` of them, when there are more.
    bool linksNear(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   std::size_t most, std::vector<ReachLink>& out) const;
    // Every link; how many there are.
    std::vector<ReachLink> allLinks() const;
    std::int64_t countLinks() const;
    std::size_t bytes() const;
    std::int32_t range() const { return range_; }
    const ReachCells& cells() const { return cells_; }

private:
    template <class Link>
    bool eachLink(std::int32_t row0, std::int32_t row1, std::int32_t col0, std::int32_t col1,
                  Link link) const;
    std::int32_t range_ = 0;
    ReachCells cells_;
};

} // namespace starloom
