/*
 * Turns a list of stars into the figures of MapStats, and those into label texts or one JSON
 * object. Both computeStats overloads lead to statsOf, which averages types and positions in a
 * first pass and, once the mean centre is known, distances in a second. Between the two,
 * nearestDistances finds each star's nearest neighbour by a grid of cells, a 2-d tree or plain
 * pairs; the grid hands its difficult stars to the tree. The searches answer in star order, so one
 * index means the same star in every array.
 */
#include "tools/Stats.h"
#include "tools/Reach.h"

#include "util/HugePages.h"
#include "util/Json.h"
#include "util/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace starloom {

namespace {

// sum + value / n, the quotient and the sum taken in extended precision and
// stored as a double, as the running means have always been kept.
void addShare(double& sum, double value, std::int32_t n) {
    sum = static_cast<double>(static_cast<long double>(sum) +
                              static_cast<long double>(value) / static_cast<long double>(n));
}

// In 64 bits, because 16-bit coordinates can differ by 65535, whose square 4294836225 is past a
// signed 32-bit integer. A double holds the sums exactly, so the roots start from exact values.
std::int64_t squaredDistance(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const std::int64_t dx = x1 - x2;
    const std::int64_t dy = y1 - y2;
    return dx * dx + dy * dy;
}

// A balanced 2-d tree over the stars, stored implicitly in one array: the
// median of each range splits it, alternately by x and by y.
class NearestTree {
public:
    template <class Star> explicit NearestTree(const std::vector<Star>& stars) {
        points_.reserve(stars.size());
        for (std::size_t i = 0; i < stars.size(); ++i)
            points_.push_back({stars[i].x, stars[i].y, static_cast<std::int32_t>(i)});
        // The root splits by x, and each search starts at axis 0 as well: the axis is not stored,
        // so the two must agree.
        build(0, points_.size(), 0);
    }

    // The least squared distance from each star to any other, by star index.
    // Asked in the tree's order, so that neighbouring questions share cache.
    std::vector<std::int64_t> nearestOfEach() const {
        std::vector<std::int64_t> out(points_.size());
        for (const Point& p : points_) {
            std::int64_t best = std::numeric_limits<std::int64_t>::max();
            search(0, points_.size(), 0, p.x, p.y, p.index, best);
            out[static_cast<std::size_t>(p.index)] = best;
        }
        return out;
    }

    // The least squared distance from one star to any other.
    std::int64_t nearestOf(std::int32_t x, std::int32_t y, std::int32_t index) const {
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        search(0, points_.size(), 0, x, y, index, best);
        return best;
    }

private:
    struct Point {
        std::int32_t x, y, index;
    };
    // Ranges this small stay unsplit and are read through. build and search must share the limit
    // and the middle, since nothing in the array marks the splits.
    static constexpr std::size_t kLeaf = 8;
    std::vector<Point> points_;

    static std::int32_t coord(const Point& p, int axis) { return axis == 0 ? p.x : p.y; }

    void build(std::size_t lo, std::size_t hi, int axis) {
        if (hi - lo <= kLeaf)
            return;
        const std::size_t mid = lo + (hi - lo) / 2;
        const auto first = points_.begin() + static_cast<std::ptrdiff_t>(lo);
        const auto nth = points_.begin() + static_cast<std::ptrdiff_t>(mid);
        const auto last = points_.begin() + static_cast<std::ptrdiff_t>(hi);
        // nth_element puts only the median in its place, nothing larger before it and nothing
        // smaller after. The search relies on no more, and equal coordinates may lie on both
        // sides.
        if (axis == 0)
            std::nth_element(first, nth, last,
                             [](const Point& a, const Point& b) { return a.x < b.x; });
        else
            std::nth_element(first, nth, last,
                             [](const Point& a, const Point& b) { return a.y < b.y; });
        build(lo, mid, 1 - axis);
        build(mid + 1, hi, 1 - axis);
    }

    // Leaves out the asking star by index, not by position, so another star on the same spot
    // counts at distance 0.
    void visit(const Point& p, std::int32_t x, std::int32_t y, std::int32_t index,
               std::int64_t& best) const {
        if (p.index != index)
            best = std::min(best, squaredDistance(x, y, p.x, p.y));
    }

    void search(std::size_t lo, std::size_t hi, int axis, std::int32_t x, std::int32_t y,
                std::int32_t index, std::int64_t& best) const {
        if (hi - lo <= kLeaf) {
            for (std::size_t i = lo; i < hi; ++i)
                visit(points_[i], x, y, index, best);
            return;
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        const Point& split = points_[mid];
        visit(split, x, y, index, best);
        // Left of the median lie coordinates <= the split, right of it >=.
        const std::int64_t diff = std::int64_t{axis == 0 ? x : y} - coord(split, axis);
        // The star's own side goes first, to shrink best early. Anything across the split is at
        // least the difference away: at x 10 with the split at 13, the far side is searched while
        // best is above 9 and skipped at 9, where it could only equal it.
        if (diff < 0) {
            search(lo, mid, 1 - axis, x, y, index, best);
            if (diff * diff < best)
                search(mid + 1, hi, 1 - axis, x, y, index, best);
        } else {
            search(mid + 1, hi, 1 - axis, x, y, index, best);
            if (diff * diff < best)
                search(lo, mid, 1 - axis, x, y, index, best);
        }
    }
};

// Asks the memory for what will be read soon; a hint only.
void prefetch(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at, 1);
#else
    (void)at;
#endif
}

// The same distances (the roots of the least squares), found in cells of
// about two stars each, ring by ring around a star's own cell until no
// nearer star can lie beyond: time in proportion to the stars. The stars
// are counted into the cells of the extent in one pass, their positions
// beside them in cell order. Stars of a crowded cell, or that find nothing
// within a few rings, ask the tree.
template <class Star> std::vector<double> nearestByCells(const std::vector<Star>& stars) {
    constexpr std::int32_t kCrowded = 64;
    constexpr std::int64_t kRings = 8;
    const std::size_t n = stars.size();
    std::int64_t minX = 1 << 16, minY = 1 << 16, maxX = 0, maxY = 0;
    for (const Star& s : stars) {
        minX = std::min<std::int64_t>(minX, s.x);
        maxX = std::max<std::int64_t>(maxX, s.x);
        minY = std::min<std::int64_t>(minY, s.y);
        maxY = std::max<std::int64_t>(maxY, s.y);
    }
    const double area = static_cast<double>(maxX - minX + 1) * static_cast<double>(maxY - minY + 1);
    // A cell of area 2 * area / n holds two stars on average: 10000 stars over 1000 by 1000 ly
    // give the root of 200, cut to 14 ly. At least 1, since coordinates are divided by it.
    const auto side = static_cast<std::int64_t>(
        std::clamp(std::sqrt(2.0 * area / static_cast<double>(n)), 1.0, 65536.0));
    // Cells begin at multiples of side counted from coordinate 0, not from the outermost star;
    // row0 and col0 only shift the numbering to start at 0.
    const std::int64_t row0 = minY / side, col0 = minX / side;
    const std::int64_t rows = maxY / side - row0 + 1, cols = maxX / side - col0 + 1;
    // start[c] .. start[c + 1]: the positions of cell c, row by row.
    // By rows first, a few thousand streams of writes that the cache
    // holds, then each row by its columns where the row lies in the cache.
    const auto cellCount = static_cast<std::size_t>(rows * cols);
    struct Place {
        std::uint16_t x, y;
        std::int32_t star;
    };
    // Row r is counted in slot r + 1, so the running sum leaves its first position in slot r: rows
    // of 3, 0 and 2 stars give 0, 3, 3, 5.
    std::vector<std::int32_t> rowStart(static_cast<std::size_t>(rows) + 1, 0);
    for (const Star& s : stars)
        ++rowStart[static_cast<std::size_t>(s.y / side - row0) + 1];
    for (std::size_t r = 1; r < rowStart.size(); ++r)
        rowStart[r] += rowStart[r - 1];
    std::vector<Place> byRow;
    assignHuge(byRow, n, Place{});
    {
        std::vector<std::int32_t> next(rowStart.begin(), rowStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const auto r = static_cast<std::size_t>(stars[i].y / side - row0);
            byRow[static_cast<std::size_t>(next[r]++)] = {stars[i].x, stars[i].y,
                                                           static_cast<std::int32_t>(i)};
        }
    }
    // start[c] .. start[c + 1]: the positions of cell c, row by row.
    std::vector<std::int32_t> start;
    assignHuge(start, cellCount + 1, 0);
    std::vector<Place> places;
    assignHuge(places, n, Place{});
    {
        std::vector<std::int32_t> next(static_cast<std::size_t>(cols));
        for (std::int64_t r = 0; r < rows; ++r) {
            const std::int32_t first = rowStart[static_cast<std::size_t>(r)];
            const std::int32_t end = rowStart[static_cast<std::size_t>(r) + 1];
            std::int32_t* const cellStart = &start[static_cast<std::size_t>(r * cols)];
            std::fill(next.begin(), next.end(), 0);
            for (std::int32_t p = first; p < end; ++p)
                ++next[static_cast<std::size_t>(byRow[static_cast<std::size_t>(p)].x / side - col0)];
            std::int32_t at = first;
            for (std::int64_t c = 0; c < cols; ++c) {
                cellStart[c] = at;
                // next[c] gives up its count and takes the cell's first position, while at moves
                // on: counts 2, 0, 3 from position 10 become 10, 12, 12, and at ends on 15.
                at += std::exchange(next[static_cast<std::size_t>(c)], at);
            }
            for (std::int32_t p = first; p < end; ++p) {
                const Place& from = byRow[static_cast<std::size_t>(p)];
                places[static_cast<std::size_t>(next[static_cast<std::size_t>(from.x / side - col0)]++)] =
                    from;
            }
        }
        // A row's last cell ends where the next row's first begins; only the last cell of all
        // needs this closing value.
        start[cellCount] = static_cast<std::int32_t>(n);
    }
    std::vector<Place>().swap(byRow);
    std::vector<double> out;
    assignHuge(out, n, 0.0);
    std::vector<std::int32_t> toTree;
    for (std::int64_t row = 0; row < rows; ++row)
        for (std::int64_t col = 0; col < cols; ++col) {
            const auto cell = static_cast<std::size_t>(row * cols + col);
            const std::int32_t first = start[cell], end = start[cell + 1];
            if (end - first > kCrowded) {
                for (std::int32_t p = first; p < end; ++p)
                    toTree.push_back(places[static_cast<std::size_t>(p)].star);
                continue;
            }
            // The cells' corner in ly, for the distance to the searched block's edge.
            const std::int64_t x0 = (col + col0) * side, y0 = (row + row0) * side;
            for (std::int32_t p = first; p < end; ++p) {
                const std::int64_t px = places[static_cast<std::size_t>(p)].x;
                const std::int64_t py = places[static_cast<std::size_t>(p)].y;
                // The results go out at random: asked for a few stars ahead.
                if (static_cast<std::size_t>(p) + 16 < n)
                    prefetch(&out[static_cast<std::size_t>(
                        places[static_cast<std::size_t>(p) + 16].star)]);
                std::int64_t best = std::numeric_limits<std::int64_t>::max();
                // Compares star p with row r from column c0 to c1, cut to the grid. Cells of a row
                // lie side by side in places, so the run is one loop. Only p itself is skipped,
                // not a second star on its spot.
                const auto visit = [&](std::int64_t r, std::int64_t c0, std::int64_t c1) {
                    c0 = std::max<std::int64_t>(c0, 0);
                    c1 = std::min(c1, cols - 1);
                    if (r < 0 || r >= rows || c0 > c1)
                        return;
                    const auto at = static_cast<std::size_t>(r * cols);
                    const std::int32_t q1 = start[at + static_cast<std::size_t>(c1) + 1];
                    for (std::int32_t q = start[at + static_cast<std::size_t>(c0)]; q < q1; ++q)
                        if (q != p)
                            best = std::min(best, squaredDistance(px, py,
                                                                  places[static_cast<std::size_t>(q)].x,
                                                                  places[static_cast<std::size_t>(q)].y));
                };
                visit(row, col, col);
                bool done = false;
                // Each round first asks whether rings 0 to d - 1 settle the star, and only then
                // adds ring d. gap is the distance in whole ly to the nearest coordinate outside
                // them: with side 14 and x 30 in the cell 28..41, 27 is 3 away and 42 is 12, so as
                // far as x goes, a best of up to 9 is final in round 1.
                for (std::int64_t d = 1; d <= kRings; ++d) {
                    // Beyond the block of cells searched, nothing lies nearer.
                    const std::int64_t gap =
                        std::min({px - (x0 - (d - 1) * side - 1), x0 + d * side - px,
                                  py - (y0 - (d - 1) * side - 1), y0 + d * side - py});
                    if (gap * gap >= best) {
                        done = true;
                        break;
                    }
                    // Ring d: two full rows of 2d + 1 cells, then the two end cells of the rows
                    // between. The corners belong to the full rows, so no cell is read twice; ring
                    // 1 has 8.
                    visit(row - d, col - d, col + d);
                    visit(row + d, col - d, col + d);
                    for (std::int64_t r = row - d + 1; r <= row + d - 1; ++r) {
                        visit(r, col - d, col - d);
                        visit(r, col + d, col + d);
                    }
                }
                const std::int32_t star = places[static_cast<std::size_t>(p)].star;
                // Only the check above proves best the least. Without it best may be unset or
                // beaten by a star farther out, so the tree decides.
                if (done)
                    out[static_cast<std::size_t>(star)] = std::sqrt(static_cast<double>(best));
                else
                    toTree.push_back(star);
            }
        }
    if (!toTree.empty()) {
        const NearestTree tree(stars);
        for (const std::int32_t i : toTree) {
            const Star& star = stars[static_cast<std::size_t>(i)];
            out[static_cast<std::size_t>(i)] =
                std::sqrt(static_cast<double>(tree.nearestOf(star.x, star.y, i)));
        }
    }
    return out;
}

// One distance per star, in star order, and 0 for a lone star. Counts below two must not reach the
// searches: the cells divide by the number of stars, and without a neighbour best keeps its
// starting value.
template <class Star>
std::vector<double> nearestDistances(const std::vector<Star>& stars, NearestSearch search) {
    if (stars.size() >= 2 && search == NearestSearch::Cells)
        return nearestByCells(stars);
    std::vector<double> nearest(stars.size(), 0.0);
    if (stars.size() < 2)
        return nearest;
    if (search == NearestSearch::Pairwise) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            double best = std::numeric_limits<double>::infinity();
            for (std::size_t j = 0; j < stars.size(); ++j)
                if (j != i)
                    best = std::min(best, distance(stars[i].x, stars[i].y, stars[j].x, stars[j].y));
            nearest[i] = best;
        }
        return nearest;
    }
    const std::vector<std::int64_t> squares = NearestTree(stars).nearestOfEach();
    for (std::size_t i = 0; i < stars.size(); ++i)
        // The root of the least square is the least distance, exactly.
        nearest[i] = std::sqrt(static_cast<double>(squares[i]));
    return nearest;
}

std::string text(std::int64_t v) {
    return std::to_string(v);
}

std::string pair(std::int64_t a, std::int64_t b) {
    return text(a) + "/" + text(b);
}

} // namespace

namespace {

// An empty list returns with its extent and zeros, before anything divides by n or asks
// max_element of an empty range. Both star types work, as only x, y and starType are read.
template <class Star>
MapStats statsOf(const Extent& extent, const std::vector<Star>& stars, NearestSearch search) {
    MapStats s;
    s.extent = extent;
    s.stars = static_cast<std::int32_t>(stars.size());
    const std::int32_t n = s.stars;
    if (n == 0)
        return s;
    for (const Star& star : stars) {
        addShare(s.meanType, star.starType, n);
        addShare(s.meanX, star.x, n);
        addShare(s.meanY, star.y, n);
        // Type 1 goes to slot 0 and type 21 to slot 20; a type outside still weighs in the mean
        // above.
        if (star.starType >= 1 && star.starType <= kStarTypes)
            ++s.typeCounts[star.starType - 1u];
    }
    const std::vector<double> nearest = nearestDistances(stars, search);
    // A separate pass, because the mean centre is complete only when all stars are in it.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const Star& star = stars[i];
        const double wx = s.meanX - star.x;
        const double wy = s.meanY - star.y;
        addShare(s.meanDistW, std::sqrt(wx * wx + wy * wy), n);
        // 64-bit squares: a difference beyond 46340 ly would overflow 32 bits.
        const double distG = std::sqrt(static_cast<double>(
            squaredDistance(s.extent.centerX, s.extent.centerY, star.x, star.y)));
        addShare(s.meanDistG, distG, n);
        addShare(s.meanNearest, nearest[i], n);
    }
    s.nearestMax = *std::max_element(nearest.begin(), nearest.end());
    for (double d : nearest) {
        // If all nearest distances are 0 they stay in the first bin and nothing is divided by 0.
        // With a largest of 50, 12 comes to 4.8 and bin 4, while 50 comes to 20 and is held at 19.
        std::size_t bin = 0;
        if (s.nearestMax > 0)
            bin = std::min(kNearestBins - 1,
                           static_cast<std::size_t>(d / s.nearestMax * kNearestBins));
        ++s.nearestHistogram[bin];
    }
    return s;
}

} // namespace

MapStats computeStats(const StarMap& map, NearestSearch search) {
    return statsOf(map.extent, map.stars, search);
}

// Keeps the order of the stars, so the sums, rounded at each step, come out as from the stars
// themselves.
std::vector<StatsPoint> statsPoints(const std::vector<TStars>& stars) {
    std::vector<StatsPoint> points(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i)
        points[i] = {stars[i].x, stars[i].y, stars[i].starType};
    return points;
}

// Nothing compares the two arguments: extent must belong to the same map as points, or meanDistG
// is taken from a foreign centre.
MapStats computeStats(const Extent& extent, const std::vector<StatsPoint>& points,
                      NearestSearch search) {
    return statsOf(extent, points, search);
}

// Means are rounded only for display; s keeps their fractions, and meanDistW was taken from the
// unrounded centre, not from the one shown.
StatsLabels statsLabels(const MapStats& s) {
    const Extent& e = s.extent;
    StatsLabels l;
    l.numStars = text(s.stars);
    l.avgType = text(roundHalfEven(s.meanType));
    l.minX = text(e.minX);
    l.maxX = text(e.maxX);
    l.sizeX = text(e.sizeX);
    l.minY = text(e.minY);
    l.maxY = text(e.maxY);
    l.sizeY = text(e.sizeY);
    l.geometricCenter = pair(e.centerX, e.centerY);
    l.distGC = text(roundHalfEven(s.meanDistG));
    l.weightedCenter = pair(roundHalfEven(s.meanX), roundHalfEven(s.meanY));
    l.distWC = text(roundHalfEven(s.meanDistW));
    l.distP = text(roundHalfEven(s.meanNearest));
    return l;
}

std::string statsJson(const MapStats& s, const Reach* reach) {
    const Extent& e = s.extent;
    JsonWriter json;
    json.beginObject()
        .field("stars", s.stars)
        .field("avgStarType", roundHalfEven(s.meanType))
        .field("minX", e.minX)
        .field("maxX", e.maxX)
        .field("sizeX", e.sizeX)
        .field("minY", e.minY)
        .field("maxY", e.maxY)
        .field("sizeY", e.sizeY)
        .key("geometricCenter")
        .array(std::array<std::int64_t, 2>{e.centerX, e.centerY})
        .field("adcG", roundHalfEven(s.meanDistG))
        .key("weightedCenter")
        .array(std::array<std::int64_t, 2>{roundHalfEven(s.meanX), roundHalfEven(s.meanY)})
        .field("adcW", roundHalfEven(s.meanDistW))
        .field("avgNearest", roundHalfEven(s.meanNearest))
        .key("typeCounts")
        .array(s.typeCounts)
        .key("nearestHistogram")
        .array(s.nearestHistogram);
    // Without a reach the key is left out, rather than written with zeros that would read as a
    // result.
    if (reach)
        json.key("reach")
            .beginObject()
            .field("range", reach->range)
            .field("groups", reach->groups)
            .field("largestGroup", reach->largestGroup)
            .field("isolated", reach->isolated)
            .field("deadEnds", reach->deadEnds)
            .endObject();
    json.endObject();
    return json.text();
}

} // namespace starloom
