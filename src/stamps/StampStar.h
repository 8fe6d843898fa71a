// One star of a stamp: a position relative to the stamp's centre, y up.
#pragma once

#include <cstdint>

namespace starloom {

struct TStampStar {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const TStampStar&) const = default;
};

} // namespace starloom
