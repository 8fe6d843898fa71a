/*
 * Picks a star's screen colour from a fixed ramp and darkens light colours for paper.
 */
#include "chart/StarColors.h"

#include <array>

namespace starloom {

Rgb starColor(std::uint16_t starType) {
    static constexpr std::array<Rgb, 21> ramp{{
        {0, 0, 255},   {0, 51, 255},  {0, 102, 255}, {0, 154, 255}, {0, 205, 255}, {0, 255, 255},
        {0, 255, 205}, {0, 255, 154}, {0, 255, 102}, {0, 255, 51},  {0, 255, 0},   {51, 255, 0},
        {102, 255, 0}, {154, 255, 0}, {205, 255, 0}, {255, 255, 0}, {255, 205, 0}, {255, 154, 0},
        {255, 102, 0}, {255, 51, 0},  {255, 0, 0},
    }};
    if (starType < 1 || starType > ramp.size())
        return colors::white;
    return ramp[starType - 1];
}

Rgb onPaper(Rgb color) {
    // Perceived brightness (ITU-R BT.601 weights), 0..255.
    constexpr int kDarkest = 150;
    const int light = (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
    if (light <= kDarkest)
        return color;
    // The channels share one factor, which keeps the hue. Yellow has light 225, so 255 becomes 255
    // * 150 / 225 = 170. Here light is above 150, so the division is defined and the result fits a
    // byte.
    auto scaled = [light](std::uint8_t c) {
        return static_cast<std::uint8_t>(c * kDarkest / light);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b)};
}

} // namespace starloom
