// The square boxes that show a stamp: the palette's preview and the editor's
// chart. Transforms between stamp ly and box pixels, and the editor's rules
// for picking and deleting stars.
#pragma once

#include "stamps/StampStar.h"

#include <cstdint>
#include <vector>

namespace starloom {

struct StampBox {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t size = 1; // ly shown across the box

    // The transforms divide by the size: a size below 1 is shown as 1.
    std::int64_t scale() const { return size < 1 ? 1 : size; }
    // Both axes are scaled by the height; y points up.
    std::int64_t lyToPx(std::int64_t v, bool vertical) const;
    std::int64_t pxToLy(std::int64_t p, bool vertical) const;
};

inline constexpr std::int32_t kPreviewBox = 87;
inline constexpr std::int32_t kEditorBox = 247;

// The index of the star nearest to the point (rounded distance, lowest index
// on a tie), or -1 for an empty stamp.
std::int32_t pickNearest(const std::vector<TStampStar>& stamp, std::int64_t x, std::int64_t y);

// "del": the last star moves into the picked one's slot, so `picked` then
// names the moved star; deleting the last star moves `picked` back by one.
// With nothing picked nothing changes.
void deletePickedStar(std::vector<TStampStar>& stamp, std::int32_t& picked);

} // namespace starloom
