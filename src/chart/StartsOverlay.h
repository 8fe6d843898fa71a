// The player starts over the chart: a ring and the player's number at each
// home, and each home's territory (the plane nearer to it than to any other
// home) in a faint colour of its own. An overlay like the reach view: drawn,
// never stored in the map.
#pragma once

#include "chart/StarColors.h"
#include "chart/Viewport.h"
#include "map/StarMap.h"

#include <cstdint>
#include <vector>

namespace starloom {

struct HomeMark {
    std::int64_t x = 0, y = 0; // px
    std::int32_t player = 0;   // 1-based
    Rgb color;
};

struct ChartCorner {
    double x = 0, y = 0; // px
};

struct TerritoryShape {
    std::vector<ChartCorner> corners; // a convex polygon
    Rgb color;
};

struct StartsLayout {
    std::vector<TerritoryShape> territories;
    std::vector<HomeMark> homes;
    bool empty() const { return homes.empty(); }
};

// Player `player`'s colour (0-based); thirty that tell apart.
Rgb playerColor(std::int32_t player);

// The part of the rectangle x0..x1, y0..y1 (ly) nearer to home `which` than
// to any other home, ties included: a convex polygon, empty when none.
struct LyPoint {
    double x = 0, y = 0;
};
std::vector<LyPoint> territoryCell(const std::vector<LyPoint>& homes, std::size_t which, double x0,
                                   double y0, double x1, double y1);

// What to draw for these homes (star indices; any not in the map is left
// out) in the view.
StartsLayout layOutStarts(const std::vector<TStars>& stars, const std::vector<std::int32_t>& homes,
                          const Viewport& viewport);

} // namespace starloom
