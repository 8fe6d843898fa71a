#include "chart/ChartLayout.h"

#include "chart/ChartTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace starloom {

namespace {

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
        if (r >= -kGridCullMargin && r <= vp.height + kGridCullMargin)
            lines.push_back({false, r, label, 2, r - 13});
    }
};

// The first multiple of step worth testing: every smaller one lies at least
// two pixels beyond the chart's low edge, so skipping them changes nothing but
// keeps a view panned far away from looping through millions of lines.
std::int64_t firstK(std::int32_t center, std::int32_t halfSpan, double lyPerPx, std::int32_t step) {
    const double edge = center - (halfSpan + 2.0) * lyPerPx - 1.0;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(edge / step)));
}

void originGrid(GridList& lines, const Viewport& vp, std::int32_t step) {
    for (std::int64_t k = firstK(vp.viewX, vp.width / 2, vp.lyPerPx(), step);; ++k) {
        const std::int64_t c = vp.LyToPx(k * step, false);
        if (c < 0)
            continue;
        if (c > vp.width)
            break;
        lines.column(c, k * step);
    }
    for (std::int64_t k = firstK(vp.viewY, vp.height / 2, vp.lyPerPx(), step);; ++k) {
        const std::int64_t r = vp.LyToPx(k * step, true);
        if (r > vp.height)
            continue;
        if (r <= 0)
            break;
        lines.row(r, k * step);
    }
}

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
    lines.column(star.screenX, 0);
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

// Written into the label's own storage, which the next paint reuses.
void starLabel(std::string& out, const ChartOptions& options, std::int32_t index,
               std::string_view name) {
    out.clear();
    if (options.ids) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, index + 1).ptr;
        out.append(digits, end);
        if (options.names)
            out += " | ";
    }
    if (options.names)
        out += name;
}

// The label step with names that fit: each label measured, placed among the
// stars' dots, and emptied where it fits nowhere. Stars just outside the view
// count as dots too, so that a label stays where it is until a name, not a
// star coming into view, takes its place.
void fitLabels(ChartLayout& out, const StarMap& map, const Viewport& viewport,
               const ChartTools& tools, const LabelMetrics& metrics) {
    ChartLayout::LabelWork& work = out.labelWork;
    work.stars.resize(out.stars.size());
    std::int32_t widest = 0;
    for (std::size_t n = 0; n < out.stars.size(); ++n) {
        const StarMark& mark = out.stars[n];
        LabelStar& s = work.stars[n];
        s.x = mark.x;
        s.y = mark.y;
        s.width = metrics.width(out.labels[n]);
        s.index = mark.index;
        s.starType = map.stars[static_cast<std::size_t>(mark.index)].starType;
        s.current = mark.current;
        s.selected = mark.selected;
        widest = std::max(widest, s.width);
    }

    work.others.clear();
    const std::int64_t r = out.radius;
    const std::int64_t marginX = widest + 2 * r + 2;
    const std::int64_t marginY = metrics.height + 2 * r + 2;
    const auto count = map.starCount();
    for (std::int32_t i = 0; i < count && widest > 0; ++i) {
        const TStars& star = map.stars[static_cast<std::size_t>(i)];
        const std::int64_t sx = viewport.LyToPx(star.x, false);
        if (sx < -marginX || sx > viewport.width + marginX)
            continue;
        const std::int64_t sy = viewport.LyToPx(star.y, true);
        if (sy < -marginY || sy > viewport.height + marginY)
            continue;
        const bool inView = sx >= 0 && sx <= viewport.width && sy >= 0 && sy <= viewport.height;
        if (!inView && !tools.hidesStar(i))
            work.others.push_back({static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)});
    }

    work.placement.place(work.stars, work.others, out.radius, metrics.height);
    const auto& places = work.placement.places();
    out.labelAt.resize(out.stars.size());
    for (std::size_t n = 0; n < out.stars.size(); ++n) {
        const LabelStar& s = work.stars[n];
        if (places[n] == LabelPlace::None) {
            out.labels[n].clear();
            continue;
        }
        const LabelBox box = labelBox(places[n], s.x, s.y, out.radius, s.width, metrics.height);
        out.labelAt[n] = {box.left, box.top};
    }
    out.labelsShown = work.placement.shown();
    out.labelsInView = work.placement.labelled();
}

// Labels that draw any ink: names may be blank.
std::int32_t inkedLabels(const std::vector<std::string>& labels) {
    std::int32_t count = 0;
    for (const std::string& label : labels)
        count += label.find_first_not_of(' ') != std::string::npos;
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
                      StampMouse stampMouse, const LabelMetrics& metrics) {
    if (layout)
        layoutStars(map, viewport, tools);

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
    out.stars.resize(map.visibleStars.size());
    const bool labelled = options.names || options.ids;
    if (labelled)
        out.labels.resize(map.visibleStars.size());
    else
        std::vector<std::string>().swap(out.labels);
    for (std::size_t n = 0; n < map.visibleStars.size(); ++n) {
        const std::int32_t i = map.visibleStars[n];
        const TStars& star = map.stars[static_cast<std::size_t>(i)];
        while (nextSelected != selection.end() && *nextSelected < i)
            ++nextSelected;
        StarMark& mark = out.stars[n];
        mark.index = i;
        mark.x = star.screenX;
        mark.y = star.screenY;
        mark.color = options.temperatures ? starColor(star.starType) : colors::white;
        mark.current = i == map.currentStar;
        mark.selected = nextSelected != selection.end() && *nextSelected == i;
        if (labelled)
            starLabel(out.labels[n], options, i, star.name);
    }
    out.labelAt.clear();
    out.labelsShown = out.labelsInView = 0;
    if (labelled && options.namesThatFit) {
        fitLabels(out, map, viewport, tools, metrics);
    } else if (labelled) {
        out.labelsShown = out.labelsInView = inkedLabels(out.labels);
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
