/*
 * Converts between map positions and chart pixels from a snapshot of size, view and zoom, and
 * holds the zoom limits, grid steps and keyboard zoom gate. Both axes scale by the height, so a
 * wider chart shows more map sideways.
 */
#include "chart/Viewport.h"

#include "util/Rounding.h"

namespace starloom {

Viewport Viewport::of(const StarMap& map, std::int32_t width, std::int32_t height) {
    return Viewport{width, height, map.viewX, map.viewY, map.zoom, map.extent.maxSize};
}

// The products are exact integers; only the division is done in floating point.
std::int64_t Viewport::LyToPx(std::int64_t value, bool isY) const {
    // The added 500 keeps the divisor above zero for a map of size 0. With maxSize 500, height 650
    // and zoom 1, a star 100 ly above viewY lands at 325 - 65 = 260, since y grows upwards.
    const std::int64_t d = std::int64_t{maxSize} + 500;
    if (isY) {
        const std::int64_t num = std::int64_t{height} * (value - viewY) * zoom;
        return height / 2 - roundHalfEven(static_cast<double>(num) / static_cast<double>(d));
    }
    const std::int64_t num = std::int64_t{height} * (value - viewX) * zoom;
    return roundHalfEven(static_cast<double>(num) / static_cast<double>(d)) + width / 2;
}

std::int32_t Viewport::PxToLy(std::int64_t value, bool isY) const {
    const std::int64_t d = std::int64_t{maxSize} + 500;
    // Height and zoom must not be 0. Doubling both sides keeps the middle of an odd-sized chart
    // exact.
    const double den = 2.0 * static_cast<double>(height) * zoom;
    if (isY) {
        const std::int64_t num = (std::int64_t{height} - 2 * value) * d;
        return static_cast<std::int32_t>(roundHalfEven(static_cast<double>(num) / den) + viewY);
    }
    const std::int64_t num = (2 * value - width) * d;
    return static_cast<std::int32_t>(roundHalfEven(static_cast<double>(num) / den) + viewX);
}

double Viewport::lyPerPx() const {
    return (static_cast<double>(maxSize) + 500.0) / (static_cast<double>(height) * zoom);
}

bool zoomIn(StarMap& map) {
    if (map.zoom >= kMaxZoom)
        return false;
    ++map.zoom;
    return true;
}

bool zoomOut(StarMap& map) {
    if (map.zoom <= kMinZoom)
        return false;
    --map.zoom;
    return true;
}

std::int32_t starRadius(std::int32_t zoom) {
    return static_cast<std::int32_t>(roundHalfEven(zoom / 10.0));
}

std::int32_t autoGridStep(std::int32_t sizeX, std::int32_t zoom) {
    // Takes the largest step that fits at least twice: 6000 ly at zoom 1 gives 2500, at zoom 4
    // (1500 ly) it gives 500. Below 50 the step is 10.
    const std::int64_t v = roundHalfEven(static_cast<double>(sizeX) / zoom);
    for (std::int32_t step : {10000, 5000, 2500, 1000, 500, 250, 100, 50, 25})
        if (v / step >= 2)
            return step;
    return 10;
}

std::int32_t gridStep(std::int32_t sizeChoice, std::int32_t sizeX, std::int32_t zoom) {
    return sizeChoice == kAutoGrid ? autoGridStep(sizeX, zoom) : sizeChoice;
}

bool ZoomKeys::keypadPressed() {
    if (timerOn_)
        return false;
    timerOn_ = true;
    return true;
}

bool ZoomKeys::takeTyped() {
    if (!zoomKeyReady_)
        return false;
    // Uses up the tick, so further typed keys are refused until the next one.
    zoomKeyReady_ = false;
    return true;
}

} // namespace starloom
