// Real to integer conversion the way the map maker expects it: halves go to
// the even neighbour, never away from zero.
#pragma once

#include <cmath>
#include <cstdint>

namespace starloom {

inline std::int64_t roundHalfEven(double value) {
    return static_cast<std::int64_t>(std::nearbyint(value)); // FE_TONEAREST is the default mode
}

} // namespace starloom
