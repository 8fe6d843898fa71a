#include "chart/ChartLayout.h"

#include "chart/ChartTools.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace starloom {

namespace {

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, so a far star stays on its
// own side of the chart.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Lines so far outside that neither they nor their labels can show are left
// out; this also keeps huge coordinates away from the painter.
constexpr std::int64_t kGridCullMargin = 1000;

struct GridList {
    std::vector<GridLine>& lines;
    const Viewport& vp;

    void column(std::int64_t c, std::int64_t label) {
        if (c >= -kGridCullMargin && c <= vp.width + kGridCullMargin)
            lines.push_back({true, c, label, c + 2, 2});
    }
    void row(std::int64_t r, std::int64_t label) {
        // A label with no room above its line, at the chart's top edge,
        // goes below it, where it can be read.
        if (r >= -kGridCullMargin && r <= vp.height + kGridCullMargin)
            lines.push_back({false, r, label, 2, r >= 13 ? r - 13 : r + 2});
    }
};

// The first multiple of step worth testing: every smaller one lies at least
// two pixels beyond the chart's low edge, so skipping them changes nothing but
// keeps a view panned far away from looping through millions of lines.
std::int64_t firstK(std::int32_t center, std::int32_t halfSpan, double lyPerPx, std::int32_t step) {
    // With center 10000, a half span of 400 px, 10 ly per px and step 1000, the edge is 10000 -
    // 4020 - 1 = 5979, so k starts at 5. The max with 0 below means the origin grid has no lines
    // at negative coordinates.
    const double edge = center - (halfSpan + 2.0) * lyPerPx - 1.0;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(edge / step)));
}

void originGrid(GridList& lines, const Viewport& vp, std::int32_t step) {
    for (std::int64_t k = firstK(vp.viewX, vp.width / 2, vp.lyPerPx(), step);; ++k) {
        const std::int64_t c = vp.LyToPx(k * step, false);
        // firstK may start a little before the chart, so early columns are skipped, not taken as
        // the end.
        if (c < 0)
            continue;
        if (c > vp.width)
            break;
        lines.column(c, k * step);
    }
    // Rows run the other way: a larger y in ly lies higher, at a smaller pixel row. The loop
    // therefore skips rows below the chart and stops once it reaches the top.
    for (std::int64_t k = firstK(vp.viewY, vp.height / 2, vp.lyPerPx(), step);; ++k) {
        const std::int64_t r = vp.LyToPx(k * step, true);
        if (r > vp.height)
            continue;
        if (r <= 0)
            break;
        lines.row(r, k * step);
    }
}

// Labels here are distances from the view centre, not coordinates: with viewX at 5000 and step
// 1000, the columns at 6000 and 4000 are both labelled 1000. Each loop tests one side only, which
// is enough because the centre lies mid-chart and the mirrored line leaves at about the same k.
void centerGrid(GridList& lines, const Viewport& vp, std::int32_t step) {
    const std::int64_t x = vp.viewX;
    const std::int64_t y = vp.viewY;
    lines.column(vp.LyToPx(x, false), 0);
    for (std::int64_t k = 1; vp.LyToPx(x + k * step, false) <= vp.width; ++k) {
        lines.column(vp.LyToPx(x + k * step, false), k * step);
        lines.column(vp.LyToPx(x - k * step, false), k * step);
    }
    lines.row(vp.LyToPx(y, true), 0);
    for (std::int64_t k = 1; vp.LyToPx(y + k * step, true) >= 1; ++k) {
        lines.row(vp.LyToPx(y + k * step, true), k * step);
        lines.row(vp.LyToPx(y - k * step, true), k * step);
    }
}

void selectionGrid(GridList& lines, const Viewport& vp, std::int32_t step, const TStars& star) {
    const std::int64_t x = star.x;
    const std::int64_t y = star.y;
    lines.column(vp.LyToPx(x, false), 0);
    lines.row(vp.LyToPx(y, true), 0);
    for (std::int64_t k = 1;; ++k) {
        const std::int64_t d = k * step;
        const std::int64_t right = vp.LyToPx(x + d, false);
        const std::int64_t left = vp.LyToPx(x - d, false);
        const std::int64_t up = vp.LyToPx(y + d, true);
        const std::int64_t down = vp.LyToPx(y - d, true);
        lines.column(right, d);
        lines.column(left, d);
        lines.row(up, d);
        lines.row(down, d);
        if (right > vp.width && left < 0 && up < 0 && down > vp.height)
            break;
    }
}

// A label's ID part: "12", or "12 | " before a name.
struct LabelHead {
    char text[16];
    std::size_t size = 0;
    LabelHead(const ChartOptions& options, std::int32_t index) {
        char* end = text;
        if (options.ids) {
            end = std::to_chars(text, text + 12, index + 1).ptr;
            if (options.names)
                end = std::copy_n(" | ", 3, end);
        }
        size = static_cast<std::size_t>(end - text);
    }
    std::string_view view() const { return {text, size}; }
};

void starLabel(LabelList& out, const ChartOptions& options, std::int32_t index,
               std::string_view name) {
    out.add(LabelHead(options, index).view(), options.names ? name : std::string_view());
}

// The ly values in [low, high] whose px lies in [pxLow, pxHigh]: one run, as
// the px grow (x) or fall (y) with the ly. False when there are none.
bool shownRange(const Viewport& vp, bool isY, std::int32_t low, std::int32_t high,
                std::int64_t pxLow, std::int64_t pxHigh, std::int32_t& first, std::int32_t& last) {
    const auto before = [&](std::int32_t v) { // left of or below the px
        const std::int64_t p = vp.LyToPx(v, isY);
        return isY ? p > pxHigh : p < pxLow;
    };
    const auto within = [&](std::int32_t v) {
        const std::int64_t p = vp.LyToPx(v, isY);
        return p >= pxLow && p <= pxHigh;
    };
    // The first v in [from, high + 1) for which `holds` is false.
    const auto firstNot = [high](std::int32_t from, auto holds) {
        std::int32_t lo = from, hi = high + 1;
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (holds(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    first = firstNot(low, before);
    last = firstNot(first, within) - 1;
    return first <= last;
}

void setBit(std::vector<std::uint64_t>& bits, std::int32_t i) {
    bits[static_cast<std::size_t>(i) >> 6] |= std::uint64_t{1} << (i & 63);
}
bool hasBit(const std::vector<std::uint64_t>& bits, std::int32_t i) {
    return (bits[static_cast<std::size_t>(i) >> 6] >> (i & 63)) & 1;
}

std::int32_t digitsOf(std::int32_t v) {
    std::int32_t digits = 1;
    for (; v >= 10; v /= 10)
        ++digits;
    return digits;
}

// With every label drawn: the stars in view (x0..x1, y0..y1 ly) that later
// ones do not cover wholly, as bits in `c.drawn`, and the labels with ink of
// all stars in view. From the last star back: the last ones one by one until
// most are found covered; then each cell of the rest is tested whole against
// what those took, and the stars of a cell that is not, one by one; the
// stars still not found covered one by one again, from the last back.
void coverStars(ChartCulling& c, const StarMap& map, const ChartOptions& options,
                const Viewport& vp, const ChartTools& tools, std::int32_t x0, std::int32_t x1,
                std::int32_t y0, std::int32_t y1, const std::int32_t* columns,
                const std::int32_t* rows) {
    StarCover& cover = *c.cover;
    cover.begin(vp.width, vp.height, starRadius(vp.zoom));
    const std::int32_t count = map.starCount();
    const std::size_t words = (map.stars.size() + 63) / 64;
    c.drawn.assign(words, 0);
    c.rest.assign(words, 0);
    const bool anySelected = !map.selection().empty();
    if (anySelected) {
        c.selected.assign(words, 0);
        for (const std::int32_t i : map.selection())
            setBit(c.selected, i);
    }
    const bool mayHide = tools.mayHide();
    const auto shown = [&](std::int32_t i, std::int32_t x, std::int32_t y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && !(mayHide && tools.hidesStar(i));
    };
    // The most bytes of a label, -1 where its name is not plain ASCII.
    const auto labelBytes = [&](std::int32_t head, std::uint8_t nameBytes) {
        if (!options.names)
            return head;
        return nameBytes == StarCells::kOddName ? -1 : head + nameBytes;
    };
    const auto headOf = [&](std::int32_t i) {
        return options.ids ? digitsOf(i + 1) + (options.names ? 3 : 0) : 0;
    };
    std::string label;
    std::int32_t boxed = 0; // stars found covered by their box
    bool first = true; // the last star drawn shows, and its colour is the stamp preview's
    // One star from the last back: false when those before it cover it.
    const auto offer = [&](std::int32_t i) {
        const StarCells::Star& star = c.cells.star(i);
        const std::int32_t x = columns[star.x];
        const std::int32_t y = rows[star.y];
        // The current star's marker is left to the painter: it stays.
        if (i == map.currentStar) {
            first = false;
            return true;
        }
        const std::int32_t bytes = labelBytes(headOf(i), star.nameBytes);
        if (!first && bytes >= 0 && cover.hides(x, y, x, y, bytes)) {
            ++boxed;
            return false;
        }
        label.assign(LabelHead(options, i).view());
        if (options.names)
            label.append(map.stars[static_cast<std::size_t>(i)].name.view());
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        const bool drawn = cover.take(x, y, anySelected && hasBit(c.selected, i), label) || first;
        first = false;
        return drawn;
    };

    // The last stars, until fifteen in sixteen of a stretch are covered.
    const std::int32_t stretch = std::max(c.stretch, 16);
    std::int32_t rest = count; // the stars below are left to the cells
    // A star's record is read for its name only when it is drawn, and its
    // cell entry only when it is offered: both fetched ahead, as the stars
    // come one after the other.
    constexpr std::int32_t kAhead = 16;
    const auto fetch = [&](std::int32_t i) {
        __builtin_prefetch(&map.stars[static_cast<std::size_t>(i)].name);
        __builtin_prefetch(&c.cells.star(i));
    };
    for (std::int32_t offered = 0; rest > 0;) {
        const std::int32_t i = --rest;
        if (i >= kAhead)
            fetch(i - kAhead);
        const StarCells::Star& star = c.cells.star(i);
        if (!shown(i, star.x, star.y))
            continue;
        if (offer(i))
            setBit(c.drawn, i);
        if (++offered == stretch) {
            if (boxed * 16 >= stretch * 15)
                break;
            offered = boxed = 0;
        }
    }

    c.byCells = rest;
    cover.settle();
    std::int32_t inked = 0;
    const std::int32_t cellHead = options.ids ? digitsOf(count) + (options.names ? 3 : 0) : 0;
    c.cells.forEachCell(x0, x1, y0, y1, [&](const StarCells::Cell& cell) {
        if (cell.inner && !mayHide) {
            inked += options.ids    ? static_cast<std::int32_t>(cell.end - cell.begin)
                     : options.names ? static_cast<std::int32_t>(cell.named)
                                     : 0;
        } else {
            for (const StarCells::Entry* e = cell.begin; e != cell.end; ++e)
                if (shown(e->index, e->x, e->y))
                    inked += options.ids || (options.names && c.cells.star(e->index).nameBytes != 0);
        }
        if (cell.begin->index >= rest)
            return;
        const std::int32_t bytes = labelBytes(cellHead, cell.nameBytes);
        if (bytes >= 0 &&
            cover.hides(columns[cell.x0], rows[cell.y1], columns[cell.x1], rows[cell.y0], bytes))
            return;
        // A cell's stars are in index order; its longest label stands for
        // each one's, which is not read here.
        for (const StarCells::Entry* e = cell.begin; e != cell.end && e->index < rest; ++e)
            if (shown(e->index, e->x, e->y) &&
                (bytes < 0 || e->index == map.currentStar ||
                 !cover.hides(columns[e->x], rows[e->y], columns[e->x], rows[e->y], bytes)))
                setBit(c.rest, e->index);
    });

    c.order.clear();
    for (std::size_t w = words; w-- > 0;)
        for (std::uint64_t bits = c.rest[w]; bits != 0;) {
            const int b = 63 - std::countl_zero(bits);
            bits &= ~(std::uint64_t{1} << b);
            c.order.push_back(static_cast<std::int32_t>(w * 64 + static_cast<std::size_t>(b)));
        }
    for (std::size_t n = 0; n < c.order.size(); ++n) {
        if (n + kAhead < c.order.size())
            fetch(c.order[n + kAhead]);
        if (offer(c.order[n]))
            setBit(c.drawn, c.order[n]);
    }
    c.inkedLabels = inked;
}

// The stars of `c.drawn`, ascending, each as list(index, x px, y px).
template <class List>
void listStars(List list, const ChartCulling& c, const std::int32_t* columns,
               const std::int32_t* rows) {
    for (std::size_t w = 0; w < c.drawn.size(); ++w)
        for (std::uint64_t bits = c.drawn[w]; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<std::int32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            const StarCells::Star& star = c.cells.star(i);
            list(i, columns[star.x], rows[star.y]);
        }
}

// The culled layout: the stars the picture needs, ascending, with their px.
// `every` keeps each visible star; else of the plain stars on one px only the
// last is kept, as its circle covers theirs. With `covered`, the options of
// every label drawn, the stars that later ones cover are left out.
template <class List>
void placeStars(List list, ChartCulling& c, const StarMap& map, const Viewport& vp,
                const ChartTools& tools, bool every, const ChartOptions* covered) {
    c.inkedLabels = -1;
    c.cells.update(map.stars);
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (c.cells.empty() ||
        !shownRange(vp, false, c.cells.minX(), c.cells.maxX(), 0, vp.width, x0, x1) ||
        !shownRange(vp, true, c.cells.minY(), c.cells.maxY(), 0, vp.height, y0, y1))
        return;
    c.columns.resize(static_cast<std::size_t>(x1 - x0 + 1));
    for (std::int32_t x = x0; x <= x1; ++x)
        c.columns[static_cast<std::size_t>(x - x0)] = static_cast<std::int32_t>(vp.LyToPx(x, false));
    c.rows.resize(static_cast<std::size_t>(y1 - y0 + 1));
    for (std::int32_t y = y0; y <= y1; ++y)
        c.rows[static_cast<std::size_t>(y - y0)] = static_cast<std::int32_t>(vp.LyToPx(y, true));
    const std::int32_t* columns = c.columns.data() - x0;
    const std::int32_t* rows = c.rows.data() - y0;

    const std::size_t words = (map.stars.size() + 63) / 64;
    if (covered) {
        coverStars(c, map, *covered, vp, tools, x0, x1, y0, y1, columns, rows);
        listStars(list, c, columns, rows);
        return;
    }
    c.drawn.assign(words, 0);
    const bool marked = !every && (!map.selection().empty() || map.currentStar >= 0);
    if (marked) {
        c.selected.assign(words, 0);
        for (const std::int32_t i : map.selection())
            setBit(c.selected, i);
        if (map.currentStar >= 0 && map.currentStar < map.starCount())
            setBit(c.selected, map.currentStar);
    }
    const std::size_t stride = static_cast<std::size_t>(vp.width) + 1;
    if (!every)
        c.topAt.assign(stride * (static_cast<std::size_t>(vp.height) + 1), -1);
    const bool mayHide = tools.mayHide();
    std::int32_t* topAt = c.topAt.data();
    c.cells.forEachIn(x0, x1, y0, y1, [&](const StarCells::Entry& e) {
        if (mayHide && tools.hidesStar(e.index))
            return;
        if (every || (marked && hasBit(c.selected, e.index))) {
            setBit(c.drawn, e.index);
            if (every)
                return;
        }
        std::int32_t& top = topAt[static_cast<std::size_t>(rows[e.y]) * stride +
                                  static_cast<std::size_t>(columns[e.x])];
        top = std::max(top, e.index);
    });
    if (!every)
        for (const std::int32_t i : c.topAt)
            if (i >= 0)
                setBit(c.drawn, i);
    listStars(list, c, columns, rows);
}

// After names that fit were placed in a culled layout: of the stars without
// a label, mark or ring on one px only the last stays, as its circle covers
// the others; the labels of the rest are made, those that fit nowhere empty.
void keepLabelled(ChartLayout& out, ChartCulling& c, const StarMap& map,
                  const ChartOptions& options, const std::vector<LabelPlace>& places,
                  std::int32_t height) {
    const auto& work = out.labelWork.stars;
    const std::size_t stride = static_cast<std::size_t>(out.width) + 1;
    // Walked from the last star back, one lies under a later one where its
    // px is lit already. A bit a px stays in the caches; an index would not.
    c.litPx.assign((stride * (static_cast<std::size_t>(out.height) + 1) + 63) / 64, 0);
    c.under.assign((work.size() + 63) / 64, 0);
    for (std::size_t n = work.size(); n-- > 0;) {
        const LabelStar& s = work[n];
        const std::size_t px = static_cast<std::size_t>(s.y) * stride + static_cast<std::size_t>(s.x);
        std::uint64_t& lit = c.litPx[px >> 6];
        c.under[n >> 6] |= ((lit >> (px & 63)) & 1) << (n & 63);
        lit |= std::uint64_t{1} << (px & 63);
    }
    out.stars.clear();
    out.labels.clear();
    out.labelAt.clear();
    for (std::size_t n = 0; n < work.size(); ++n) {
        const LabelStar& s = work[n];
        const bool placed = places[n] != LabelPlace::None;
        if (!placed && !s.current && !s.selected && ((c.under[n >> 6] >> (n & 63)) & 1))
            continue;
        StarMark& mark = out.stars.emplace_back();
        mark.index = s.index;
        mark.x = s.x;
        mark.y = s.y;
        mark.color = options.temperatures ? starColor(s.starType) : colors::white;
        mark.current = s.current;
        mark.selected = s.selected;
        if (!placed) {
            out.labels.add({}, {});
            out.labelAt.push_back({});
            continue;
        }
        starLabel(out.labels, options, s.index, map.stars[static_cast<std::size_t>(s.index)].name);
        const LabelBox box = labelBox(places[n], s.x, s.y, out.radius, s.width, height);
        out.labelAt.push_back({box.left, box.top});
    }
}

// The label step with names that fit: each label measured, placed among the
// stars' dots, and emptied where it fits nowhere. Stars just outside the view
// count as dots too, so that a label stays where it is until a name, not a
// star coming into view, takes its place.
void fitLabels(ChartLayout& out, const StarMap& map, const ChartOptions& options,
               const Viewport& viewport, const ChartTools& tools, const LabelMetrics& metrics,
               ChartCulling* culling, bool listed) {
    ChartLayout::LabelWork& work = out.labelWork;
    // Listed: the culled stars are in the placement's list already, with
    // their px, and there are no marks yet.
    if (!listed)
        work.stars.resize(out.stars.size());
    const auto& selection = map.selection();
    auto nextSelected = selection.begin();
    std::int32_t widest = 0;
    // Culled, the labels are made once their places are known: most fit
    // nowhere. Their widths come from the names' lengths where every byte
    // is as wide.
    const std::int32_t pitch = metrics.fixedPitch ? metrics.advance[' '] : metrics.pitch;
    std::string label;
    for (std::size_t n = 0; n < work.stars.size(); ++n) {
        LabelStar& s = work.stars[n];
        if (listed) {
            while (nextSelected != selection.end() && *nextSelected < s.index)
                ++nextSelected;
            s.current = s.index == map.currentStar;
            s.selected = nextSelected != selection.end() && *nextSelected == s.index;
        } else {
            const StarMark& mark = out.stars[n];
            s.x = mark.x;
            s.y = mark.y;
            s.index = mark.index;
            s.current = mark.current;
            s.selected = mark.selected;
        }
        if (culling) {
            const StarCells::Star& star = culling->cells.star(s.index);
            s.starType = star.starType;
            const std::size_t head = LabelHead(options, s.index).size;
            if (pitch > 0 && (!options.names || star.nameBytes != StarCells::kOddName)) {
                // A blank name leaves the head's blank at its end.
                const std::size_t bytes = !options.names ? head
                                          : star.nameBytes > 0 ? head + star.nameBytes
                                          : head > 0 ? head - 1
                                                     : 0;
                s.width = static_cast<std::int32_t>(
                    (static_cast<std::int64_t>(bytes) * pitch + 63) / 64);
            } else {
                label.assign(LabelHead(options, s.index).view());
                if (options.names)
                    label.append(map.stars[static_cast<std::size_t>(s.index)].name.view());
                s.width = metrics.width(label);
            }
        } else {
            s.width = metrics.width(out.labels[n]);
            s.starType = map.stars[static_cast<std::size_t>(s.index)].starType;
        }
        widest = std::max(widest, s.width);
    }

    work.others.clear();
    const std::int64_t r = out.radius;
    const std::int64_t marginX = widest + 2 * r + 2;
    const std::int64_t marginY = metrics.height + 2 * r + 2;
    // The ly of the band, wider than it, and of the view, narrower: stars
    // inside the latter are in view, and of the rest only those in the band
    // get their px.
    const double lyPerPx = viewport.lyPerPx();
    const double slack = lyPerPx + 2.0;
    const auto ly = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -1.0, 65536.0)); };
    const auto lyX = [&](std::int64_t px) {
        return viewport.viewX + static_cast<double>(px - viewport.width / 2) * lyPerPx;
    };
    const auto lyY = [&](std::int64_t px) {
        return viewport.viewY + static_cast<double>(viewport.height / 2 - px) * lyPerPx;
    };
    const std::int32_t x0 = ly(std::floor(lyX(-marginX) - slack));
    const std::int32_t x1 = ly(std::ceil(lyX(viewport.width + marginX) + slack));
    const std::int32_t y0 = ly(std::floor(lyY(viewport.height + marginY) - slack));
    const std::int32_t y1 = ly(std::ceil(lyY(-marginY) + slack));
    const std::int32_t vx0 = ly(std::ceil(lyX(0) + slack));
    const std::int32_t vx1 = ly(std::floor(lyX(viewport.width) - slack));
    const std::int32_t vy0 = ly(std::ceil(lyY(viewport.height) + slack));
    const std::int32_t vy1 = ly(std::floor(lyY(0) - slack));
    const auto other = [&](std::int32_t i, std::int32_t x, std::int32_t y) {
        if (x >= vx0 && x <= vx1 && y >= vy0 && y <= vy1)
            return;
        const std::int64_t sx = viewport.LyToPx(x, false);
        if (sx < -marginX || sx > viewport.width + marginX)
            return;
        const std::int64_t sy = viewport.LyToPx(y, true);
        if (sy < -marginY || sy > viewport.height + marginY)
            return;
        const bool inView = sx >= 0 && sx <= viewport.width && sy >= 0 && sy <= viewport.height;
        if (!inView && !tools.hidesStar(i))
            work.others.push_back({static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)});
    };
    const bool band = widest > 0 && x0 <= x1 && y0 <= y1;
    if (band && !culling) {
        for (std::int32_t i = 0; i < map.starCount(); ++i) {
            const TStars& star = map.stars[static_cast<std::size_t>(i)];
            if (star.x >= x0 && star.x <= x1 && star.y >= y0 && star.y <= y1)
                other(i, star.x, star.y);
        }
    } else if (band) {
        // The order of the dots does not matter: the cells' one will do.
        culling->cells.forEachIn(x0, x1, y0, y1,
                                 [&](const StarCells::Entry& e) { other(e.index, e.x, e.y); });
    }

    work.placement.place(work.stars, work.others, out.radius, metrics.height,
                         {0, 0, viewport.width, viewport.height});
    const auto& places = work.placement.places();
    out.labelsShown = work.placement.shown();
    out.labelsInView = work.placement.labelled();
    if (culling) {
        keepLabelled(out, *culling, map, options, places, metrics.height);
        return;
    }
    out.labelAt.resize(out.stars.size());
    for (std::size_t n = 0; n < out.stars.size(); ++n) {
        const LabelStar& s = work.stars[n];
        if (places[n] == LabelPlace::None) {
            out.labels.hide(n);
            continue;
        }
        const LabelBox box = labelBox(places[n], s.x, s.y, out.radius, s.width, metrics.height);
        out.labelAt[n] = {box.left, box.top};
    }
}

// Labels that draw any ink: names may be blank.
std::int32_t inkedLabels(const LabelList& labels) {
    std::int32_t count = 0;
    for (std::size_t n = 0; n < labels.size(); ++n)
        count += labels[n].find_first_not_of(' ') != std::string_view::npos;
    return count;
}

} // namespace

void layoutStars(StarMap& map, const Viewport& viewport, const ChartTools& tools) {
    map.visibleStars.clear();
    const auto count = map.starCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TStars& star = map.stars[static_cast<std::size_t>(i)];
        const std::int64_t sx = viewport.LyToPx(star.x, false);
        star.screenX = clamp32(sx);
        // Tests the unclamped value and leaves early, so screenY keeps its old value for these
        // stars. Both edges count as visible.
        if (sx < 0 || sx > viewport.width)
            continue;
        const std::int64_t sy = viewport.LyToPx(star.y, true);
        star.screenY = clamp32(sy);
        if (sy >= 0 && sy <= viewport.height && !tools.hidesStar(i))
            map.visibleStars.push_back(i);
    }
}

void drawGrid(std::vector<GridLine>& lines, const StarMap& map, const Viewport& viewport,
              std::int32_t step, GridOrigin& origin) {
    lines.clear();
    const bool hasCurrent = map.currentStar >= 0 && map.currentStar < map.starCount();
    // Also guards the star lookup in the Selection case below. The change goes back through the
    // reference, so the caller's option stays switched.
    if (origin == GridOrigin::Selection && !hasCurrent)
        origin = GridOrigin::Origin;
    GridList list{lines, viewport};
    switch (origin) {
    case GridOrigin::Origin:
        originGrid(list, viewport, step);
        break;
    case GridOrigin::ScreenCenter:
        centerGrid(list, viewport, step);
        break;
    case GridOrigin::Selection:
        selectionGrid(list, viewport, step, map.stars[static_cast<std::size_t>(map.currentStar)]);
        break;
    }
}

void buildChartLayout(ChartLayout& out, StarMap& map, ChartOptions& options,
                      const Viewport& viewport, const ChartTools& tools, bool layout,
                      StampMouse stampMouse, const LabelMetrics& metrics,
                      ChartCulling* culling) {
    const bool labelled = options.names || options.ids;
    // The culled layout lists its stars straight into `out`, which a repaint
    // without layout reuses.
    const bool placing = culling && (layout || !culling->cells.upToDate(map.stars));
    const bool fitting = labelled && options.namesThatFit;
    // Names that fit, culled: the stars in view go straight into the
    // placement's list, and only those that show become marks.
    const bool listed = placing && fitting;
    if (placing) {
        const bool cover = culling->cover && labelled && !options.namesThatFit;
        out.stars.clear();
        out.labelWork.stars.clear();
        if (listed)
            placeStars(
                [&](std::int32_t i, std::int32_t x, std::int32_t y) {
                    LabelStar& s = out.labelWork.stars.emplace_back();
                    s.index = i;
                    s.x = x;
                    s.y = y;
                },
                *culling, map, viewport, tools, true, nullptr);
        else
            placeStars(
                [&](std::int32_t i, std::int32_t x, std::int32_t y) {
                    StarMark& mark = out.stars.emplace_back();
                    mark.index = i;
                    mark.x = x;
                    mark.y = y;
                },
                *culling, map, viewport, tools, labelled, cover ? &options : nullptr);
        map.visibleStars.clear();
        map.layOutVisible = [viewport, &tools](StarMap& m) { layoutStars(m, viewport, tools); };
    } else if (!culling && layout) {
        map.layOutVisible = nullptr;
        layoutStars(map, viewport, tools);
    }

    out.width = viewport.width;
    out.height = viewport.height;
    out.radius = starRadius(viewport.zoom);
    out.showGrid = options.showGrid;
    out.grid.clear();
    if (options.showGrid)
        drawGrid(out.grid, map, viewport, gridStep(options.gridSize, map.extent.sizeX, map.zoom),
                 options.gridOrigin);

    // Both lists are ascending: walk the selection alongside.
    const auto& selection = map.selection();
    auto nextSelected = selection.begin();
    if (!culling) {
        out.stars.resize(map.visibleStars.size());
        for (std::size_t n = 0; n < map.visibleStars.size(); ++n) {
            const std::int32_t i = map.visibleStars[n];
            const TStars& star = map.stars[static_cast<std::size_t>(i)];
            out.stars[n].index = i;
            out.stars[n].x = star.screenX;
            out.stars[n].y = star.screenY;
        }
    }
    // Names that fit, culled, keep only the stars that show: without layout
    // their places stand as they were.
    const bool keepPlaces = culling && fitting && !placing && culling->fitted &&
                            culling->fittedFor == options;
    if (culling && placing)
        culling->fitted = false;
    if (!labelled)
        out.labels = LabelList(); // the storage too
    else if (!keepPlaces)
        out.labels.clear();
    for (std::size_t n = 0; n < out.stars.size(); ++n) {
        StarMark& mark = out.stars[n];
        const std::int32_t i = mark.index;
        while (nextSelected != selection.end() && *nextSelected < i)
            ++nextSelected;
        const std::uint16_t type = culling ? culling->cells.star(i).starType
                                           : map.stars[static_cast<std::size_t>(i)].starType;
        mark.color = options.temperatures ? starColor(type) : colors::white;
        mark.current = i == map.currentStar;
        mark.selected = nextSelected != selection.end() && *nextSelected == i;
        if (labelled && !(culling && fitting))
            starLabel(out.labels, options, i, map.stars[static_cast<std::size_t>(i)].name);
    }
    if (!keepPlaces) {
        out.labelAt.clear();
        out.labelsShown = out.labelsInView = 0;
    }
    if (fitting && !keepPlaces) {
        fitLabels(out, map, options, viewport, tools, metrics, culling, listed);
        if (culling) {
            culling->fitted = true;
            culling->fittedFor = options;
        }
    } else if (labelled && !fitting) {
        // Stars left out under others have labels in view too.
        out.labelsShown = out.labelsInView = culling && culling->inkedLabels >= 0
                                                 ? culling->inkedLabels
                                                 : inkedLabels(out.labels);
    }

    out.stampStars.clear();
    out.stampColor = colors::white;
    tools.active().drawOverlay(out, viewport, stampMouse);
    // The preview takes the pen the star loop left: the last star's colour,
    // unless a marker or ring after it turned the pen white again.
    if (!out.stampStars.empty() && !out.stars.empty()) {
        const StarMark& last = out.stars.back();
        if (!last.current && !last.selected)
            out.stampColor = last.color;
    }
}

std::string mousePositionText(const Viewport& viewport, std::int32_t X, std::int32_t Y) {
    return "x: " + std::to_string(viewport.PxToLy(X, false)) +
           " -- y: " + std::to_string(viewport.PxToLy(Y, true));
}

// The centre is the map's own view point, while the sizes are differences between converted chart
// edges. For y the bottom is subtracted from the top, which keeps the size positive because y in
// ly grows upwards.
StatusFigures paintStatusFigures(const StarMap& map, const Viewport& viewport) {
    return {map.viewX, map.viewY,
            viewport.PxToLy(viewport.width, false) - viewport.PxToLy(0, false),
            viewport.PxToLy(0, true) - viewport.PxToLy(viewport.height, true), map.starCount()};
}

std::array<std::string, 3> paintStatusTexts(const StarMap& map, const Viewport& viewport) {
    const StatusFigures f = paintStatusFigures(map, viewport);
    return {
        "screen center @ " + std::to_string(f.centerX) + " / " + std::to_string(f.centerY),
        "screen size (ly) -- x." + std::to_string(f.sizeX) + "  y." + std::to_string(f.sizeY),
        "# of stars: " + std::to_string(f.stars),
    };
}

} // namespace starloom
