// The map of 1,000,000 stars that the memory benchmarks open: random
// positions on 30,000 ly, names as the generator gives them.
#pragma once

#include "map/StarMap.h"

#include <random>
#include <string>
#include <vector>

inline constexpr int kStars = 1000000;

inline std::vector<starloom::TStars> millionStars() {
    std::mt19937 rng(7);
    std::vector<starloom::TStars> stars(kStars);
    for (int i = 0; i < kStars; ++i) {
        starloom::TStars& s = stars[static_cast<std::size_t>(i)];
        s.x = static_cast<std::uint16_t>(1000 + rng() % 30000);
        s.y = static_cast<std::uint16_t>(1000 + rng() % 30000);
        s.starType = static_cast<std::uint16_t>(rng() % 21 + 1);
        s.name = "Planet " + std::to_string(i + 1);
    }
    return stars;
}
