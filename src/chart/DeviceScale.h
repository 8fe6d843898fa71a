// Logical pixels, in which every position and size of the chart is given,
// onto the pixels of the screen or picture that shows them. One rule for the
// chart, the minimap and the small boxes, so a star is the same shape in each.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace starloom {

struct DeviceScale {
    double ratio = 1.0;

    bool unscaled() const { return ratio == 1.0; }
    // The first device pixel of logical pixel v: the first whose centre lies
    // in it, as the raster engine fills a scaled box.
    std::int64_t at(std::int64_t v) const {
        return unscaled() ? v : static_cast<std::int64_t>(std::ceil(static_cast<double>(v) * ratio - 0.5));
    }
    double at(double v) const { return unscaled() ? v : std::ceil(v * ratio - 0.5); }
    // A logical length in whole device pixels, never less than one pixel for
    // a length of one or more; the same for every place it is drawn at.
    std::int64_t length(std::int64_t n) const {
        if (unscaled() || n == 0)
            return n;
        const auto whole = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * ratio + 0.5));
        return n > 0 ? std::max<std::int64_t>(whole, 1) : whole;
    }
    // The device pixels that cover a picture `logical` pixels across.
    int side(int logical) const {
        return unscaled() ? logical : static_cast<int>(std::ceil(logical * ratio - 1e-9));
    }
};

} // namespace starloom
