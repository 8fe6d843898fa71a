#include "generate/DensePlacement.h"
#include "generate/GalaxyCapacity.h"

#include "util/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace starloom {

namespace {

// A rectangle of whole-ly points, centred, both ends inclusive.
struct Box {
    std::int32_t x0, y0, x1, y1;
    std::int32_t level = 0; // times halved
};

// Squares halved this often are given up: what is left of a gap then is a
// sliver between disks, less than a ly wide for the largest distance.
constexpr std::int32_t kMaxLevel = 10;

std::int64_t distance2(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// The stars near one cell of the grid, in its own coordinates.
struct Neighbours {
    // A cell and the twenty cells around it that can hold a star nearer
    // than D hold one star each at most.
    std::array<GalaxyPoint, 24> points;
    std::size_t size = 0;
    std::int32_t d2; // D^2 and every square here stay far below 2^31

    void add(std::int32_t x, std::int32_t y) { points[size++] = {x, y}; }
    static std::int32_t apart2(GalaxyPoint p, std::int32_t x, std::int32_t y) {
        return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    }
    bool free(std::int32_t x, std::int32_t y) const {
        for (std::size_t i = 0; i < size; ++i)
            if (apart2(points[i], x, y) < d2)
                return false;
        return true;
    }
    // Whether one of them comes nearer than D to every point of the box:
    // its farthest corner does, and the disk holds what lies between.
    bool covers(const Box& b) const {
        bool covered = false;
        for (std::size_t i = 0; i < size; ++i) {
            const GalaxyPoint p = points[i];
            const std::int32_t dx = std::max(std::abs(p.x - b.x0), std::abs(p.x - b.x1));
            const std::int32_t dy = std::max(std::abs(p.y - b.y0), std::abs(p.y - b.y1));
            covered |= dx * dx + dy * dy < d2;
        }
        return covered;
    }
    // Keeps those that come nearer than D to some point of the box: the
    // others neither cover a part of it nor keep a point of it free.
    void keepNear(const Box& b) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const GalaxyPoint p = points[i];
            const std::int32_t dx = std::max({b.x0 - p.x, p.x - b.x1, 0});
            const std::int32_t dy = std::max({b.y0 - p.y, p.y - b.y1, 0});
            if (dx * dx + dy * dy < d2)
                points[kept++] = p;
        }
        size = kept;
    }
};

// How many of five points of the box the shape holds: its corners and its
// centre. A box that holds none, with only a sliver of the shape reaching
// into it, is given up; the parts of one that holds all five are taken to
// be inside.
constexpr int kSampled = 5;
int heldPoints(const ShapeHolds& holds, const Box& b) {
    const GalaxyPoint points[kSampled] = {{b.x0, b.y0},
                                          {b.x1, b.y0},
                                          {b.x0, b.y1},
                                          {b.x1, b.y1},
                                          {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}};
    int held = 0;
    for (const GalaxyPoint& p : points)
        held += holds(p) ? 1 : 0;
    return held;
}

// The gap filler's own draws, seeded from the program's generator, so that
// a seed still gives its map: it throws millions of them, and the shared
// generator makes each one through its tape and a distribution.
class GapDraws {
public:
    GapDraws()
        : state_(static_cast<std::uint64_t>(Random(1 << 30)) << 30 |
                 static_cast<std::uint64_t>(Random(1 << 30))) {}
    // 0 .. n - 1, for n from 1 to 2^31 - 1: off from even by n / 2^32 at most.
    std::int32_t operator()(std::int32_t n) {
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(raw() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint64_t state_;
    // SplitMix64.
    std::uint64_t raw() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// The sites in the order of x, then y: each column of the even rows, then
// the odd rows' column `shift` to its right.
template <class Visit> void eachLatticeSite(const DenseArea& a, const ShapeHolds& holds, Visit visit) {
    const SpacedLattice l = spacedLattice(a.distance);
    for (std::int64_t x = a.x0;; x += l.dx)
        for (const std::int32_t odd : {0, 1}) {
            const std::int64_t column = x + odd * l.shift;
            if (column > a.x1)
                return;
            for (std::int64_t y = a.y0 + std::int64_t{odd} * l.dy; y <= a.y1; y += 2 * l.dy) {
                const GalaxyPoint site{static_cast<std::int32_t>(column),
                                       static_cast<std::int32_t>(y)};
                if (holds(site) && !visit(site))
                    return;
            }
        }
}

} // namespace

void ShapeColumns::merge(std::vector<ColumnSpan>& runs) {
    std::sort(runs.begin(), runs.end(),
              [](const ColumnSpan& a, const ColumnSpan& b) { return a.y0 < b.y0; });
    const std::size_t first = spans_.size();
    for (const ColumnSpan& run : runs) {
        if (run.y0 > run.y1)
            continue;
        if (spans_.size() > first && run.y0 <= spans_.back().y1 + 1)
            spans_.back().y1 = std::max(spans_.back().y1, run.y1);
        else
            spans_.push_back(run);
    }
}

void fillGaps(SpacingGrid& grid, const DenseArea& a, const ShapeHolds& holds,
              std::vector<GalaxyPoint>& placed, std::size_t count,
              const PlacementProgress& progress) {
    // Every empty cell of the grid, in random order. A cell takes one star
    // at most: its points lie nearer than D to each other.
    const double side = grid.side();
    const auto cellOf = [&](std::int32_t v) { return static_cast<std::int32_t>(v / side); };
    const std::int32_t c0 = cellOf(a.x0 + a.offsetX), c1 = cellOf(a.x1 + a.offsetX);
    const std::int32_t r0 = cellOf(a.y0 + a.offsetY), r1 = cellOf(a.y1 + a.offsetY);
    // Blocks of cells in random order, the cells of a block row by row:
    // no part of the shape fills first, and the cells around the one in
    // hand stay in the cache.
    constexpr std::int32_t kBlock = 8;
    std::vector<std::uint32_t> blocks;
    for (std::int32_t row = 0; row <= (r1 - r0) / kBlock; ++row)
        for (std::int32_t column = 0; column <= (c1 - c0) / kBlock; ++column)
            blocks.push_back(static_cast<std::uint32_t>(row) << 16 |
                             static_cast<std::uint32_t>(column));
    GapDraws random;
    for (std::size_t i = blocks.size(); i > 1; --i)
        std::swap(blocks[i - 1],
                  blocks[static_cast<std::size_t>(random(static_cast<std::int32_t>(i)))]);
    // The first whole ly of each cell: the least v with v / side in it.
    const auto starts = [&](std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> first;
        for (std::int32_t cell = from; cell <= to + 1; ++cell) {
            auto v = static_cast<std::int32_t>(std::ceil(cell * side));
            while (v > 0 && cellOf(v - 1) >= cell)
                --v;
            while (cellOf(v) < cell)
                ++v;
            first.push_back(v);
        }
        return first;
    };
    const std::vector<std::int32_t> columnStarts = starts(c0, c1);
    const std::vector<std::int32_t> rowStarts = starts(r0, r1);
    Neighbours near{{}, 0, a.distance * a.distance};
    std::vector<Box> boxes;
    std::size_t shownAt = placed.size();
    for (std::size_t next = 0; next < blocks.size() * kBlock * kBlock; ++next) {
        if (placed.size() >= count)
            break;
        const std::uint32_t block = blocks[next / (kBlock * kBlock)];
        const auto within = static_cast<std::int32_t>(next % (kBlock * kBlock));
        const std::int32_t row = r0 + static_cast<std::int32_t>(block >> 16) * kBlock + within / kBlock;
        const std::int32_t column =
            c0 + static_cast<std::int32_t>(block & 0xffff) * kBlock + within % kBlock;
        if (row > r1 || column > c1 || grid.taken(row, column))
            continue;
        // Centred, within the shape's bounds.
        const auto ci = static_cast<std::size_t>(column - c0);
        const auto ri = static_cast<std::size_t>(row - r0);
        const Box cell{std::max(columnStarts[ci] - a.offsetX, a.x0),
                       std::max(rowStarts[ri] - a.offsetY, a.y0),
                       std::min(columnStarts[ci + 1] - 1 - a.offsetX, a.x1),
                       std::min(rowStarts[ri + 1] - 1 - a.offsetY, a.y1)};
        if (cell.x0 > cell.x1 || cell.y0 > cell.y1)
            continue;
        // Whether the shape reaches into it first: the table of its
        // columns answers quicker than the grid.
        const int held = heldPoints(holds, cell);
        if (held == 0)
            continue;
        // The stars of the cells around: one of them mostly covers it.
        near.size = 0;
        const auto gather = [&](std::int32_t from, std::int32_t to) {
            grid.eachInRing(row, column, from, to, [&](std::int32_t x, std::int32_t y) {
                near.add(x - a.offsetX, y - a.offsetY);
            });
        };
        gather(1, 1);
        if (near.covers(cell))
            continue;
        gather(2, 2);
        if (near.covers(cell))
            continue;
        near.keepNear(cell);
        // Finer and finer squares of the cell that no one disk covers, a
        // random point thrown into each, until one takes a star.
        boxes.assign(1, cell);

        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Box b = boxes[k];
            if (near.covers(b))
                continue;
            const std::int32_t dx = random(b.x1 - b.x0 + 1);
            const GalaxyPoint dart{b.x0 + dx, b.y0 + random(b.y1 - b.y0 + 1)};
            // The neighbours are every star within D of the cell.
            if (near.free(dart.x, dart.y) && holds(dart)) {
                grid.place(dart.x + a.offsetX, dart.y + a.offsetY);
                placed.push_back(dart);
                break;
            }
            if ((b.x0 == b.x1 && b.y0 == b.y1) || b.level == kMaxLevel)
                continue; // its one point does not fit, or too little is left
            // Its four quarters (two halves when it is one ly thin).
            const std::int32_t mx = (b.x0 + b.x1) / 2;
            const std::int32_t my = (b.y0 + b.y1) / 2;
            const std::int32_t level = b.level + 1;
            for (const Box& q :
                 {Box{b.x0, b.y0, mx, my, level}, Box{mx + 1, b.y0, b.x1, my, level},
                  Box{b.x0, my + 1, mx, b.y1, level}, Box{mx + 1, my + 1, b.x1, b.y1, level}})
                if (q.x0 <= q.x1 && q.y0 <= q.y1 && (held == kSampled || heldPoints(holds, q) > 0))
                    boxes.push_back(q);
        }
        if (progress && placed.size() - shownAt >= 65536) {
            progress(placed.size());
            shownAt = placed.size();
        }
    }
}

std::int64_t countLatticeSites(const DenseArea& a, const ShapeHolds& holds, std::int64_t limit) {
    std::int64_t sites = 0;
    eachLatticeSite(a, holds, [&](GalaxyPoint) { return ++sites < limit; });
    return sites;
}

bool settleOnLattice(const SpacingGrid& grid, const DenseArea& a, const ShapeHolds& holds,
                     std::vector<GalaxyPoint>& placed, std::size_t count, std::size_t& onLattice) {
    std::vector<GalaxyPoint> sites;
    eachLatticeSite(a, holds, [&](GalaxyPoint p) {
        sites.push_back(p);
        return true;
    });
    if (sites.size() < count)
        return false;
    std::vector<std::int32_t> randomX;
    randomX.reserve(placed.size());
    for (const GalaxyPoint& p : placed)
        randomX.push_back(p.x);
    std::sort(randomX.begin(), randomX.end());
    const std::int64_t d2 = std::int64_t{a.distance} * a.distance;
    // The lattice sites left of `line` that a random star right of it comes
    // too near: only those within D of the line can.
    const auto blocked = [&](std::int32_t line, std::size_t end, auto mark) {
        std::size_t k = end;
        while (k > 0 && sites[k - 1].x >= line - a.distance)
            --k;
        for (; k < end; ++k) {
            const GalaxyPoint s = sites[k];
            bool near = false;
            grid.eachNear(s.x + a.offsetX, s.y + a.offsetY, a.distance,
                          [&](std::int32_t px, std::int32_t py) {
                              near = near || (px - a.offsetX >= line &&
                                              distance2(px, py, s.x + a.offsetX,
                                                        s.y + a.offsetY) < d2);
                          });
            if (near)
                mark(k);
        }
    };
    // Stars with the line before site `m`: the random ones right of it and
    // the free sites left of it.
    const auto lineAt = [&](std::size_t m) {
        return m < sites.size() ? sites[m].x : a.x1 + 1;
    };
    const auto total = [&](std::size_t m) {
        const std::int32_t line = lineAt(m);
        const auto right = static_cast<std::size_t>(
            randomX.end() - std::lower_bound(randomX.begin(), randomX.end(), line));
        std::size_t lost = 0;
        blocked(line, m, [&](std::size_t) { ++lost; });
        return right + m - lost;
    };
    if (total(0) >= count) {
        onLattice = 0;
        return true; // the gaps held them after all
    }
    // The sites of one column share a line: the line stands before the
    // first site of a column, or after the last site. The whole lattice
    // gives enough, no lattice too few.
    std::vector<std::size_t> starts;
    for (std::size_t k = 1; k < sites.size(); ++k)
        if (sites[k].x != sites[k - 1].x)
            starts.push_back(k);
    starts.push_back(sites.size());
    std::size_t lo = 0, hi = starts.size() - 1; // total(starts[hi]) suffices
    if (total(starts[0]) >= count)
        hi = 0;
    else
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (total(starts[mid]) >= count ? hi : lo) = mid;
        }
    const std::size_t m = starts[hi];
    const std::int32_t line = lineAt(m);
    std::vector<char> skip(m, 0);
    blocked(line, m, [&](std::size_t k) { skip[k] = 1; });
    std::erase_if(placed, [&](const GalaxyPoint& p) { return p.x < line; });
    const std::size_t random = placed.size();
    for (std::size_t k = 0; k < m && placed.size() < count; ++k)
        if (!skip[k])
            placed.push_back(sites[k]);
    // In random order, as the other stars come.
    for (std::size_t i = placed.size(); i > random + 1; --i)
        std::swap(placed[i - 1],
                  placed[random + static_cast<std::size_t>(
                                      Random(static_cast<std::int32_t>(i - random)))]);
    onLattice = placed.size() - random;
    return placed.size() == count;
}

} // namespace starloom
