/*
 * Computes the map's statistics and turns them into label texts or JSON. computeStats takes the
 * means and type counts in a first pass, then finds the nearest distances, and needs a second pass
 * because distances from the weighted centre require the finished means. The histogram comes last,
 * as its bins depend on the largest nearest distance. The means stay unrounded doubles until
 * statsLabels and statsJson round them for output.
 */
#include "tools/Stats.h"
#include "tools/Reach.h"

#include "util/Json.h"
#include "util/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace starloom {

namespace {

// sum + value / n, the quotient and the sum taken in extended precision and
// stored as a double, as the running means have always been kept.
void addShare(double& sum, double value, std::int32_t n) {
    // Each value is divided before it is added, so the last bits depend on the order of the stars
    // and differ from a total divided once. Changing this can tip a figure that lies close to a
    // rounding boundary.
    sum = static_cast<double>(static_cast<long double>(sum) +
                              static_cast<long double>(value) / static_cast<long double>(n));
}

// Needs 64 bits: differences of 65535 on both axes give 8,589,672,450.
std::int64_t squaredDistance(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const std::int64_t dx = x1 - x2;
    const std::int64_t dy = y1 - y2;
    return dx * dx + dy * dy;
}

// A balanced 2-d tree over the stars, stored implicitly in one array: the
// median of each range splits it, alternately by x and by y.
class NearestTree {
public:
    explicit NearestTree(const std::vector<TStars>& stars) {
        points_.reserve(stars.size());
        // build reorders the points, so each one carries its star's index to find its way back
        // into the result.
        for (std::size_t i = 0; i < stars.size(); ++i)
            points_.push_back({stars[i].x, stars[i].y, static_cast<std::int32_t>(i)});
        build(0, points_.size(), 0);
    }

    // The least squared distance from each star to any other, by star index.
    // Asked in the tree's order, so that neighbouring questions share cache.
    std::vector<std::int64_t> nearestOfEach() const {
        std::vector<std::int64_t> out(points_.size());
        for (const Point& p : points_) {
            // With a single star no other point lowers this, and the maximum would be returned.
            // nearestDistances therefore deals with fewer than two stars before building a tree.
            std::int64_t best = std::numeric_limits<std::int64_t>::max();
            search(0, points_.size(), 0, p.x, p.y, p.index, best);
            out[static_cast<std::size_t>(p.index)] = best;
        }
        return out;
    }

private:
    struct Point {
        std::int32_t x, y, index;
    };
    // Ranges of up to 8 points are not split but scanned in full. No nodes are stored, so build
    // and search must agree on this limit, on the middle index and on the alternation of the axes.
    static constexpr std::size_t kLeaf = 8;
    std::vector<Point> points_;

    static std::int32_t coord(const Point& p, int axis) { return axis == 0 ? p.x : p.y; }

    // nth_element puts the median at `mid` with no larger coordinate before it and no smaller one
    // after it. For 20 points `mid` is 10, which leaves 10 points on the left and 9 on the right;
    // both exceed a leaf and are split again by the other axis.
    void build(std::size_t lo, std::size_t hi, int axis) {
        if (hi - lo <= kLeaf)
            return;
        const std::size_t mid = lo + (hi - lo) / 2;
        const auto first = points_.begin() + static_cast<std::ptrdiff_t>(lo);
        const auto nth = points_.begin() + static_cast<std::ptrdiff_t>(mid);
        const auto last = points_.begin() + static_cast<std::ptrdiff_t>(hi);
        if (axis == 0)
            std::nth_element(first, nth, last,
                             [](const Point& a, const Point& b) { return a.x < b.x; });
        else
            std::nth_element(first, nth, last,
                             [](const Point& a, const Point& b) { return a.y < b.y; });
        build(lo, mid, 1 - axis);
        build(mid + 1, hi, 1 - axis);
    }

    void visit(const Point& p, std::int32_t x, std::int32_t y, std::int32_t index,
               std::int64_t& best) const {
        // The star itself is excluded by index, not by position, so two stars on the same spot are
        // at distance 0 from each other.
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
        // The side holding the star is searched first, since a small `best` lets the other side be
        // skipped. Points over there are at least |diff| away: with diff 30 and best 400, 900 is
        // not less than 400, so none can be nearer. At equality the other side could only tie, so
        // the strict comparison loses nothing.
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

std::vector<double> nearestDistances(const std::vector<TStars>& stars, NearestSearch search) {
    std::vector<double> nearest(stars.size(), 0.0);
    // A lone star has no neighbour and gets 0, not infinity, which would spoil the mean and the
    // histogram.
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

MapStats computeStats(const StarMap& map, NearestSearch search) {
    MapStats s;
    s.extent = map.extent;
    s.stars = map.starCount();
    const std::int32_t n = s.stars;
    // Without stars the figures stay 0 and only the extent is filled in. Going on would divide by
    // 0 and take the maximum of an empty list.
    if (n == 0)
        return s;
    for (const TStars& star : map.stars) {
        addShare(s.meanType, star.starType, n);
        addShare(s.meanX, star.x, n);
        addShare(s.meanY, star.y, n);
        // A type outside 1 to 21 would index past the array. It is left out of the counts, yet it
        // has already entered the mean type.
        if (star.starType >= 1 && star.starType <= kStarTypes)
            ++s.typeCounts[star.starType - 1u];
    }
    const std::vector<double> nearest = nearestDistances(map.stars, search);
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& star = map.stars[i];
        // These are the final means; within the first loop they would still be partial sums.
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
        // Bins are equal shares of the maximum: with a maximum of 200, a distance of 95 gives 9.5
        // and falls into bin 9. The maximum itself gives 20, one past the end, and is put into bin
        // 19. If all distances are 0, every star stays in bin 0 and 0 / 0 is avoided.
        std::size_t bin = 0;
        if (s.nearestMax > 0)
            bin = std::min(kNearestBins - 1,
                           static_cast<std::size_t>(d / s.nearestMax * kNearestBins));
        ++s.nearestHistogram[bin];
    }
    return s;
}

StatsLabels statsLabels(const MapStats& s) {
    const Extent& e = s.extent;
    StatsLabels l;
    l.numStars = text(s.stars);
    // Means are rounded here, while the extent's figures are printed as stored.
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
    // Without a reach the key is absent altogether, not null.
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
