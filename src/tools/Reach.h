// How far a ship can get: stars no farther apart than a range are linked;
// linked stars form groups. Found on a grid of cells a range wide, so that
// each star is compared only with the stars of the cells around it.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <vector>

namespace starloom {

inline constexpr std::int32_t kMaxReachRange = 60000;

struct Reach {
    std::int32_t range = 0;
    std::int32_t groups = 0;
    std::int32_t largestGroup = 0;
    std::int32_t isolated = 0;       // stars without a link
    std::int32_t deadEnds = 0;       // stars with exactly one link
    std::vector<std::int32_t> group; // per star, 0 .. groups - 1
    std::vector<std::int32_t> links; // per star
};

// Links by real distance <= range (no rounding).
Reach computeReach(const std::vector<TStars>& stars, std::int32_t range);

// Every link (i < j), for drawing; the same links computeReach counts.
std::vector<std::pair<std::int32_t, std::int32_t>> reachLinks(const std::vector<TStars>& stars,
                                                              std::int32_t range);

} // namespace starloom
