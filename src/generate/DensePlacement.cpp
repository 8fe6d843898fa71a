#include "generate/DensePlacement.h"
#include "generate/GalaxyCapacity.h"

#include "util/Random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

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

// Four floats at once where the compiler can: the squares of whole numbers
// below 2^12 and their sums below 2^24 are exact in them.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));
inline Lanes lanesOf(float v) { return Lanes{v, v, v, v}; }
inline Lanes magnitude(Lanes v) { return v < 0 ? -v : v; }
inline bool anyLane(LaneMask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// The stars near one cell of the grid, in its own coordinates.
struct Neighbours {
    // A cell and the twenty cells around it that can hold a star nearer
    // than D hold one star each at most.
    std::array<GalaxyPoint, 24> points;
    std::size_t size = 0;
    std::int32_t d2; // D^2 and every square here stay far below 2^31
    // The points as floats, four at a time: the last four filled up with
    // points far away.
    alignas(16) float xs[24] = {}, ys[24] = {};

    void add(std::int32_t x, std::int32_t y) { points[size++] = {x, y}; }
    static std::int32_t apart2(GalaxyPoint p, std::int32_t x, std::int32_t y) {
        return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    }
    // Once all are added.
    void toLanes() {
        for (std::size_t i = 0; i < size; ++i) {
            xs[i] = static_cast<float>(points[i].x);
            ys[i] = static_cast<float>(points[i].y);
        }
        for (std::size_t i = size; i % 4 != 0; ++i)
            xs[i] = ys[i] = 1e7f;
    }
    static Lanes lanesAt(const float* at) {
        Lanes v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    Lanes xAt(std::size_t i) const { return lanesAt(&xs[i]); }
    Lanes yAt(std::size_t i) const { return lanesAt(&ys[i]); }
    bool free(std::int32_t x, std::int32_t y) const {
        const Lanes px = lanesOf(static_cast<float>(x)), py = lanesOf(static_cast<float>(y));
        const Lanes limit = lanesOf(static_cast<float>(d2));
        LaneMask near{};
        for (std::size_t i = 0; i < size; i += 4) {
            const Lanes dx = xAt(i) - px, dy = yAt(i) - py;
            near |= dx * dx + dy * dy < limit;
        }
        return !anyLane(near);
    }
    // Whether one of them comes nearer than D to every point of the box:
    // its farthest corner does, and the disk holds what lies between.
    bool coversBox(const Box& b) const {
        const Lanes x0 = lanesOf(static_cast<float>(b.x0)), x1 = lanesOf(static_cast<float>(b.x1));
        const Lanes y0 = lanesOf(static_cast<float>(b.y0)), y1 = lanesOf(static_cast<float>(b.y1));
        const Lanes limit = lanesOf(static_cast<float>(d2));
        LaneMask covered{};
        for (std::size_t i = 0; i < size; i += 4) {
            const Lanes x = xAt(i), y = yAt(i);
            const Lanes ax = magnitude(x - x0), bx = magnitude(x - x1);
            const Lanes ay = magnitude(y - y0), by = magnitude(y - y1);
            const Lanes dx = ax > bx ? ax : bx, dy = ay > by ? ay : by;
            covered |= dx * dx + dy * dy < limit;
        }
        return anyLane(covered);
    }
    // The square of the distance from the point to the box's farthest
    // corner, and to the box's nearest point.
    static std::int32_t farthest2(GalaxyPoint p, const Box& b) {
        const std::int32_t dx = std::max(std::abs(p.x - b.x0), std::abs(p.x - b.x1));
        const std::int32_t dy = std::max(std::abs(p.y - b.y0), std::abs(p.y - b.y1));
        return dx * dx + dy * dy;
    }
    static std::int32_t nearest2(GalaxyPoint p, const Box& b) {
        const std::int32_t dx = std::max({b.x0 - p.x, p.x - b.x1, 0});
        const std::int32_t dy = std::max({b.y0 - p.y, p.y - b.y1, 0});
        return dx * dx + dy * dy;
    }
    // Whether the two of them nearest its middle cover the box between
    // them. Each covers the part of the box nearer to it than to the other
    // if it holds that part's corners: the box's own on its side of the
    // line halfway between them, and where that line crosses the box's
    // edges (kept off the disks' rims against rounding).
    bool coversByTwo(const Box& b) const {
        if (size < 2)
            return false;
        const std::int64_t cx2 = std::int64_t{b.x0} + b.x1, cy2 = std::int64_t{b.y0} + b.y1;
        std::size_t first = 0, second = 1;
        std::int64_t best = -1, next = -1;
        for (std::size_t i = 0; i < size; ++i) {
            const std::int64_t dx = 2 * std::int64_t{points[i].x} - cx2;
            const std::int64_t dy = 2 * std::int64_t{points[i].y} - cy2;
            const std::int64_t far = dx * dx + dy * dy;
            if (best < 0 || far < best) {
                next = best;
                second = first;
                best = far;
                first = i;
            } else if (next < 0 || far < next) {
                next = far;
                second = i;
            }
        }
        const GalaxyPoint p = points[first], q = points[second];
        const auto nearer2 = [&](std::int32_t x, std::int32_t y) {
            return std::min(apart2(p, x, y), apart2(q, x, y));
        };
        if (nearer2(b.x0, b.y0) >= d2 || nearer2(b.x1, b.y0) >= d2 ||
            nearer2(b.x0, b.y1) >= d2 || nearer2(b.x1, b.y1) >= d2)
            return false;
        // The line: nx * x + ny * y = k.
        const double nx = q.x - p.x, ny = q.y - p.y;
        const double k = (static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y -
                          static_cast<double>(p.x) * p.x - static_cast<double>(p.y) * p.y) /
                         2;
        const double rim = d2 * (1 - 1e-9) - 1e-6;
        const auto holds = [&](double x, double y) {
            return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) < rim;
        };
        if (ny != 0)
            for (const std::int32_t x : {b.x0, b.x1}) {
                const double y = (k - nx * x) / ny;
                if (y >= b.y0 && y <= b.y1 && !holds(x, y))
                    return false;
            }
        if (nx != 0)
            for (const std::int32_t y : {b.y0, b.y1}) {
                const double x = (k - ny * y) / nx;
                if (x >= b.x0 && x <= b.x1 && !holds(x, y))
                    return false;
            }
        return true;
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

// The gap filler lists its cells, and marks which the shape reaches, on
// grids of up to this many cells within the shape's bounds; bigger ones
// (a small distance over a big plane) would take gigabytes for that.
constexpr std::size_t kListedCells = std::size_t{1} << 22;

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

SpreadOrder::SpreadOrder(std::uint64_t n, std::uint64_t seed) {
    while ((std::uint64_t{1} << (2 * half_)) < n)
        ++half_;
    for (std::uint64_t& key : keys_) {
        // SplitMix64's steps, one key each.
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key = z ^ (z >> 31);
    }
}

std::uint64_t SpreadOrder::at(std::uint64_t i) const {
    const std::uint64_t mask = (std::uint64_t{1} << half_) - 1;
    std::uint64_t left = i >> half_, right = i & mask;
    for (const std::uint64_t key : keys_) {
        std::uint64_t z = (right ^ key) * 0xBF58476D1CE4E5B9ull;
        z ^= z >> 31;
        left = std::exchange(right, left ^ (z & mask));
    }
    return left << half_ | right;
}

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
    // A cell takes one star at most: its points lie nearer than D to each
    // other.
    const double side = grid.side();
    const auto cellOf = [&](std::int32_t v) { return static_cast<std::int32_t>(v / side); };
    const std::int32_t c0 = cellOf(a.x0 + a.offsetX), c1 = cellOf(a.x1 + a.offsetX);
    const std::int32_t r0 = cellOf(a.y0 + a.offsetY), r1 = cellOf(a.y1 + a.offsetY);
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
    // The cells that a run of the shape's columns reaches into: the others
    // hold none of a cell's points and need no look.
    std::vector<char> touched;
    constexpr char kWhole = 2;
    const auto width = static_cast<std::size_t>(c1 - c0 + 1);
    const auto height = static_cast<std::size_t>(r1 - r0 + 1);
    const ShapeColumns* columns = holds.columns();
    if (columns && width * height <= kListedCells) {
        touched.assign(width * height, 0);
        // Per column of cells, how many runs begin and end at each row.
        std::vector<std::int32_t> ends(height + 1, 0);
        std::int32_t column = -1;
        const auto mark = [&] {
            std::int32_t open = 0;
            for (std::size_t row = 0; row < height; ++row) {
                open += ends[row];
                ends[row] = 0;
                if (open > 0)
                    touched[row * width + static_cast<std::size_t>(column)] = 1;
            }
        };
        columns->eachSpan([&](std::int32_t x, ColumnSpan run) {
            const std::int32_t y0 = std::max(run.y0, a.y0), y1 = std::min(run.y1, a.y1);
            if (x < a.x0 || x > a.x1 || y0 > y1)
                return;
            const std::int32_t at = cellOf(x + a.offsetX) - c0;
            if (at != column) {
                if (column >= 0)
                    mark();
                column = at;
            }
            ++ends[static_cast<std::size_t>(cellOf(y0 + a.offsetY) - r0)];
            --ends[static_cast<std::size_t>(cellOf(y1 + a.offsetY) - r0 + 1)];
        });
        if (column >= 0)
            mark();
        // Cells that one run of each of their columns holds whole: their
        // points need no test.
        for (std::size_t ci = 0; ci < width; ++ci) {
            const std::int32_t x0 = std::max(columnStarts[ci] - a.offsetX, a.x0);
            const std::int32_t x1 = std::min(columnStarts[ci + 1] - 1 - a.offsetX, a.x1);
            std::int32_t low = a.y0, high = a.y1;
            for (std::int32_t x = x0; x <= x1 && low <= high; ++x) {
                const auto runs = columns->column(x);
                if (runs.size() != 1)
                    low = high + 1;
                else {
                    low = std::max(low, runs[0].y0);
                    high = std::min(high, runs[0].y1);
                }
            }
            for (std::size_t ri = 0; ri < height && low <= high; ++ri)
                if (rowStarts[ri] - a.offsetY >= low && rowStarts[ri + 1] - 1 - a.offsetY <= high)
                    touched[ri * width + ci] = kWhole;
        }
    }
    Neighbours near{{}, 0, a.distance * a.distance};
    std::vector<Box> boxes;
    std::size_t shownAt = placed.size();
    GapDraws random;
    // One cell: a star in it if one fits anywhere in it.
    const auto visitCell = [&](std::size_t next) {
        const std::int32_t row = r0 + static_cast<std::int32_t>(next / width);
        const std::int32_t column = c0 + static_cast<std::int32_t>(next % width);
        // Centred, within the shape's bounds.
        const auto ci = static_cast<std::size_t>(column - c0);
        const auto ri = static_cast<std::size_t>(row - r0);
        const Box cell{std::max(columnStarts[ci] - a.offsetX, a.x0),
                       std::max(rowStarts[ri] - a.offsetY, a.y0),
                       std::min(columnStarts[ci + 1] - 1 - a.offsetX, a.x1),
                       std::min(rowStarts[ri + 1] - 1 - a.offsetY, a.y1)};
        if (cell.x0 > cell.x1 || cell.y0 > cell.y1)
            return;
        // Without the map of the cells the shape reaches, the shape is
        // asked first: most cells may lie outside it.
        const bool whole = !touched.empty() && touched[next] == kWhole;
        int held = touched.empty() ? heldPoints(holds, cell) : -1;
        if (held == 0)
            return;
        // The stars of the cells around that come nearer than D to some
        // point of it, the 3 x 3 cells first: one of them mostly covers it.
        near.size = 0;
        bool covered = false;
        const auto add = [&](std::int32_t x, std::int32_t y) {
            const GalaxyPoint p{x - a.offsetX, y - a.offsetY};
            covered |= near.farthest2(p, cell) < near.d2;
            if (near.nearest2(p, cell) < near.d2)
                near.add(p.x, p.y);
        };
        const bool inside = row >= 2 && column >= 2 && row + 2 < grid.rows() &&
                            column + 2 < grid.columns();
        if (inside && grid.dense()) {
            // One branch per star near, not one per cell around.
            std::uint32_t around[20];
            grid.readAround(row, column, around);
            std::uint32_t stars = 0;
            for (std::uint32_t i = 0; i < 20; ++i)
                stars |= static_cast<std::uint32_t>(around[i] != SpacingGrid::kNone) << i;
            for (const std::uint32_t ring : {stars & 0xffu, stars & ~0xffu}) {
                for (std::uint32_t left = ring; left != 0; left &= left - 1) {
                    const std::uint32_t point = around[std::countr_zero(left)];
                    add(static_cast<std::int32_t>(point >> 16),
                        static_cast<std::int32_t>(point & 0xffff));
                }
                if (covered)
                    break;
            }
        } else
            for (const std::int32_t ring : {1, 2}) {
                grid.eachInRing(row, column, ring, ring, add);
                if (covered)
                    break;
            }
        if (covered)
            return;
        if (held < 0)
            held = whole ? kSampled : heldPoints(holds, cell);
        if (held == 0)
            return;
        // Finer and finer squares of the cell that no one disk covers, a
        // random point thrown into each, until one takes a star.
        boxes.assign(1, cell);
        near.toLanes();
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Box b = boxes[k];
            if (near.coversBox(b))
                continue;
            const std::int32_t dx = random(b.x1 - b.x0 + 1);
            const GalaxyPoint dart{b.x0 + dx, b.y0 + random(b.y1 - b.y0 + 1)};
            // The neighbours are every star within D of the cell.
            if (near.free(dart.x, dart.y) && (whole || holds(dart))) {
                grid.place(dart.x + a.offsetX, dart.y + a.offsetY);
                placed.push_back(dart);
                break;
            }
            // Not split: its one point does not fit, too little is left, or
            // the cell is covered by two disks (which is often so).
            if ((b.x0 == b.x1 && b.y0 == b.y1) || b.level == kMaxLevel ||
                (b.level == 0 && near.coversByTwo(b)))
                continue;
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
    };
    // The empty cells the shape reaches into, in random order: each star
    // goes where the gaps are, not where the look happens to be, and a
    // count short of full leaves no part of the shape emptier.
    const std::size_t all = width * height;
    if (all > kListedCells) {
        // Too many to list: a random order of them all instead, found
        // afresh for each visit.
        const SpreadOrder order(all, static_cast<std::uint64_t>(random(1 << 30)) << 30 |
                                         static_cast<std::uint64_t>(random(1 << 30)));
        for (std::uint64_t i = 0; i < order.size() && placed.size() < count; ++i) {
            const std::uint64_t next = order.at(i);
            if (next < all &&
                !grid.taken(r0 + static_cast<std::int32_t>(next / width),
                            c0 + static_cast<std::int32_t>(next % width)))
                visitCell(static_cast<std::size_t>(next));
        }
        return;
    }
    std::vector<std::uint32_t> cells;
    for (std::size_t ri = 0; ri < height; ++ri)
        for (std::size_t ci = 0; ci < width; ++ci)
            if ((touched.empty() || touched[ri * width + ci]) &&
                !grid.taken(r0 + static_cast<std::int32_t>(ri), c0 + static_cast<std::int32_t>(ci)))
                cells.push_back(static_cast<std::uint32_t>(ri * width + ci));
    // Shuffled as they are visited: a count short of full visits fewer.
    // Each pick is drawn a visit ahead, and its place asked of the memory
    // then: the list is far bigger than the cache.
    const auto pick = [&](std::size_t visit) {
        return visit < cells.size()
                   ? visit + static_cast<std::size_t>(
                                 random(static_cast<std::int32_t>(cells.size() - visit)))
                   : visit;
    };
    std::size_t picked = pick(0);
    for (std::size_t visit = 0; visit < cells.size() && placed.size() < count; ++visit) {
        std::swap(cells[visit], cells[picked]);
        picked = pick(visit + 1);
        if (picked < cells.size())
            __builtin_prefetch(&cells[picked]);
        visitCell(cells[visit]);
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
