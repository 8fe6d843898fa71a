// The part of a map that a print shows: the padded bounds of its stars, and the
// region cells (quarter-size cells or ninths, numbered like a keypad) that the
// export dialog offers over the square around them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace starloom {

// Padded bounds of the stars, in ly: 20 below, 50 above each side.
struct PrintBounds {
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t centerX = 0, centerY = 0;
    std::int32_t size = 0; // the larger padded side

    bool operator==(const PrintBounds&) const = default;
};

// Nullopt-like: `valid` is false for a map without stars.
struct PrintBoundsResult {
    bool valid = false;
    PrintBounds bounds;
};

template <class Points> PrintBoundsResult printBounds(const Points& points) {
    PrintBoundsResult result;
    PrintBounds& b = result.bounds;
    for (const auto& p : points) {
        const auto x = static_cast<std::int32_t>(p.x);
        const auto y = static_cast<std::int32_t>(p.y);
        if (!result.valid) {
            b.minX = b.maxX = x;
            b.minY = b.maxY = y;
            result.valid = true;
            continue;
        }
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    if (!result.valid)
        return result;
    b.minX -= 20;
    b.minY -= 20;
    b.maxX += 50;
    b.maxY += 50;
    b.centerX = b.minX + (b.maxX - b.minX) / 2;
    b.centerY = b.minY + (b.maxY - b.minY) / 2;
    b.size = std::max(b.maxX - b.minX, b.maxY - b.minY);
    return result;
}

// 'q': quarter-size cells; 'n': ninths.
enum class RegionKind : char { Quarter = 'q', Ninth = 'n' };

// A rectangle in ly, y growing upwards.
struct LyRect {
    double left = 0, bottom = 0, right = 0, top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
    bool operator==(const LyRect&) const = default;
};

// Cell 1..9 of the square of side `size` around the centre. Quarter-size
// cells are half the square's side; ninths a third.
LyRect regionCell(const PrintBounds& bounds, RegionKind kind, int cell);

// The whole padded bounds.
LyRect wholeBounds(const PrintBounds& bounds);

} // namespace starloom
