// Small maps for core tests: stars from positions, or at random.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace starloom::test {

struct At {
    std::int32_t x, y;
    std::uint16_t type = 1;
};

// Stars named "S1", "S2", ... at the positions; the extent is computed.
inline StarMap mapOf(const std::vector<At>& positions, bool computeExtent = true) {
    StarMap map;
    std::vector<TStars> stars;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        TStars s;
        s.name = "S" + std::to_string(i + 1);
        s.x = static_cast<std::uint16_t>(positions[i].x);
        s.y = static_cast<std::uint16_t>(positions[i].y);
        s.starType = positions[i].type;
        stars.push_back(s);
    }
    map.replaceContent(std::move(stars), "test");
    if (computeExtent)
        map.getGalaxyStats();
    return map;
}

// `count` stars in a square of `side` ly from 1000, types 1..21.
inline StarMap randomMap(std::int32_t count, std::int32_t side, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<std::int32_t> pos(1000, 1000 + side - 1);
    std::uniform_int_distribution<int> type(1, 21);
    std::vector<At> at;
    for (std::int32_t i = 0; i < count; ++i)
        at.push_back({pos(engine), pos(engine), static_cast<std::uint16_t>(type(engine))});
    return mapOf(at);
}

// `count` stars at distinct places from `low` to `high` ly on each axis,
// types 1..20, named "S1", "S2", ...; the extent is computed.
inline StarMap distinctRandomMap(std::uint32_t seed, std::int32_t count, std::int32_t low,
                                 std::int32_t high) {
    std::mt19937 pick(seed);
    StarMap map;
    std::set<std::pair<int, int>> used;
    while (map.starCount() < count) {
        const int x = low + static_cast<int>(pick() % static_cast<unsigned>(high - low + 1));
        const int y = low + static_cast<int>(pick() % static_cast<unsigned>(high - low + 1));
        if (!used.insert({x, y}).second)
            continue;
        TStars& s = map.stars.emplace_back();
        s.x = static_cast<std::uint16_t>(x);
        s.y = static_cast<std::uint16_t>(y);
        s.starType = static_cast<std::uint16_t>(1 + pick() % 20);
        s.name = "S" + std::to_string(map.starCount());
    }
    map.getGalaxyStats();
    return map;
}

inline std::vector<std::pair<int, int>> positionsOf(const StarMap& map) {
    std::vector<std::pair<int, int>> out;
    for (const TStars& s : map.stars)
        out.emplace_back(s.x, s.y);
    return out;
}

} // namespace starloom::test
