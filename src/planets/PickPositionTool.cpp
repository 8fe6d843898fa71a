#include "planets/PickPositionTool.h"

#include "planets/uPlanetView.h"

namespace starloom {

ChartResponse PickPositionTool::release(ChartInput&, const ChartClick&) {
    view_.pickPositionUp();
    return {};
}

ChartResponse PickPositionTool::place(ChartInput&, std::int32_t x, std::int32_t y,
                                      const ChartClick&) {
    view_.pickPosition(x, y);
    return repainting();
}

} // namespace starloom
