// The map chart's view: transforms between light-years and chart pixels, the
// zoom steps and the grid spacing.
#pragma once

#include "map/StarMap.h"

#include <cstdint>

namespace starloom {

// A snapshot of what the transforms need: the chart size and the view.
struct Viewport {
    std::int32_t width = 0;  // W
    std::int32_t height = 0; // H
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    std::int32_t zoom = 1;
    std::int32_t maxSize = 0;

    bool operator==(const Viewport&) const = default;

    static Viewport of(const StarMap& map, std::int32_t width, std::int32_t height);

    // ly to px. 64 bits: far from the view at high zoom the result leaves the
    // 32-bit range.
    std::int64_t LyToPx(std::int64_t value, bool isY) const;
    std::int32_t PxToLy(std::int64_t value, bool isY) const;

    // How many ly one pixel spans.
    double lyPerPx() const;
};

inline constexpr std::int32_t kMinZoom = 1;
inline constexpr std::int32_t kMaxZoom = 1000;

// One zoom step; false when the limit was reached and nothing changed.
bool zoomIn(StarMap& map);
bool zoomOut(StarMap& map);

// The star circle's radius in px beyond the 2-px minimum.
std::int32_t starRadius(std::int32_t zoom);

// The grid's "size .." choice: 0 is "Auto", any other value a fixed step in ly.
inline constexpr std::int32_t kAutoGrid = 0;
std::int32_t autoGridStep(std::int32_t sizeX, std::int32_t zoom);
std::int32_t gridStep(std::int32_t sizeChoice, std::int32_t sizeX, std::int32_t zoom);

enum class GridOrigin { Origin, ScreenCenter, Selection };

// The keyboard zoom: the keypad keys start zTimer, whose ticks let one typed
// "+" or "-" through each.
class ZoomKeys {
public:
    // A keypad "+" or "-" went down; true when the timer must be started now.
    bool keypadPressed();
    void tick() { zoomKeyReady_ = true; }
    // A "+" or "-" was typed; true when it may zoom.
    bool takeTyped();

    bool timerOn() const { return timerOn_; }
    bool zoomKeyReady() const { return zoomKeyReady_; }

private:
    bool timerOn_ = false;
    bool zoomKeyReady_ = false;
};

} // namespace starloom
