/*
 * Sorts the drawn stars around a click into an inner and an outer ring by squared pixel distance,
 * then decides whether one of them can be taken without asking.
 */
#include "planets/StarPicking.h"

namespace starloom {

NearestStars getNearestStars(StarMap& map, std::int32_t x, std::int32_t y) {
    NearestStars result;
    std::int32_t hits = 0;
    std::int32_t hit = -1;
    for (const std::int32_t index : map.visible()) {
        if (index < 0 || index >= map.starCount())
            continue;
        const TStars& s = map.stars[static_cast<std::size_t>(index)];
        const std::int64_t dx = static_cast<std::int64_t>(s.screenX) - x;
        const std::int64_t dy = static_cast<std::int64_t>(s.screenY) - y;
        // 210 is the last square that rounds to 14 (14.49), since 211 gives 14.53; 1190 and 1191
        // part 34 from 35 likewise.
        const std::int64_t d2 = dx * dx + dy * dy;
        // Rounded distances below 15 and below 35, in whole numbers.
        if (d2 <= 210) {
            result.nearStars.push_back({index, 1});
            ++hits;
            hit = index;
        } else if (d2 <= 1190) {
            result.nearStars.push_back({index, 2});
        }
    }
    // A lone inner star wins whatever the outer ring holds; two inner ones leave picked at -1.
    if (hits == 1)
        result.picked = hit;
    else if (hits == 0 && result.nearStars.size() == 1)
        result.picked = result.nearStars.front().star;
    return result;
}

std::string starListLine(const StarMap& map, std::int32_t index) {
    return std::to_string(index + 1) + " - " +
           map.stars[static_cast<std::size_t>(index)].name.str();
}

} // namespace starloom
