// The reach view over the chart: the links between stars a ship of the range
// can fly, coloured by the group they belong to, and marks on the stars with
// no link (isolated) and with one (dead ends). Counted once per range and set
// of positions, laid out in screen pixels on every paint. Where the view
// holds more links than can be told apart, it draws each group's spanning
// links instead, so that neither time nor memory grows with the range.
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
    bool spanningOnly = false; // too many links: each group's spanning links drawn
};

// How many links a chart of this size shows before they blur into one.
std::size_t readableLinks(std::int32_t width, std::int32_t height);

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

    // What the overlay holds, in bytes.
    std::size_t bytes() const;

    // What to draw for the view, on a chart of the viewport's size.
    void layOut(ReachLayout& out, const std::vector<TStars>& stars, const Viewport& viewport);

private:
    void refresh(const std::vector<TStars>& stars);
    void sortByColour(std::vector<ReachLink>& links) const;

    std::optional<std::int32_t> range_;
    std::vector<std::uint32_t> positions_; // those counted, x << 16 | y
    bool counted_ = false;
    Reach reach_;
    ReachLinkIndex index_;
    std::vector<ReachLink> spanning_; // sorted by colour
    std::vector<ReachLink> links_;    // of the last view
    std::vector<std::int64_t> screen_; // per star: x, y
};

// Clips the segment to x0..x1, y0..y1; false when nothing of it is inside.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1);

} // namespace starloom
