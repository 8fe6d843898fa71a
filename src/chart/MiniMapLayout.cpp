#include "chart/MiniMapLayout.h"

#include "util/Rounding.h"

#include <algorithm>

namespace starloom {

MiniViewport MiniViewport::of(const StarMap& map, std::int32_t width, std::int32_t height) {
    return MiniViewport{width, std::max(height, 1), map.extent.centerX, map.extent.centerY,
                        map.extent.maxSize};
}

std::int64_t MiniViewport::miniLyToPx(std::int64_t value, bool isY) const {
    const double d = static_cast<double>(std::int64_t{maxSize} + 500);
    if (isY)
        return height / 2 - roundHalfEven(static_cast<double>((value - centerY) * height) / d);
    return roundHalfEven(static_cast<double>((value - centerX) * height) / d) + width / 2;
}

std::int32_t MiniViewport::miniPxToLy(std::int64_t value, bool isY) const {
    const std::int64_t d = std::int64_t{maxSize} + 500;
    const double den = 2.0 * height;
    if (isY)
        return static_cast<std::int32_t>(
            roundHalfEven(static_cast<double>((height - 2 * value) * d) / den) + centerY);
    return static_cast<std::int32_t>(
        roundHalfEven(static_cast<double>((2 * value - width) * d) / den) + centerX);
}

void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const MiniViewport& mini,
                   const Viewport& chart) {
    out.width = mini.width;
    out.height = mini.height;
    out.miniVisible.clear();
    out.miniPos.resize(map.stars.size());
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& star = map.stars[i];
        ChartPoint& pos = out.miniPos[i];
        pos.x = mini.miniLyToPx(star.x, false);
        if (pos.x < 0 || pos.x > mini.width)
            continue;
        pos.y = mini.miniLyToPx(star.y, true);
        if (pos.y >= 0 && pos.y <= mini.height)
            out.miniVisible.push_back(static_cast<std::int32_t>(i));
    }

    out.hasCurrent = map.currentStar >= 0 && map.currentStar < map.starCount();
    if (out.hasCurrent)
        out.current = out.miniPos[static_cast<std::size_t>(map.currentStar)];

    out.left = mini.miniLyToPx(chart.PxToLy(0, false), false);
    out.top = mini.miniLyToPx(chart.PxToLy(0, true), true);
    out.right = mini.miniLyToPx(chart.PxToLy(chart.width, false), false);
    out.bottom = mini.miniLyToPx(chart.PxToLy(chart.height, true), true);
    out.viewX = map.viewX;
    out.viewY = map.viewY;
    out.vx = mini.miniLyToPx(map.viewX, false);
    out.vy = mini.miniLyToPx(map.viewY, true);
}

} // namespace starloom
