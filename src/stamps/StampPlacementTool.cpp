/*
 * Links the chart to the stamp palette, which holds the loaded stamp. Hovering stores the mouse
 * position in the chart and asks for a repaint, and the overlay then draws the stamp around the
 * position it is given.
 */
#include "stamps/StampPlacementTool.h"

#include "chart/ChartInput.h"
#include "stamps/uStamp.h"

namespace starloom {

bool StampPlacementTool::chartReleased() {
    if (!palette_.stayDown())
        palette_.releaseAdd();
    return false;
}

void StampPlacementTool::drawOverlay(ChartLayout& out, const Viewport& viewport,
                                     StampMouse mouse) const {
    for (const TStampStar& offset : palette_.loadedStamp.stars)
        out.stampStars.push_back({viewport.LyToPx(std::int64_t{offset.x} + mouse.x, false),
                                  viewport.LyToPx(std::int64_t{offset.y} + mouse.y, true)});
}

ChartResponse StampPlacementTool::place(ChartInput&, std::int32_t x, std::int32_t y,
                                        const ChartClick&) {
    // The repaint follows even when no star could be added.
    palette_.addStampToStars(x, y);
    return repainting();
}

ChartResponse StampPlacementTool::hover(ChartInput& chart, std::int32_t x, std::int32_t y) {
    chart.setStampMouse({x, y});
    return repainting();
}

} // namespace starloom
