// The chart's colours, and the colour of a star by its type.
#pragma once

#include <cstdint>

namespace starloom {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colors {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb silver{192, 192, 192};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb teal{0, 128, 128};
inline constexpr Rgb navy{0, 0, 128};
inline constexpr Rgb olive{128, 128, 0};
} // namespace colors

// Types 1 (coolest, blue) to 21 (hottest, red); any other value is white.
// Here, not in a source file: the chart asks it for every star it lists.
inline Rgb starColor(std::uint16_t starType) {
    static constexpr Rgb ramp[21] = {
        {0, 0, 255},   {0, 51, 255},  {0, 102, 255}, {0, 154, 255}, {0, 205, 255}, {0, 255, 255},
        {0, 255, 205}, {0, 255, 154}, {0, 255, 102}, {0, 255, 51},  {0, 255, 0},   {51, 255, 0},
        {102, 255, 0}, {154, 255, 0}, {205, 255, 0}, {255, 255, 0}, {255, 205, 0}, {255, 154, 0},
        {255, 102, 0}, {255, 51, 0},  {255, 0, 0},
    };
    return starType < 1 || starType > 21 ? colors::white : ramp[starType - 1];
}

// A colour for white paper: one too light to read there is darkened, keeping
// its hue; dark ones stay as they are.
Rgb onPaper(Rgb color);

} // namespace starloom
