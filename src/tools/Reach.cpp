/*
 * Finds which stars lie within a range of each other and boils that down to links per star
 * (counted up to two), connected groups and, on request, a spanning set of links. Stars are first
 * sorted into a grid of square cells kept in key order, so that neighbouring cells are short runs
 * in flat arrays. The group count picks cells so small that the stars of one all link, and then
 * only has to join and count between cells. The link index picks cells as wide as the range and
 * walks single links between adjacent cells. A slower count goes through the full list of links
 * instead, and both counts end in the same step that numbers the groups.
 */
#include "tools/Reach.h"

#include "util/HugePages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace starloom {

namespace {

// Coordinates are 16 bits wide, so even cells of side 1 give columns and rows from 0 to 65535,
// which is what lets keyOf pack both into 32 bits.
constexpr std::int32_t kRows = 1 << 16; // the most rows or columns of cells

// A table of `count` items, in big pages where it is big: the walks over
// ten million stars miss the address cache less.
template <class T> void sizeHuge(std::vector<T>& list, std::size_t count, const T& value = T()) {
    // The space is reserved before the resize, so the items are written straight into it. Old
    // contents are dropped, and each item starts as the given value; the set sizes in countReach
    // rely on that zero.
    std::vector<T> fresh;
    reserveHuge(fresh, count);
    fresh.resize(count, value);
    list = std::move(fresh);
}

// The row sits in the high half, so sorting by key goes row by row and by column within a row.
// Column 3 in row 2 gives 2 * 65536 + 3 = 131075. Both arguments must stay below 65536, or the
// column would spill into the row.
std::uint32_t keyOf(std::uint32_t column, std::uint32_t row) {
    return row << 16 | column;
}

// The coordinates travel with the key through the sort, so build can fill its arrays in cell order
// without jumping about in the star list.
struct Entry {
    std::uint32_t key;
    std::int32_t star;
    std::uint16_t x, y;
};

// Stable by key: ascending star index within a cell. Rows first, by one
// counting pass over the whole list; then each row, small enough to stay in
// the cache, by its columns.
void sortByKey(std::vector<Entry>& entries) {
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // For a short list the 65537 row counters would cost more than the sort itself.
    if (entries.size() < 4096) {
        std::stable_sort(entries.begin(), entries.end(), byKey);
        return;
    }
    std::vector<Entry> other;
    sizeHuge(other, entries.size());
    std::vector<std::uint32_t> rowAt(kRows + 1);
    // Counting one slot to the right makes the running sum below leave each row's start in its own
    // slot and its end in the next. Rows 0, 0 and 2 become 0, 2, 2, 3: row 1 is empty from 2 to 2,
    // and row 2 runs from 2 to 3.
    for (const Entry& e : entries)
        ++rowAt[(e.key >> 16) + 1];
    for (std::size_t i = 1; i < rowAt.size(); ++i)
        rowAt[i] += rowAt[i - 1];
    {
        // The starts are copied because the scatter moves them forward, while the loop over the
        // rows still needs rowAt as it was.
        std::vector<std::uint32_t> next(rowAt.begin(), rowAt.end() - 1);
        for (const Entry& e : entries)
            other[next[e.key >> 16]++] = e;
    }
    std::vector<Entry> scratch;
    std::array<std::uint32_t, 256> counts{};
    for (std::size_t row = 0; row < kRows; ++row) {
        Entry* const first = other.data() + rowAt[row];
        Entry* const last = other.data() + rowAt[row + 1];
        Entry* const out = entries.data() + rowAt[row];
        const auto size = static_cast<std::size_t>(last - first);
        // For so few entries, clearing and summing 256 counters twice would cost more than
        // comparing keys.
        if (size < 64) {
            std::copy(first, last, out);
            std::stable_sort(out, out + size, byKey);
            continue;
        }
        scratch.resize(size);
        // Two passes of eight bits of the column: into the scratch, back out.
        for (int pass = 0; pass < 2; ++pass) {
            // Low byte first, then high byte: each pass keeps the order of equal digits, so the
            // second preserves what the first sorted. The row bits are equal here and need no
            // pass. The even number of passes is what lands the result back in the output.
            const int shift = pass * 8;
            const Entry* from = pass == 0 ? first : scratch.data();
            Entry* to = pass == 0 ? scratch.data() : out;
            counts.fill(0);
            for (std::size_t i = 0; i < size; ++i)
                ++counts[(from[i].key >> shift) & 0xff];
            // Turns the counts into starting offsets in place: 2, 0, 3 becomes 0, 2, 2.
            std::uint32_t sum = 0;
            for (std::uint32_t& c : counts)
                sum += std::exchange(c, sum);
            for (std::size_t i = 0; i < size; ++i)
                to[counts[(from[i].key >> shift) & 0xff]++] = from[i];
        }
    }
}

// 64 bits are needed: a difference of 65535 squared is 4294836225, too much for a 32-bit integer.
std::int64_t squared(std::int64_t v) {
    return v * v;
}

// Nearest and farthest squared distance between two boxes, along one axis.
std::int64_t gapOf(std::int32_t lo0, std::int32_t hi0, std::int32_t lo1, std::int32_t hi1) {
    // The plain gap, which the callers square; zero where the intervals overlap or touch. 0..4 and
    // 7..9 give 3.
    return std::max({0, lo1 - hi0, lo0 - hi1});
}
std::int64_t spanOf(std::int32_t lo0, std::int32_t hi0, std::int32_t lo1, std::int32_t hi1) {
    // The largest difference two points of the intervals can have: 0..4 and 7..9 give 9.
    return std::max(hi1 - lo0, hi0 - lo1);
}

// The position is the place in cell order, not the star's index. It is carried along because
// PairSearch shuffles the points.
struct Point {
    std::int32_t x, y, position;
};

struct Box {
    // The box starts inside out, so the first point added sets all four sides.
    std::int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(const Point& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    std::int64_t nearest2(const Box& o) const {
        return squared(gapOf(x0, x1, o.x0, o.x1)) + squared(gapOf(y0, y1, o.y0, o.y1));
    }
    // An upper bound for any pair of points, as nearest2 is a lower one: if even this is within
    // the range, no single pair needs testing.
    std::int64_t farthest2(const Box& o) const {
        return squared(spanOf(x0, x1, o.x0, o.x1)) + squared(spanOf(y0, y1, o.y0, o.y1));
    }
    std::int64_t nearest2(const Point& p) const {
        return squared(gapOf(x0, x1, p.x, p.x)) + squared(gapOf(y0, y1, p.y, p.y));
    }
};

Box boxOf(const Point* first, const Point* last) {
    Box b;
    for (; first != last; ++first)
        b.add(*first);
    return b;
}

// The side of the largest cells within which every star reaches every other.
std::int32_t joiningSide(std::int32_t range) {
    // A cell of side s holds coordinates 0 to s - 1, so its diagonal squared is 2 * (s - 1)². The
    // floating-point estimate is only a start, and the loops settle the exact integer. Range 100
    // starts at 71: 2 * 70² = 9800 fits within 10000, 2 * 71² = 10082 does not, so 71 stays. Range
    // 0 gives 1.
    const std::int64_t r2 = squared(range);
    const auto fits = [r2](std::int64_t side) { return 2 * squared(side - 1) <= r2; };
    std::int64_t side = static_cast<std::int64_t>(range / std::numbers::sqrt2) + 1;
    while (side > 1 && !fits(side))
        --side;
    while (fits(side + 1))
        ++side;
    return static_cast<std::int32_t>(std::min<std::int64_t>(side, kRows));
}

// Whether any star of one set lies within the range of any of another, and
// which: the sets are split until their boxes answer, or they are small.
class PairSearch {
public:
    explicit PairSearch(std::int32_t range) : r2_(squared(range)) {}

    // Sets pa and pb only when it returns true, and reorders the points of both sets on the way.
    // An empty set gives false.
    bool near(Point* a0, Point* a1, Point* b0, Point* b1, std::int32_t& pa, std::int32_t& pb) {
        // Up to 64 pairs are tried one by one, which also ends the recursion: above that the
        // larger set has at least nine points, so both halves of a split hold some.
        if ((a1 - a0) * (b1 - b0) <= 64) {
            for (Point* a = a0; a != a1; ++a)
                for (Point* b = b0; b != b1; ++b)
                    if (squared(a->x - b->x) + squared(a->y - b->y) <= r2_) {
                        pa = a->position;
                        pb = b->position;
                        return true;
                    }
            return false;
        }
        const Box ba = boxOf(a0, a1), bb = boxOf(b0, b1);
        if (ba.nearest2(bb) > r2_)
            return false;
        // All pairs are within range here, so the first point of each set will do.
        if (ba.farthest2(bb) <= r2_) {
            pa = a0->position;
            pb = b0->position;
            return true;
        }
        // Split the larger set across its longer side.
        const bool splitA = a1 - a0 >= b1 - b0;
        Point* s0 = splitA ? a0 : b0;
        Point* s1 = splitA ? a1 : b1;
        const Box& bs = splitA ? ba : bb;
        const Box& other = splitA ? bb : ba;
        // Splitting at the median halves the larger set whatever its spread, and the halves' boxes
        // shrink along the side that was longer.
        Point* mid = s0 + (s1 - s0) / 2;
        if (bs.x1 - bs.x0 >= bs.y1 - bs.y0)
            std::nth_element(s0, mid, s1, [](const Point& p, const Point& q) { return p.x < q.x; });
        else
            std::nth_element(s0, mid, s1, [](const Point& p, const Point& q) { return p.y < q.y; });
        std::array<std::pair<Point*, Point*>, 2> halves{{{s0, mid}, {mid, s1}}};
        // The nearer half goes first, as it is likelier to hold a pair and so end the search.
        if (boxOf(mid, s1).nearest2(other) < boxOf(s0, mid).nearest2(other))
            std::swap(halves[0], halves[1]);
        for (const auto& [h0, h1] : halves) {
            if (splitA ? near(h0, h1, b0, b1, pa, pb) : near(a0, a1, h0, h1, pa, pb))
                return true;
        }
        return false;
    }

private:
    std::int64_t r2_;
};

// A root is its own parent. Each step also hangs the entry on its grandparent, which shortens the
// path for later calls without a second pass.
std::int32_t findRoot(std::vector<std::int32_t>& parent, std::int32_t i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        auto& p = parent[static_cast<std::size_t>(i)];
        p = parent[static_cast<std::size_t>(p)];
        i = p;
    }
    return i;
}

// The lower index goes first, so a link looks the same whichever end found it.
ReachLink linkOf(std::int32_t a, std::int32_t b) {
    return {std::min(a, b), std::max(a, b)};
}

// The counts and groups from each star's links and the first star of its
// group, packed as first << 2 | links: the groups are numbered in the order
// of their first stars in one pass, where a star looks back at its first.
void finish(Reach& r, const std::vector<std::uint32_t>& packed, std::int32_t largestGroup) {
    // The shift by two leaves 30 bits for the first star, so indices must stay below 2^30. The
    // first star must be the lowest index of its group, or the look back would read a group not
    // yet numbered. Firsts 0, 0, 2, 0, 2 give groups 0, 0, 1, 0, 1, counting from 0.
    const std::size_t n = packed.size();
    sizeHuge(r.group, n);
    sizeHuge(r.links, n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t first = packed[i] >> 2;
        r.group[i] = first == i ? r.groups++ : r.group[first];
        const auto links = static_cast<std::uint8_t>(packed[i] & 3);
        r.links[i] = links;
        // The links arrive capped at two, where 2 stands for two or more; that is enough to tell
        // isolated stars and dead ends exactly.
        r.isolated += links == 0;
        r.deadEnds += links == 1;
    }
    r.largestGroup = largestGroup;
}

} // namespace

// Keeps the stars' order, so indices in a result computed from the points are valid for the stars
// too.
std::vector<ReachPoint> reachPoints(const std::vector<TStars>& stars) {
    std::vector<ReachPoint> points;
    sizeHuge(points, stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i)
        points[i] = {stars[i].x, stars[i].y};
    return points;
}

// The lower limit keeps build from dividing by zero. At the upper limit one cell covers the whole
// plane, so a larger side would change nothing.
ReachCells::ReachCells(const std::vector<TStars>& stars, std::int32_t cellSide)
    : side(std::clamp(cellSide, 1, kRows)) {
    build(stars);
}

ReachCells::ReachCells(const std::vector<ReachPoint>& points, std::int32_t cellSide)
    : side(std::clamp(cellSide, 1, kRows)) {
    build(points);
}

template <class Star> void ReachCells::build(const std::vector<Star>& stars) {
    const std::size_t n = stars.size();
    const auto s = static_cast<std::uint32_t>(side);
    std::vector<Entry> entries;
    sizeHuge(entries, n);
    for (std::size_t i = 0; i < n; ++i) {
        const Star& from = stars[i];
        entries[i] = {keyOf(from.x / s, from.y / s), static_cast<std::int32_t>(i), from.x, from.y};
    }
    sortByKey(entries);
    sizeHuge(x, n);
    sizeHuge(y, n);
    sizeHuge(star, n);
    std::size_t cells = 0;
    // The cells are counted first so that key and start can be reserved at their final size and do
    // not move while they grow.
    for (std::size_t p = 0; p < n; ++p)
        cells += p == 0 || entries[p].key != entries[p - 1].key;
    reserveHuge(key, cells);
    reserveHuge(start, cells + 1);
    for (std::size_t p = 0; p < n; ++p) {
        const Entry& e = entries[p];
        x[p] = e.x;
        y[p] = e.y;
        star[p] = e.star;
        // A changed key opens a new cell, whose stars run from its start to the next cell's start.
        // The extra entry pushed after the loop closes the last cell; with no stars it is the only
        // one.
        if (p == 0 || e.key != key.back()) {
            key.push_back(e.key);
            start.push_back(static_cast<std::int32_t>(p));
        }
    }
    start.push_back(static_cast<std::int32_t>(n));
    // Side 100 gives 65535 / 100 + 1 = 656 rows. The table has one entry more, so a row's cells
    // run from its entry to the next, and a row without cells has two equal entries.
    const std::int32_t rows = (kRows - 1) / side + 1;
    rowStart.resize(static_cast<std::size_t>(rows) + 1);
    std::size_t c = 0;
    for (std::int32_t row = 0; row <= rows; ++row) {
        while (c < key.size() && rowOf(key[c]) < row)
            ++c;
        rowStart[static_cast<std::size_t>(row)] = static_cast<std::int32_t>(c);
    }
}

namespace {
template <class T> std::size_t bytesOf(const std::vector<T>& v) {
    // Capacity rather than size, as that is the memory held.
    return v.capacity() * sizeof(T);
}
} // namespace

std::size_t ReachCells::bytes() const {
    return bytesOf(key) + bytesOf(start) + bytesOf(rowStart) + bytesOf(x) + bytesOf(y) +
           bytesOf(star);
}

std::size_t ReachLinkIndex::bytes() const {
    return cells_.bytes();
}

// Gives a half-open range of cell indices. A row off the grid or an empty span of columns gives an
// empty range, and a negative first column is raised to 0, so callers may ask for columns -1 to 1
// around column 0.
std::pair<std::int32_t, std::int32_t> ReachCells::cellsIn(std::int32_t row, std::int32_t col0,
                                                         std::int32_t col1) const {
    if (row < 0 || row + 1 >= static_cast<std::int32_t>(rowStart.size()) || col1 < 0 ||
        col0 > col1)
        return {0, 0};
    const auto lo = key.begin() + rowStart[static_cast<std::size_t>(row)];
    const auto hi = key.begin() + rowStart[static_cast<std::size_t>(row) + 1];
    const auto r = static_cast<std::uint32_t>(row);
    const auto first = std::lower_bound(lo, hi, keyOf(static_cast<std::uint32_t>(std::max(col0, 0)), r));
    const auto last =
        std::upper_bound(first, hi, keyOf(static_cast<std::uint32_t>(std::min(col1, kRows - 1)), r));
    return {static_cast<std::int32_t>(first - key.begin()),
            static_cast<std::int32_t>(last - key.begin())};
}

namespace {

template <class Star>
Reach countReach(const std::vector<Star>& stars, std::int32_t range,
                 std::vector<ReachLink>* spanning) {
    Reach r;
    r.range = range;
    const std::size_t n = stars.size();
    // Per position, until the sets are known.
    std::vector<std::uint8_t> linksAt;
    sizeHuge(linksAt, n);
    if (spanning)
        spanning->clear();
    const ReachCells cells(stars, joiningSide(range));
    const std::int32_t side = cells.side;
    const std::int64_t r2 = squared(range);
    // How many cells apart two cells may lie and still hold a link, and
    // which of the cells around one can.
    const auto gap = [side](std::int32_t d) {
        // The least difference along one axis between stars in cells d apart. With side 71 it is 1
        // for neighbours, 72 for d = 2 and 143 for d = 3, so range 100 gives a reach of 2.
        return d == 0 ? 0 : (std::abs(d) - 1) * std::int64_t{side} + 1;
    };
    std::int32_t reach = 0;
    while (reach + 1 < kRows && gap(reach + 1) <= range)
        ++reach;
    const std::int32_t width = 2 * reach + 1;
    // Rules out corners that pass on each axis but not together: at range 100 and side 71, the
    // offset (2, 2) has 72² + 72² = 10368, above 10000, while (2, 1) stays. The centre is out
    // because a cell's own links are counted separately.
    std::vector<char> around(static_cast<std::size_t>(width * width));
    for (std::int32_t dy = -reach; dy <= reach; ++dy)
        for (std::int32_t dx = -reach; dx <= reach; ++dx)
            around[static_cast<std::size_t>((dy + reach) * width + dx + reach)] =
                (dx != 0 || dy != 0) && squared(gap(dx)) + squared(gap(dy)) <= r2;

    const auto cellCount = static_cast<std::int32_t>(cells.key.size());
    const auto firstOf = [&](std::int32_t c) { return cells.start[static_cast<std::size_t>(c)]; };
    const auto endOf = [&](std::int32_t c) { return cells.start[static_cast<std::size_t>(c) + 1]; };
    const auto starAt = [&](std::int32_t p) { return cells.star[static_cast<std::size_t>(p)]; };
    const auto columnAt = [&](std::int32_t c) {
        return ReachCells::columnOf(cells.key[static_cast<std::size_t>(c)]);
    };
    const auto within = [&](std::int32_t p, std::int32_t q) {
        const auto pp = static_cast<std::size_t>(p), qq = static_cast<std::size_t>(q);
        return squared(cells.x[pp] - cells.x[qq]) + squared(cells.y[pp] - cells.y[qq]) <= r2;
    };
    const auto pointAt = [&](std::int32_t p) {
        return Point{cells.x[static_cast<std::size_t>(p)], cells.y[static_cast<std::size_t>(p)], p};
    };

    // A cell is one set; neighbours join on their first pair within range.
    std::vector<std::int32_t> parent;
    sizeHuge(parent, static_cast<std::size_t>(cellCount));
    std::iota(parent.begin(), parent.end(), 0);
    PairSearch search(range);
    std::vector<Point> near0, near1;
    const auto join = [&](std::int32_t a, std::int32_t b) {
        // Cells already in one set are passed over without a distance test. Only separate sets
        // need a pair, so this saves much of the work where stars are dense.
        const std::int32_t ra = findRoot(parent, a), rb = findRoot(parent, b);
        if (ra == rb)
            return;
        std::int32_t pa = -1, pb = -1;
        if (std::int64_t{endOf(a) - firstOf(a)} * (endOf(b) - firstOf(b)) <= 64) {
            for (std::int32_t p = firstOf(a); p < endOf(a) && pa < 0; ++p)
                for (std::int32_t q = firstOf(b); q < endOf(b); ++q)
                    if (within(p, q)) {
                        pa = p;
                        pb = q;
                        break;
                    }
        } else {
            // Only the stars near the other cell's box take part.
            near0.clear();
            near1.clear();
            Box boxB;
            for (std::int32_t q = firstOf(b); q < endOf(b); ++q)
                boxB.add(pointAt(q));
            // This box holds only the stars of a that were kept, so it filters b more tightly than
            // a's whole cell would. If either list ends up empty, no pair is within range and pa
            // stays -1.
            Box boxA;
            for (std::int32_t p = firstOf(a); p < endOf(a); ++p)
                if (boxB.nearest2(pointAt(p)) <= r2) {
                    near0.push_back(pointAt(p));
                    boxA.add(near0.back());
                }
            for (std::int32_t q = firstOf(b); q < endOf(b) && !near0.empty(); ++q)
                if (boxA.nearest2(pointAt(q)) <= r2)
                    near1.push_back(pointAt(q));
            if (!near1.empty() && !search.near(near0.data(), near0.data() + near0.size(),
                                               near1.data(), near1.data() + near1.size(), pa, pb))
                pa = -1;
        }
        if (pa < 0)
            return;
        // The lower root stays the root, so a root is the first cell of its set; the pass that
        // finds first stars depends on it. A link is recorded only here, where two sets merge, so
        // no cycle can form.
        parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
        if (spanning)
            spanning->push_back(linkOf(starAt(pa), starAt(pb)));
    };

    // Links counted up to two: three stars in a cell give each two, the
    // rest is counted between neighbouring cells.
    for (std::int32_t c = 0; c < cellCount; ++c) {
        // A lone star starts with 0, a pair with 1 each, and three or more with 2 each.
        const std::int32_t size = endOf(c) - firstOf(c);
        std::fill(linksAt.begin() + firstOf(c), linksAt.begin() + endOf(c),
                  static_cast<std::uint8_t>(std::min(size - 1, 2)));
    }
    // Once both stars are at two, the distance is no longer tested. Must run at most once per pair
    // of cells, or a single link would count twice.
    const auto count = [&](std::int32_t a, std::int32_t b) {
        for (std::int32_t p = firstOf(a); p < endOf(a); ++p) {
            std::uint8_t& lp = linksAt[static_cast<std::size_t>(p)];
            for (std::int32_t q = firstOf(b); q < endOf(b); ++q) {
                std::uint8_t& lq = linksAt[static_cast<std::size_t>(q)];
                if ((lp < 2 || lq < 2) && within(p, q)) {
                    lp = std::min<std::uint8_t>(lp + 1, 2);
                    lq = std::min<std::uint8_t>(lq + 1, 2);
                }
            }
        }
    };

    // Within a cell any order is a tree of links; a snake through strips
    // as high as the stars' spacing keeps the links short, as they are drawn.
    std::vector<std::pair<std::int64_t, std::int32_t>> snake;
    const auto chainCell = [&](std::int32_t c) {
        const std::int32_t size = endOf(c) - firstOf(c);
        snake.clear();
        // For 9 stars in a cell of side 71 the strips are 71 / 3 = 23 high. The inner limit guards
        // the division, the outer one keeps a strip at least 1 high.
        const std::int32_t strip =
            std::max(1, side / std::max(1, static_cast<std::int32_t>(std::sqrt(size))));
        for (std::int32_t p = firstOf(c); p < endOf(c); ++p) {
            const std::int64_t band = cells.y[static_cast<std::size_t>(p)] / strip;
            const std::int64_t x = cells.x[static_cast<std::size_t>(p)];
            // Even strips run by rising x, odd ones by falling x, so the end of one lies near the
            // start of the next. The shift is 17, not 16, because kRows - x reaches 65536 at x =
            // 0.
            snake.emplace_back(band << 17 | (band % 2 ? kRows - x : x), p);
        }
        std::sort(snake.begin(), snake.end());
        for (std::size_t k = 1; k < snake.size(); ++k)
            spanning->push_back(linkOf(starAt(snake[k - 1].second), starAt(snake[k].second)));
    };

    // One walk over the cells, with a cursor in each row ahead: each pair of
    // neighbouring cells is seen once, from the first in cell order.
    std::vector<std::int32_t> cursor(static_cast<std::size_t>(reach) + 1), rowEnd(cursor.size());
    std::int32_t cursorRow = -1;
    const auto rows = static_cast<std::int32_t>(cells.rowStart.size()) - 1;
    for (std::int32_t a = 0; a < cellCount; ++a) {
        const std::int32_t row = ReachCells::rowOf(cells.key[static_cast<std::size_t>(a)]);
        const std::int32_t col = columnAt(a);
        // A new row sets the cursors back to the starts of the rows ahead; rows past the grid get
        // an empty range. Within a row the columns only rise, so the cursors never need to step
        // back.
        if (row != cursorRow) {
            cursorRow = row;
            for (std::int32_t dy = 0; dy <= reach; ++dy) {
                const std::int32_t at = row + dy;
                const bool inside = at < rows;
                cursor[static_cast<std::size_t>(dy)] =
                    inside ? cells.rowStart[static_cast<std::size_t>(at)] : 0;
                rowEnd[static_cast<std::size_t>(dy)] =
                    inside ? cells.rowStart[static_cast<std::size_t>(at) + 1] : 0;
            }
        }
        const std::int32_t first = firstOf(a), size = endOf(a) - first;
        if (spanning)
            chainCell(a);
        for (std::int32_t dy = 0; dy <= reach; ++dy) {
            std::int32_t& b0 = cursor[static_cast<std::size_t>(dy)];
            const std::int32_t end = rowEnd[static_cast<std::size_t>(dy)];
            // In its own row a cell looks only to the right, in later rows to both sides. That way
            // a pair is not met again from its other cell.
            const std::int32_t from = dy == 0 ? col + 1 : col - reach;
            while (b0 < end && columnAt(b0) < from)
                ++b0;
            for (std::int32_t b = b0; b < end && columnAt(b) <= col + reach; ++b) {
                const std::int32_t dx = columnAt(b) - col;
                if (!around[static_cast<std::size_t>((dy + reach) * width + dx + reach)])
                    continue;
                join(a, b);
                // If both cells hold three stars or more, all of them already stand at two and
                // counting could add nothing.
                if (size < 3 || endOf(b) - firstOf(b) < 3)
                    count(a, b);
            }
        }
    }
    // Each set's first star and size, at its root: a root is its set's
    // first cell, so the cells' order meets it before the others.
    std::vector<std::int32_t> firstStar, sizeOf;
    sizeHuge(firstStar, parent.size());
    sizeHuge(sizeOf, parent.size());
    std::int32_t largest = 0;
    for (std::int32_t c = 0; c < cellCount; ++c) {
        const std::int32_t root = findRoot(parent, c);
        // Points the cell straight at its root, so the last loop can read the root without
        // searching.
        parent[static_cast<std::size_t>(c)] = root;
        auto& size = sizeOf[static_cast<std::size_t>(root)];
        auto& first = firstStar[static_cast<std::size_t>(root)];
        // The sort kept star order within a cell, so a cell's first entry is its lowest star. The
        // root comes first and assigns; later cells of the set only lower the value.
        first = root == c ? starAt(firstOf(c)) : std::min(first, starAt(firstOf(c)));
        size += endOf(c) - firstOf(c);
        largest = std::max(largest, size);
    }
    std::vector<std::uint32_t> packed;
    sizeHuge(packed, n);
    // Needs its own loop, as a set's first star is settled only once all cells have been seen. It
    // also carries the results from cell order back to star order, which finish expects.
    for (std::int32_t c = 0; c < cellCount; ++c) {
        const auto first = static_cast<std::uint32_t>(
            firstStar[static_cast<std::size_t>(parent[static_cast<std::size_t>(c)])]);
        for (std::int32_t p = firstOf(c); p < endOf(c); ++p)
            packed[static_cast<std::size_t>(starAt(p))] =
                first << 2 | linksAt[static_cast<std::size_t>(p)];
    }
    finish(r, packed, largest);
    return r;
}

} // namespace

// The spanning list may be null. Otherwise it is emptied first and gets one link fewer than stars
// for each group: 10 stars in 3 groups give 7 links.
Reach computeReach(const std::vector<TStars>& stars, std::int32_t range,
                   std::vector<ReachLink>* spanning) {
    return countReach(stars, range, spanning);
}

Reach computeReach(const std::vector<ReachPoint>& points, std::int32_t range,
                   std::vector<ReachLink>* spanning) {
    return countReach(points, range, spanning);
}

// With cells as wide as the range, links reach only adjacent cells: at range 100, stars two
// columns apart differ by at least 101. Range 0 takes side 1, where a cell is a single position.
ReachLinkIndex::ReachLinkIndex(const std::vector<TStars>& stars, std::int32_t range)
    : range_(range), cells_(stars, std::max(range, 1)) {}

ReachLinkIndex::ReachLinkIndex(const std::vector<ReachPoint>& points, std::int32_t range)
    : range_(range), cells_(points, std::max(range, 1)) {}

// Hands the callback positions in cell order, not star indices. The callback returns false to stop
// the walk, and that false is passed on; true means the walk ran to its end.
template <class Link>
bool ReachLinkIndex::eachLink(std::int32_t row0, std::int32_t row1, std::int32_t col0,
                              std::int32_t col1, Link link) const {
    const ReachCells& c = cells_;
    const std::int64_t r2 = squared(range_);
    const auto pairsOf = [&](std::int32_t p0, std::int32_t p1, std::int32_t q0, std::int32_t q1,
                             bool own) {
        for (std::int32_t p = p0; p < p1; ++p) {
            const auto pp = static_cast<std::size_t>(p);
            const std::int32_t px = c.x[pp], py = c.y[pp];
            // Within one cell the partner starts after p, so a star is not paired with itself nor
            // a pair met twice.
            for (std::int32_t q = own ? p + 1 : q0; q < q1; ++q) {
                const auto qq = static_cast<std::size_t>(q);
                if (squared(px - c.x[qq]) + squared(py - c.y[qq]) <= r2 && !link(p, q))
                    return false;
            }
        }
        return true;
    };
    // The row table has one entry more than there are rows, hence the 2; callers may pass a limit
    // beyond the grid.
    row1 = std::min(row1, static_cast<std::int32_t>(c.rowStart.size()) - 2);
    for (std::int32_t row = std::max(row0, 0); row <= row1; ++row) {
        const auto [first, last] = c.cellsIn(row, col0, col1);
        for (std::int32_t a = first; a < last; ++a) {
            const std::int32_t p0 = c.start[static_cast<std::size_t>(a)];
            const std::int32_t p1 = c.start[static_cast<std::size_t>(a) + 1];
            if (!pairsOf(p0, p1, p0, p1, true))
                return false;
            if (range_ == 0)
                continue; // only stars on one place link
            // The cells ahead: the next one in the row, three in the next row.
            const std::int32_t col = ReachCells::columnOf(c.key[static_cast<std::size_t>(a)]);
            // Cells behind need no look, since their own turn in the walk covers the pair.
            const std::pair<std::int32_t, std::int32_t> ahead[] = {
                c.cellsIn(row, col + 1, col + 1), c.cellsIn(row + 1, col - 1, col + 1)};
            // Cells next to each other in key order have their stars in one unbroken run, so up to
            // three cells of the next row are scanned as one.
            for (const auto& [b0, b1] : ahead)
                if (b1 > b0 && !pairsOf(p0, p1, c.start[static_cast<std::size_t>(b0)],
                                        c.start[static_cast<std::size_t>(b1)], false))
                    return false;
        }
    }
    return true;
}

// Lists links with at least one end in the box, edges included; a link that merely crosses it is
// left out. Returns false when there are more than `most`, with out then holding the first `most`
// found.
bool ReachLinkIndex::linksNear(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                               std::size_t most, std::vector<ReachLink>& out) const {
    out.clear();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kRows - 1);
    y1 = std::min(y1, kRows - 1);
    if (x0 > x1 || y0 > y1)
        return true;
    const ReachCells& c = cells_;
    const auto inBox = [&](std::int32_t p) {
        const auto pp = static_cast<std::size_t>(p);
        return c.x[pp] >= x0 && c.x[pp] <= x1 && c.y[pp] >= y0 && c.y[pp] <= y1;
    };
    // The cells of the box and those behind it, whose links ahead may end in it.
    const std::int32_t s = c.side;
    // With side 100 and a box from 250 to 320 both ways, this walks rows 1 to 3 and columns 1 to
    // 4. The row before is needed for links leading down into the box, the extra column on the
    // right for those leading down and left. No row after is needed, as links to it are found from
    // the box's own rows.
    return eachLink(y0 / s - 1, y1 / s, x0 / s - 1, x1 / s + 1, [&](std::int32_t p, std::int32_t q) {
        if (!inBox(p) && !inBox(q))
            return true;
        // Tested before adding, so exactly `most` links still count as complete.
        if (out.size() == most)
            return false;
        out.push_back(linkOf(c.star[static_cast<std::size_t>(p)], c.star[static_cast<std::size_t>(q)]));
        return true;
    });
}

std::vector<ReachLink> ReachLinkIndex::allLinks() const {
    std::vector<ReachLink> out;
    const ReachCells& c = cells_;
    // The limits lie beyond the last row and column and are cut back on the way, so the walk
    // covers the whole grid.
    eachLink(0, kRows, 0, kRows, [&](std::int32_t p, std::int32_t q) {
        out.push_back(linkOf(c.star[static_cast<std::size_t>(p)], c.star[static_cast<std::size_t>(q)]));
        return true;
    });
    return out;
}

std::int64_t ReachLinkIndex::countLinks() const {
    // 64 bits, as links grow with the square of the stars: 100,000 stars on one position have
    // 4,999,950,000.
    std::int64_t count = 0;
    eachLink(0, kRows, 0, kRows, [&](std::int32_t, std::int32_t) {
        ++count;
        return true;
    });
    return count;
}

// Works star by star on the stored list of links, so time and memory grow with the number of links
// rather than of stars.
Reach computeReachByLinks(const std::vector<TStars>& stars, std::int32_t range) {
    Reach r;
    r.range = range;
    const std::size_t n = stars.size();
    std::vector<std::int32_t> links(n, 0);
    std::vector<std::int32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (const auto& [i, j] : reachLinks(stars, range)) {
        ++links[static_cast<std::size_t>(i)];
        ++links[static_cast<std::size_t>(j)];
        const std::int32_t a = findRoot(parent, i);
        const std::int32_t b = findRoot(parent, j);
        // Hanging the higher root on the lower keeps the root the lowest star of its set, which
        // finish needs for its look back.
        if (a != b)
            parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
    // A root is its set's least star.
    std::vector<std::uint32_t> packed(n);
    std::vector<std::int32_t> sizes(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t root = findRoot(parent, static_cast<std::int32_t>(i));
        ++sizes[static_cast<std::size_t>(root)];
        packed[i] = static_cast<std::uint32_t>(root) << 2 |
                    static_cast<std::uint32_t>(std::min(links[i], 2));
    }
    // Without stars there is no largest element to read, so the size is given as 0.
    finish(r, packed, sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end()));
    return r;
}

// Builds an index for this one call. The links come in the order of the cells, not of the star
// indices.
std::vector<ReachLink> reachLinks(const std::vector<TStars>& stars, std::int32_t range) {
    return ReachLinkIndex(stars, range).allLinks();
}

} // namespace starloom
