/*
 * Turns star coordinates into minimap pixels, collects the indices of the stars that fall inside,
 * and projects the main chart's frame and view centre through the same transform. miniViewport
 * builds that transform and layoutMiniMap refills a layout that the caller can use again.
 */
#include "chart/MiniMapLayout.h"

#include <algorithm>

namespace starloom {

Viewport miniViewport(const StarMap& map, std::int32_t width, std::int32_t height) {
    // A height of 0 or less becomes 1, while the width is passed on as it is.
    return Viewport{width, std::max(height, 1), map.extent.centerX, map.extent.centerY,
                    1,     map.extent.maxSize};
}

void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const Viewport& mini,
                   const Viewport& chart) {
    out.width = mini.width;
    out.height = mini.height;
    out.miniVisible.clear();
    out.miniPos.resize(map.stars.size());
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& star = map.stars[i];
        MiniMapLayout::Point& pos = out.miniPos[i];
        pos.x = static_cast<std::int32_t>(mini.LyToPx(star.x, false));
        // Both borders count as inside: at width 200, x = 200 is kept and 201 is not.
        if (pos.x < 0 || pos.x > mini.width)
            continue;
        pos.y = static_cast<std::int32_t>(mini.LyToPx(star.y, true));
        if (pos.y >= 0 && pos.y <= mini.height)
            out.miniVisible.push_back(static_cast<std::int32_t>(i));
    }

    // The index is checked before it is used, because miniPos has exactly one entry per star.
    out.hasCurrent = map.currentStar >= 0 && map.currentStar < map.starCount();
    if (out.hasCurrent)
        out.current = {out.miniPos[static_cast<std::size_t>(map.currentStar)].x,
                       out.miniPos[static_cast<std::size_t>(map.currentStar)].y};

    // Chart edges go from pixels to ly by the chart's transform, then to minimap pixels by the
    // minimap's, without clamping, so the frame can run past the minimap.
    out.left = mini.LyToPx(chart.PxToLy(0, false), false);
    out.top = mini.LyToPx(chart.PxToLy(0, true), true);
    out.right = mini.LyToPx(chart.PxToLy(chart.width, false), false);
    out.bottom = mini.LyToPx(chart.PxToLy(chart.height, true), true);
    out.viewX = map.viewX;
    out.viewY = map.viewY;
    out.vx = mini.LyToPx(map.viewX, false);
    out.vy = mini.LyToPx(map.viewY, true);
}

} // namespace starloom
