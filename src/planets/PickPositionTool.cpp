/*
 * Hands a chart press to the planet view as a position, and the release as the end of picking.
 */
#include "planets/PickPositionTool.h"

#include "planets/uPlanetView.h"

namespace starloom {

bool PickPositionTool::chartReleased() {
    view_.pickPositionUp();
    return true;
}

ChartResponse PickPositionTool::place(ChartInput&, std::int32_t x, std::int32_t y,
                                      const ChartClick&) {
    view_.pickPosition(x, y);
    return repainting();
}

} // namespace starloom
