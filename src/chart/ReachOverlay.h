// The reach view over the chart: the links between stars a ship of the range
// can fly, coloured by the group they belong to, and marks on the stars with
// no link (isolated) and with one (dead ends). Counted once per range and set
// of positions, laid out in screen pixels on every paint.
#pragma once

#include "chart/StarColors.h"
#include "chart/Viewport.h"
#include "tools/Reach.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace starloom {

struct ReachSegment {
    std::int32_t x0, y0, x1, y1; // px, clipped to the chart
    std::int32_t color;          // index into reachColors()
};

struct ReachMark {
    std::int32_t x, y; // px
    bool isolated;     // else a dead end
};

struct ReachLayout {
    std::vector<ReachSegment> links; // sorted by colour
    std::vector<ReachMark> marks;
};

// The groups' colours, taken in turn.
const std::vector<Rgb>& reachColors();
inline constexpr Rgb kIsolatedColor = colors::red;
inline constexpr Rgb kDeadEndColor = colors::yellow;

class ReachOverlay {
public:
    // None: the overlay is off.
    void setRange(std::optional<std::int32_t> range);
    std::optional<std::int32_t> range() const { return range_; }

    // The counts for these stars, counted again only when a position changed.
    // Only while a range is set.
    const Reach& reach(const std::vector<TStars>& stars);

    // What to draw for the view, on a chart of the viewport's size.
    void layOut(ReachLayout& out, const std::vector<TStars>& stars, const Viewport& viewport);

private:
    void refresh(const std::vector<TStars>& stars);

    std::optional<std::int32_t> range_;
    std::vector<std::uint32_t> positions_; // those counted, x << 16 | y
    bool counted_ = false;
    Reach reach_;
    std::vector<std::pair<std::int32_t, std::int32_t>> links_;
    std::vector<std::int64_t> screen_; // per star: x, y
};

// Clips the segment to x0..x1, y0..y1; false when nothing of it is inside.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1);

} // namespace starloom
