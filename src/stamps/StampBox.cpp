/*
 * Maps stamp positions to box pixels and back, with the stamp's centre in the middle of the box,
 * and keeps the editor's picked index in step with its star list.
 */
#include "stamps/StampBox.h"

#include "util/Rounding.h"

#include <cmath>

namespace starloom {

std::int64_t StampBox::lyToPx(std::int64_t v, bool vertical) const {
    // With height and width 247 and size 100, 10 ly give 24.7, rounded to 25: pixel 148 across, or
    // 98 down.
    const std::int64_t q =
        roundHalfEven(static_cast<double>(v * height) / static_cast<double>(scale()));
    return vertical ? height / 2 - q : q + width / 2;
}

std::int64_t StampBox::pxToLy(std::int64_t p, bool vertical) const {
    // Twice the distance from the middle, which keeps the half pixel of an odd box: pixel 148
    // gives 49, and 4900 / 494 rounds back to 10 ly.
    const std::int64_t span = vertical ? height - 2 * p : 2 * p - width;
    return roundHalfEven(static_cast<double>(scale() * span) / static_cast<double>(2 * height));
}

std::int32_t pickNearest(const std::vector<TStampStar>& stamp, std::int64_t x, std::int64_t y) {
    std::int32_t best = -1;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const std::int64_t dx = x - stamp[i].x;
        const std::int64_t dy = y - stamp[i].y;
        const std::int64_t d =
            roundHalfEven(std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                    static_cast<double>(dy) * static_cast<double>(dy)));
        if (best < 0 || d < bestDistance) {
            best = static_cast<std::int32_t>(i);
            bestDistance = d;
        }
    }
    return best;
}

void deletePickedStar(std::vector<TStampStar>& stamp, std::int32_t& picked) {
    if (picked < 0 || picked >= static_cast<std::int32_t>(stamp.size()))
        return;
    const auto last = static_cast<std::int32_t>(stamp.size()) - 1;
    if (picked == last) {
        stamp.pop_back();
        // Deleting the only star leaves -1, nothing picked.
        --picked;
        return;
    }
    stamp[static_cast<std::size_t>(picked)] = stamp.back();
    stamp.pop_back();
}

} // namespace starloom
