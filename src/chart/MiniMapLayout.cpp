/*
 * Places a map's stars, its current star and the outline of the main chart's view in minimap
 * pixels. Two ways fill the same MiniMapLayout: one keeps a position per star, the other one dot
 * per covered pixel, reused while the cells' generation and the minimap's viewport stay the same.
 * Each way empties the other's lists, and both finish by mapping the chart's edges through the two
 * viewports.
 */
#include "chart/MiniMapLayout.h"

#include <algorithm>

namespace starloom {

// A height below 1 becomes 1; the width is passed on as it is.
Viewport miniViewport(const StarMap& map, std::int32_t width, std::int32_t height) {
    return Viewport{width, std::max(height, 1), map.extent.centerX, map.extent.centerY,
                    1,     map.extent.maxSize};
}

namespace {

// The frame of the chart's view and the view's centre.
void frame(MiniMapLayout& out, const StarMap& map, const Viewport& mini, const Viewport& chart) {
    // The chart's pixel edges go back to ly and from there to minimap pixels, so the frame follows
    // the chart's zoom and centre. Nothing is clipped here: edges may lie outside the minimap.
    out.left = mini.LyToPx(chart.PxToLy(0, false), false);
    out.top = mini.LyToPx(chart.PxToLy(0, true), true);
    out.right = mini.LyToPx(chart.PxToLy(chart.width, false), false);
    out.bottom = mini.LyToPx(chart.PxToLy(chart.height, true), true);
    out.viewX = map.viewX;
    out.viewY = map.viewY;
    out.vx = mini.LyToPx(map.viewX, false);
    out.vy = mini.LyToPx(map.viewY, true);
}

} // namespace

void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const Viewport& mini,
                   const Viewport& chart, const StarCells& cells) {
    out.width = mini.width;
    out.height = mini.height;
    out.miniVisible.clear();
    // clear() would keep the capacity; the swap gives back the memory of a position per star.
    std::vector<MiniMapLayout::Point>().swap(out.miniPos);
    if (out.dotsGeneration != cells.generation() || out.dotsView != mini) {
        out.dotsGeneration = cells.generation();
        out.dotsView = mini;
        out.dots.clear();
        const std::int32_t x0 = cells.empty() ? 0 : cells.minX();
        const std::int32_t y0 = cells.empty() ? 0 : cells.minY();
        std::vector<std::int32_t> columns(static_cast<std::size_t>(cells.maxX() - x0 + 1));
        // Stars in one column share a pixel x, so each column is converted once. Clamping keeps a
        // far value within 32 bits yet still outside: at width 200, pixel 5000 becomes 201 and the
        // test below drops it.
        for (std::size_t x = 0; x < columns.size(); ++x)
            columns[x] = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(mini.LyToPx(x0 + static_cast<std::int64_t>(x), false), -1,
                                         std::int64_t{mini.width} + 1));
        std::vector<std::int32_t> rows(static_cast<std::size_t>(cells.maxY() - y0 + 1));
        for (std::size_t y = 0; y < rows.size(); ++y)
            rows[y] = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(mini.LyToPx(y0 + static_cast<std::int64_t>(y), true), -1,
                                         std::int64_t{mini.height} + 1));
        // Pixels 0 to width both count, hence one more than the width per row: at width 200 the
        // stride is 201, and (200, 3) falls on 803, just before row 4 begins at 804.
        const auto stride = static_cast<std::size_t>(mini.width) + 1;
        std::vector<bool> taken(stride * (static_cast<std::size_t>(mini.height) + 1));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const StarCells::Star& s = cells.star(static_cast<std::int32_t>(i));
            const std::int32_t x = columns[static_cast<std::size_t>(s.x - x0)];
            const std::int32_t y = rows[static_cast<std::size_t>(s.y - y0)];
            if (x < 0 || x > mini.width || y < 0 || y > mini.height)
                continue;
            const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
            if (!taken[at]) {
                taken[at] = true;
                out.dots.push_back({x, y});
            }
        }
    }
    // Without a valid current star `current` keeps its earlier value, so hasCurrent has to be read
    // first.
    out.hasCurrent = map.currentStar >= 0 && map.currentStar < map.starCount();
    if (out.hasCurrent) {
        const TStars& star = map.stars[static_cast<std::size_t>(map.currentStar)];
        out.current = {mini.LyToPx(star.x, false), mini.LyToPx(star.y, true)};
    }
    frame(out, map, mini, chart);
}

void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const Viewport& mini,
                   const Viewport& chart) {
    out.width = mini.width;
    out.height = mini.height;
    out.dots.clear();
    // The emptied dots must not pass for those made before: with this reset, a later call with
    // cells of a generation other than 0 makes them anew.
    out.dotsGeneration = 0;
    out.miniVisible.clear();
    // resize keeps the entries already there, which is how a star outside in x retains its y from
    // an earlier layout.
    out.miniPos.resize(map.stars.size());
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& star = map.stars[i];
        MiniMapLayout::Point& pos = out.miniPos[i];
        pos.x = static_cast<std::int32_t>(mini.LyToPx(star.x, false));
        if (pos.x < 0 || pos.x > mini.width)
            continue;
        pos.y = static_cast<std::int32_t>(mini.LyToPx(star.y, true));
        if (pos.y >= 0 && pos.y <= mini.height)
            out.miniVisible.push_back(static_cast<std::int32_t>(i));
    }

    out.hasCurrent = map.currentStar >= 0 && map.currentStar < map.starCount();
    if (out.hasCurrent)
        out.current = {out.miniPos[static_cast<std::size_t>(map.currentStar)].x,
                       out.miniPos[static_cast<std::size_t>(map.currentStar)].y};

    frame(out, map, mini, chart);
}

} // namespace starloom
