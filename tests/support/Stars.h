// Stars for fixtures, in one line each.
#pragma once

#include "map/StarMap.h"

#include <string>

namespace starloom::test {

inline TStars star(int x, int y, int type, std::string name) {
    TStars s;
    s.x = static_cast<std::uint16_t>(x);
    s.y = static_cast<std::uint16_t>(y);
    s.starType = static_cast<std::uint16_t>(type);
    s.name = std::move(name);
    return s;
}

} // namespace starloom::test
