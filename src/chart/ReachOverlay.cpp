/*
 * Turns star positions and a range into coloured link segments and star marks for a viewport.
 * countReachView does the work that does not depend on the view, on up to two threads at a time,
 * and sorts its results by index cell; ReachOverlay holds one such count and drops it when the
 * range or the stars change. A layout then reads the held count: all links near the view if they
 * are few enough, otherwise the spanning links, and after them the marks. The culled and the plain
 * layout share one template and differ in how much they look at and whether covered duplicates are
 * kept.
 */
#include "chart/ReachOverlay.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

namespace starloom {

// Twelve colours, so an index fits the byte per position in ReachCount::colorAt. The static is
// initialised once even with several threads, which matters because the marking thread in
// countReachView calls this too.
const std::vector<Rgb>& reachColors() {
    static const std::vector<Rgb> colors = {{0, 200, 255},  {0, 220, 90},    {255, 140, 0},
                                            {200, 90, 255}, {255, 80, 160},  {120, 255, 0},
                                            {0, 140, 255},  {255, 215, 80},  {0, 255, 200},
                                            {255, 100, 80}, {150, 150, 255}, {200, 255, 120}};
    return colors;
}

void ReachOverlay::setRange(std::optional<std::int32_t> range) {
    range_ = range;
    starsChanged();
}

// Raising the generation makes a count still under way elsewhere unacceptable to take(): one begun
// at generation 4 is refused once a star has moved and the generation is 5.
void ReachOverlay::starsChanged() {
    ++generation_;
    count_.reset();
}

// A refused count leaves the held one as it was. An accepted one replaces it, even one that
// countNow made, since countNow does not change the generation.
bool ReachOverlay::take(std::shared_ptr<const ReachCount> count, unsigned generation) {
    if (generation != generation_ || !range_ || !count || count->range != *range_)
        return false;
    count_ = std::move(count);
    return true;
}

// Runs on the calling thread until the count is complete, and does nothing while the overlay is
// off.
void ReachOverlay::countNow(const std::vector<TStars>& stars) {
    if (range_)
        count_ = std::make_shared<const ReachCount>(countReachView(reachPoints(stars), *range_));
}

namespace {

// Capacity, not size: spare room in a vector is memory held as well.
template <class T> std::size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

// Drawn colour by colour, so that a painter changes its pen a few times only.
void sortByColour(std::vector<ReachLink>& links, const Reach& reach) {
    // Groups beyond the palette wrap around: with twelve colours, group 14 is drawn in colour 2.
    // The sort below is stable, so links of one colour keep the order they came in.
    const auto colorOf = [&](const ReachLink& link) {
        return reach.group[static_cast<std::size_t>(link.first)] %
               static_cast<std::int32_t>(reachColors().size());
    };
    std::stable_sort(links.begin(), links.end(),
                     [&](const auto& a, const auto& b) { return colorOf(a) < colorOf(b); });
}

} // namespace

std::size_t ReachCount::bytes() const {
    return bytesOf(points) + bytesOf(reach.group) + bytesOf(reach.links) + index.bytes() +
           bytesOf(colorAt) + bytesOf(spanning) + bytesOf(spanningStart) + bytesOf(marked) +
           bytesOf(markedStart);
}

ReachCount countReachView(std::vector<ReachPoint> points, std::int32_t range) {
    ReachCount c;
    c.range = range;
    c.points = std::move(points);
    std::vector<ReachLink> spanning;
    {
        // The index beside the counts: each reads only the positions.
        std::exception_ptr failed;
        // An exception leaving a thread's function would end the program, so it is carried out in
        // `failed` and thrown again after the join. The two sides write different members, c.index
        // here and c.reach with `spanning` below, and share only the points, which neither
        // changes.
        std::thread indexing([&] {
            try {
                c.index = ReachLinkIndex(c.points, range);
            } catch (...) {
                failed = std::current_exception();
            }
        });
        try {
            c.reach = computeReach(c.points, range, &spanning);
        } catch (...) {
            // Destroying a thread that is still joinable ends the program, so it is joined before
            // the exception goes on. Should both sides fail, this exception is the one the caller
            // sees.
            indexing.join();
            throw;
        }
        indexing.join();
        if (failed)
            std::rethrow_exception(failed);
    }
    const ReachCells& cells = c.index.cells();
    const std::size_t n = c.points.size();
    const std::size_t cellCount = cells.key.size();
    // The colours and marks by position beside the links' order: each reads
    // only the cells and the counts.
    std::exception_ptr markFailed;
    // Starts only now because it needs both the finished cells and the finished groups. It writes
    // colorAt, marked and markedStart, while this thread writes spanning and spanningStart;
    // neither may touch the other's until the join.
    std::thread marking([&c, &cells, &markFailed, n, cellCount] {
        try {
            const auto colors = static_cast<std::int32_t>(reachColors().size());
            c.colorAt.resize(n);
            for (std::size_t p = 0; p < n; ++p)
                c.colorAt[p] = static_cast<std::uint8_t>(
                    c.reach.group[static_cast<std::size_t>(cells.star[p])] % colors);
            c.markedStart.resize(cellCount + 1);
            for (std::size_t cell = 0; cell < cellCount; ++cell) {
                c.markedStart[cell] = static_cast<std::int32_t>(c.marked.size());
                for (std::int32_t p = cells.start[cell]; p < cells.start[cell + 1]; ++p) {
                    const std::uint8_t links = c.reach.links[static_cast<std::size_t>(
                        cells.star[static_cast<std::size_t>(p)])];
                    // The lowest bit tells the two kinds apart: position 5 is stored as 11 when
                    // isolated and as 10 when it has one link. Stars with two or more links get no
                    // mark.
                    if (links <= 1)
                        c.marked.push_back(p << 1 | (links == 0));
                }
            }
            // The extra last entry lets a cell's marks be read as markedStart[cell] up to
            // markedStart[cell + 1], for the last cell too.
            c.markedStart[cellCount] = static_cast<std::int32_t>(c.marked.size());
            c.marked.shrink_to_fit();
        } catch (...) {
            markFailed = std::current_exception();
        }
    });
    // Joins on every way out: the allocations below may throw, and `marking` must not be destroyed
    // while joinable. now() joins early on the normal path, after which the destructor finds
    // nothing to do.
    struct Join {
        std::thread& thread;
        void now() {
            if (thread.joinable())
                thread.join();
        }
        ~Join() { now(); }
    } join{marking};
    // positionOf is the inverse of cells.star, from star to position; cellAt gives the cell of a
    // position.
    std::vector<std::int32_t> positionOf(n), cellAt(n);
    for (std::size_t cell = 0; cell < cellCount; ++cell)
        for (std::int32_t p = cells.start[cell]; p < cells.start[cell + 1]; ++p) {
            positionOf[static_cast<std::size_t>(cells.star[static_cast<std::size_t>(p)])] = p;
            cellAt[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(cell);
        }
    // The spanning links between positions, by the cell of the first, in
    // their order within it.
    for (ReachLink& link : spanning)
        link = {positionOf[static_cast<std::size_t>(link.first)],
                positionOf[static_cast<std::size_t>(link.second)]};
    // A counting sort by cell. Counts go one slot to the right, so that the running sum yields
    // where each cell begins: links whose first positions lie in cells 0, 2, 0 of three give 0, 2,
    // 0, 1 and then 0, 2, 2, 3. Cell 1 is empty, as it begins and ends at 2.
    c.spanningStart.assign(cellCount + 1, 0);
    for (const ReachLink& link : spanning)
        ++c.spanningStart[static_cast<std::size_t>(cellAt[static_cast<std::size_t>(link.first)]) +
                          1];
    for (std::size_t cell = 1; cell <= cellCount; ++cell)
        c.spanningStart[cell] += c.spanningStart[cell - 1];
    c.spanning.resize(spanning.size());
    // The next free slot per cell. Taking the links in order keeps their order within a cell; in
    // the example above they land in slots 0, 2 and 1.
    std::vector<std::int32_t> next(c.spanningStart.begin(), c.spanningStart.end() - 1);
    for (const ReachLink& link : spanning)
        c.spanning[static_cast<std::size_t>(
            next[static_cast<std::size_t>(cellAt[static_cast<std::size_t>(link.first)])]++)] = link;
    // markFailed and the marking thread's vectors may be read only after this.
    join.now();
    if (markFailed)
        std::rethrow_exception(markFailed);
    return c;
}

std::size_t readableLinks(std::int32_t width, std::int32_t height) {
    // About one link to four pixels; a small chart still gets a few thousand.
    return std::max<std::size_t>(5000, static_cast<std::size_t>(std::max(width, 0)) *
                                           static_cast<std::size_t>(std::max(height, 0)) / 4);
}

// The count is shared, so its bytes are included in full even if someone else holds it too.
std::size_t ReachOverlay::bytes() const {
    return (count_ ? count_->bytes() : 0) + bytesOf(links_) + bytesOf(pxOfX_) + bytesOf(pxOfY_) +
           bytesOf(shortSeen_) + bytesOf(markSeen_);
}

bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1) {
    // Liang-Barsky: the part of a + t (b - a), t in 0..1, inside the box.
    const double dx = bx - ax;
    const double dy = by - ay;
    // Each edge narrows t0..t1. From (-10, 0) to (10, 0) in a box of x 0..5 and y 0..5, the left
    // edge raises t0 to 0.5 and the right one lowers t1 to 0.75, leaving (0, 0) to (5, 0).
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: the segment is either wholly beyond it or not limited by it, and
        // dividing by zero is avoided. A segment lying on the edge counts as inside.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The new end is computed first, as it needs the start before it is moved. The arguments are
    // changed only on success.
    const double nbx = ax + t1 * dx, nby = ay + t1 * dy;
    ax += t0 * dx;
    ay += t0 * dy;
    bx = nbx;
    by = nby;
    return true;
}

void ReachOverlay::layOut(ReachLayout& out, const std::vector<TStars>& stars,
                          const Viewport& viewport) {
    if (needsCount())
        countNow(stars);
    layOut(out, viewport);
}

void ReachOverlay::layOut(ReachLayout& out, const Viewport& viewport) {
    layOutWith<true>(out, viewport);
}

void ReachOverlay::layOutEvery(ReachLayout& out, const Viewport& viewport) {
    layOutWith<false>(out, viewport);
}

template <bool kCulled> void ReachOverlay::layOutWith(ReachLayout& out, const Viewport& viewport) {
    // Emptied before the checks, so that an overlay switched off or without a count leaves nothing
    // of the last view to draw.
    out.links.clear();
    out.marks.clear();
    out.spanningOnly = false;
    if (!range_ || !count_ || viewport.width <= 0 || viewport.height <= 0)
        return;
    const ReachCount& c = *count_;
    const ReachCells& cells = c.index.cells();
    const std::int32_t range = c.range;
    const std::int64_t w = viewport.width;
    const std::int64_t h = viewport.height;
    if (kCulled) {
        // Every coordinate's pixel once, not each star's twice.
        pxOfX_.resize(std::size_t{1} << 16);
        // Coordinates are 16 bits wide, so 65536 entries cover every value and the lookups need no
        // bounds check. The tables depend on the viewport and are filled again at each culled
        // layout.
        pxOfY_.resize(std::size_t{1} << 16);
        for (std::int64_t v = 0; v < (1 << 16); ++v) {
            pxOfX_[static_cast<std::size_t>(v)] = viewport.LyToPx(v, false);
            pxOfY_[static_cast<std::size_t>(v)] = viewport.LyToPx(v, true);
        }
    }
    const auto xOf = [&](std::uint16_t x) {
        return kCulled ? pxOfX_[x] : viewport.LyToPx(x, false);
    };
    const auto yOf = [&](std::uint16_t y) {
        return kCulled ? pxOfY_[y] : viewport.LyToPx(y, true);
    };
    const auto clamp = [](std::int64_t v) {
        // One step beyond the 16-bit coordinates on either side is enough for a box reaching past
        // the map.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -1, 1 << 16));
    };
    // The ly the view spans, beyond its edges by `pad`.
    struct Box {
        std::int32_t x0, y0, x1, y1;
    };
    const auto boxOf = [&](std::int64_t pad, std::int64_t margin) {
        const std::int32_t xa = viewport.PxToLy(-margin, false);
        const std::int32_t xb = viewport.PxToLy(w + margin, false);
        const std::int32_t ya = viewport.PxToLy(-margin, true);
        const std::int32_t yb = viewport.PxToLy(h + margin, true);
        return Box{clamp(std::min(xa, xb) - pad), clamp(std::min(ya, yb) - pad),
                   clamp(std::max(xa, xb) + pad), clamp(std::max(ya, yb) + pad)};
    };
    // The links with a star in the view or within the range of it, as many
    // as can be told apart.
    const Box near = boxOf(std::int64_t{range} + 1, 0);
    const bool all = c.index.linksNear(near.x0, near.y0, near.x1, near.y1,
                                       readableLinks(viewport.width, viewport.height), links_);
    out.spanningOnly = !all;
    const auto colors = static_cast<std::int32_t>(reachColors().size());
    const auto segmentOf = [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                               std::int32_t color, ReachSegment& s) {
        // Both ends beyond one edge: nothing of it shows.
        if ((ax < 0 && bx < 0) || (ay < 0 && by < 0) || (ax > w && bx > w) || (ay > h && by > h))
            return false;
        const bool inside =
            ax >= 0 && bx >= 0 && ay >= 0 && by >= 0 && ax <= w && bx <= w && ay <= h && by <= h;
        // Cut to one pixel outside the view, so ends stay within -1..w + 1 and -1..h + 1. The
        // indexing of shortSeen_ below relies on these limits.
        if (!inside) {
            double fx = static_cast<double>(ax), fy = static_cast<double>(ay);
            double gx = static_cast<double>(bx), gy = static_cast<double>(by);
            if (!clipSegment(fx, fy, gx, gy, -1.0, -1.0, static_cast<double>(w + 1),
                             static_cast<double>(h + 1)))
                return false;
            ax = std::llround(fx);
            ay = std::llround(fy);
            bx = std::llround(gx);
            by = std::llround(gy);
        }
        s = {static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay),
             static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by), color};
        return true;
    };
    // A link between two stars, and one between two positions of the cells.
    const auto starLink = [&](const ReachLink& link, ReachSegment& s) {
        const auto [i, j] = link;
        return segmentOf(xOf(c.points[static_cast<std::size_t>(i)].x),
                         yOf(c.points[static_cast<std::size_t>(i)].y),
                         xOf(c.points[static_cast<std::size_t>(j)].x),
                         yOf(c.points[static_cast<std::size_t>(j)].y),
                         c.reach.group[static_cast<std::size_t>(i)] % colors, s);
    };
    const auto positionLink = [&](const ReachLink& link, ReachSegment& s) {
        const auto p = static_cast<std::size_t>(link.first),
                   q = static_cast<std::size_t>(link.second);
        return segmentOf(xOf(cells.x[p]), yOf(cells.y[p]), xOf(cells.x[q]), yOf(cells.y[q]),
                         c.colorAt[p], s);
    };
    // A pixel's worth of ly more than rounding can shift a star by.
    const std::int64_t slack = 2 + 2 * static_cast<std::int64_t>(std::ceil(viewport.lyPerPx()));
    const std::int32_t side = cells.side;
    // rowStart has one entry more than there are rows, hence the last row is its size less 2. A
    // box starting beyond it gives row0 > row1, and the loops over rows do nothing.
    const auto rowsOf = [&](const Box& box) {
        return std::pair{
            box.y0 / side,
            std::min(box.y1 / side, static_cast<std::int32_t>(cells.rowStart.size()) - 2)};
    };
    ReachSegment s{};
    if (all) {
        sortByColour(links_, c.reach);
        for (const ReachLink& link : links_)
            if (starLink(link, s))
                out.links.push_back(s);
    } else if (!kCulled) {
        for (const ReachLink& link : c.spanning)
            if (positionLink(link, s))
                out.links.push_back(s);
    } else {
        // A link that shows has its first star within its length of the
        // view. Walked backwards: of short segments on the same pixels only
        // the last drawn is kept, as it covers the others.
        const std::int64_t stride = w + 3;
        // One cell per possible start pixel, -1 to w + 1 by -1 to h + 1: at w = 100 the stride is
        // 103, and x0 from -1 to 101 maps to 0 to 102.
        shortSeen_.assign(static_cast<std::size_t>(stride * (h + 3)), 0);
        const Box box = boxOf(std::int64_t{range} + slack, 2);
        const auto [row0, row1] = rowsOf(box);
        for (std::int32_t row = row1; row >= row0; --row) {
            // `last` is one past the final cell. Cells side by side in a row have adjacent links,
            // so a single run from spanningStart[first] to spanningStart[last] covers them all.
            const auto [first, last] = cells.cellsIn(row, box.x0 / side, box.x1 / side);
            const std::int32_t from = c.spanningStart[static_cast<std::size_t>(first)];
            for (std::int32_t k = c.spanningStart[static_cast<std::size_t>(last)] - 1; k >= from;
                 --k) {
                if (!positionLink(c.spanning[static_cast<std::size_t>(k)], s))
                    continue;
                const std::int32_t dx = s.x1 - s.x0, dy = s.y1 - s.y0;
                if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
                    auto& seen =
                        shortSeen_[static_cast<std::size_t>((s.y0 + 1) * stride + s.x0 + 1)];
                    // One bit for each of the nine steps to a neighbouring pixel or none, which is
                    // why shortSeen_ needs 16 bits: dx = 1, dy = 0 is bit 5. The colour is left
                    // out on purpose, as a later segment covers an earlier one whatever its
                    // colour.
                    const auto bit = static_cast<std::uint16_t>(1u << ((dy + 1) * 3 + dx + 1));
                    if (seen & bit)
                        continue;
                    seen |= bit;
                }
                out.links.push_back(s);
            }
        }
        // Back to drawing order, so that overlapping segments come out as in the plain way.
        std::reverse(out.links.begin(), out.links.end());
    }
    // The marks on the stars in view.
    const auto markOf = [&](std::int32_t marked, ReachMark& m) {
        const auto p = static_cast<std::size_t>(marked >> 1);
        const std::int64_t x = xOf(cells.x[p]), y = yOf(cells.y[p]);
        if (x < 0 || y < 0 || x > w || y > h)
            return false;
        m = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), (marked & 1) != 0};
        return true;
    };
    ReachMark m{};
    if (!kCulled) {
        for (const std::int32_t p : c.marked)
            if (markOf(p, m))
                out.marks.push_back(m);
        return;
    }
    markSeen_.assign(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
    // No range is added here, unlike for the links: a mark shows only where its own star does.
    const Box box = boxOf(slack, 0);
    const auto [row0, row1] = rowsOf(box);
    for (std::int32_t row = row1; row >= row0; --row) {
        const auto [first, last] = cells.cellsIn(row, box.x0 / side, box.x1 / side);
        const std::int32_t from = c.markedStart[static_cast<std::size_t>(first)];
        for (std::int32_t k = c.markedStart[static_cast<std::size_t>(last)] - 1; k >= from; --k) {
            if (!markOf(c.marked[static_cast<std::size_t>(k)], m))
                continue;
            auto& seen = markSeen_[static_cast<std::size_t>(m.y * (w + 1) + m.x)];
            // The two kinds have separate bits, so a pixel can carry one isolated mark and one
            // dead end, but not two of the same kind.
            const auto bit = static_cast<std::uint8_t>(m.isolated ? 1 : 2);
            if (seen & bit)
                continue;
            seen |= bit;
            out.marks.push_back(m);
        }
    }
    std::reverse(out.marks.begin(), out.marks.end());
}

} // namespace starloom
