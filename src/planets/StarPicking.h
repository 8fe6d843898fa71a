// Which star a click on the chart means: the stars drawn near the click in
// two rings, and whether one is picked at once or the user must choose.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace starloom {

struct TNearStar {
    std::int32_t star = -1;
    std::int32_t ring = 0; // 1: closer than 15 px, 2: 15 to 34 px

    bool operator==(const TNearStar&) const = default;
};

struct NearestStars {
    std::vector<TNearStar> nearStars;
    // The star picked at once, or -1 when there is none or the user chooses.
    std::int32_t picked = -1;
    bool choose() const { return picked < 0 && nearStars.size() > 1; }
};

// Looks only at the stars drawn at the last layout, by their screen positions.
NearestStars getNearestStars(StarMap& map, std::int32_t x, std::int32_t y);

// A line of the list of stars: the ID, " - " and the name as stored.
std::string starListLine(const StarMap& map, std::int32_t index);

} // namespace starloom
