/*
 * Darkens light colours for white paper by scaling all three channels by one factor.
 */
#include "chart/StarColors.h"

#include <array>

namespace starloom {

Rgb onPaper(Rgb color) {
    // Perceived brightness (ITU-R BT.601 weights), 0..255.
    constexpr int kDarkest = 150;
    const int light = (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
    if (light <= kDarkest)
        return color;
    // Yellow (255, 255, 0) has a light of 225 and becomes (170, 170, 0). Here light is above
    // kDarkest, so the division is never by zero and no channel grows.
    auto scaled = [light](std::uint8_t c) {
        return static_cast<std::uint8_t>(c * kDarkest / light);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b)};
}

} // namespace starloom
