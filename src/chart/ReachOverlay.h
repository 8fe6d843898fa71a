// The reach view over the chart: the links between stars a ship of the range
// can fly, coloured by the group they belong to, and marks on the stars with
// no link (isolated) and with one (dead ends). Counted once per range and set
// of positions (the editor counts on a thread of its own, from a copy of the
// positions), laid out in screen pixels on every paint from the cells the
// view meets. Where the view holds more links than can be told apart, it
// draws each group's spanning links instead, so that neither time nor memory
// grows with the range.
#pragma once

#include "chart/StarColors.h"
#include "chart/Viewport.h"
#include "tools/Reach.h"

#include <cstdint>
#include <memory>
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
    std::vector<ReachSegment> links; // drawn in this order
    std::vector<ReachMark> marks;
    bool spanningOnly = false; // too many links: each group's spanning links drawn
};

// How many links a chart of this size shows before they blur into one.
std::size_t readableLinks(std::int32_t width, std::int32_t height);

// The groups' colours, taken in turn.
const std::vector<Rgb>& reachColors();
inline constexpr Rgb kIsolatedColor = colors::red;
inline constexpr Rgb kDeadEndColor = colors::yellow;

// What the view counts once per range and set of positions. The spanning
// links and the marked stars are kept in the order of the index's cells,
// with where each cell's begin, so that a view reads only its own cells.
struct ReachCount {
    std::int32_t range = 0;
    std::vector<ReachPoint> points; // per star
    Reach reach;
    ReachLinkIndex index;
    // By position in the index's cells: read in their order, a view's
    // links and marks find their positions near each other.
    std::vector<std::uint8_t> colorAt;       // per position: its group's colour
    std::vector<ReachLink> spanning;         // two positions, by the cell of the first
    std::vector<std::int32_t> spanningStart; // per cell of the index and one more
    std::vector<std::int32_t> marked;        // position << 1 | isolated
    std::vector<std::int32_t> markedStart;   // per cell and one more
    std::size_t bytes() const;
};

ReachCount countReachView(std::vector<ReachPoint> points, std::int32_t range);

class ReachOverlay {
public:
    // None: the overlay is off. Any call counts anew.
    void setRange(std::optional<std::int32_t> range);
    std::optional<std::int32_t> range() const { return range_; }
    // A position changed, or stars came or went: the counts are dropped.
    void starsChanged();

    // A count of the stars as they stand is wanted and not held.
    bool needsCount() const { return range_ && !count_; }
    // Changes with every range and every change of the stars.
    unsigned generation() const { return generation_; }
    // A count made for `generation`; false, and dropped, when the range or
    // the stars changed since.
    bool take(std::shared_ptr<const ReachCount> count, unsigned generation);
    // Counts here and now.
    void countNow(const std::vector<TStars>& stars);

    // The counts, while held.
    const Reach* reach() const { return count_ ? &count_->reach : nullptr; }

    // What the overlay holds, in bytes.
    std::size_t bytes() const;

    // What to draw for the view, on a chart of the viewport's size: nothing
    // while no count is held. Reads only the cells the view meets, and of
    // several links or marks on the same pixels only the last drawn.
    void layOut(ReachLayout& out, const Viewport& viewport);
    // Counts first when needed.
    void layOut(ReachLayout& out, const std::vector<TStars>& stars, const Viewport& viewport);
    // The plain way, for comparison: every spanning link and mark looked at,
    // all drawn.
    void layOutEvery(ReachLayout& out, const Viewport& viewport);

private:
    template <bool kCulled> void layOutWith(ReachLayout& out, const Viewport& viewport);

    std::optional<std::int32_t> range_;
    unsigned generation_ = 0;
    std::shared_ptr<const ReachCount> count_;
    std::vector<ReachLink> links_;     // of the last view
    std::vector<std::int64_t> pxOfX_, pxOfY_;
    std::vector<std::uint16_t> shortSeen_; // per pixel: the short segments drawn from it
    std::vector<std::uint8_t> markSeen_;   // per pixel: the marks drawn on it
};

// Clips the segment to x0..x1, y0..y1; false when nothing of it is inside.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1);

} // namespace starloom
