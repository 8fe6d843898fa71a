// Scaling the whole map by a factor per axis about the lower-left corner of
// its stored extent, and the stars that land on a position already taken.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace starloom {

// Track-bar positions: p stands for the factor p / 20, 5 % to 500 %.
inline constexpr int kFactorMinPosition = 1;
inline constexpr int kFactorMaxPosition = 100;
inline constexpr int kFactorUnitPosition = 20;

inline double factorOfPosition(int position) {
    return position / 20.0;
}
// The factor label: the factor in percent.
std::int64_t factorPercent(double factor);
// The "new size (ly)" label.
std::int64_t scaledSize(std::int32_t size, double factor);
// One coordinate scaled about `origin`, in 64 bits: it may leave 0..65535.
std::int64_t scaledCoordinate(std::int32_t value, std::int32_t origin, double factor);

// A scaling that would move a star outside what a 16-bit coordinate holds;
// nothing was changed. The text names the first such star.
class ResizeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a scaling does, worked out before anything moves.
struct ResizePlan {
    std::vector<std::uint16_t> x, y; // every star's new position, in index order
    // Stars that land where a star of lower index already stands, in index
    // order: the replacement list. The star they meet is never listed.
    std::vector<std::int32_t> collided;
    std::int32_t viewX = 0, viewY = 0;
};

// Throws ResizeRefused when a coordinate would not fit.
ResizePlan planResize(const StarMap& map, double factorX, double factorY);
// Moves the stars and the view, then recomputes the extent unless the map is
// empty.
void applyResize(StarMap& map, const ResizePlan& plan);
// Both; returns the collided stars.
std::vector<std::int32_t> resizeMap(StarMap& map, double factorX, double factorY);

// The plain algorithm: each moved star is compared with every star moved
// before it. Same result as resizeMap, in time growing with the square of the
// stars; kept to check and measure the fast one against.
std::vector<std::int32_t> resizeMapByScan(StarMap& map, double factorX, double factorY);

} // namespace starloom
