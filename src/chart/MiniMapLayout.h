// The minimap's view of the whole map: its own transforms around the extent's
// centre, the stars' positions and the frame of what the main chart shows.
#pragma once

#include "chart/ChartLayout.h"
#include "chart/StarCells.h"
#include "chart/Viewport.h"
#include "map/StarMap.h"

#include <cstdint>
#include <vector>

namespace starloom {

// The minimap's transforms are the chart's at zoom 1 around the extent's
// centre: miniLyToPx and miniPxToLy are its LyToPx and PxToLy.
Viewport miniViewport(const StarMap& map, std::int32_t width, std::int32_t height);

struct MiniMapLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // One entry per star; a star whose x lies outside keeps its earlier y.
    // Eight bytes each: a 16-bit position at the minimap's scale fits 32 bits.
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> miniPos;
    std::vector<std::int32_t> miniVisible;
    // The fast way's dots instead: one per pixel that a star falls on, as
    // every dot is alike; made anew only when the stars or the size change.
    std::vector<Point> dots;
    std::uint64_t dotsGeneration = 0;
    Viewport dotsView;
    bool hasCurrent = false;
    ChartPoint current;
    // The part that the main chart shows, and the view centre.
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    std::int64_t vx = 0, vy = 0;
    std::int32_t viewX = 0, viewY = 0;
};

void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const Viewport& mini,
                   const Viewport& chart);
// The same picture from the stars in cells (`cells` up to date with `map`):
// the dots, not a position per star.
void layoutMiniMap(MiniMapLayout& out, const StarMap& map, const Viewport& mini,
                   const Viewport& chart, const StarCells& cells);

} // namespace starloom
