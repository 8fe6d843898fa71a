/*
 * Keeps no star list itself: the window decides which stars are hidden and what a click changes.
 */
#include "stamps/ReplacementTool.h"

#include "stamps/uReplace.h"

namespace starloom {

bool ReplacementTool::hidesStar(std::int32_t index) const {
    return !window_.isNotListed(index);
}

ChartResponse ReplacementTool::place(ChartInput&, std::int32_t x, std::int32_t y,
                                     const ChartClick&) {
    return repainting(window_.placeShown(x, y));
}

} // namespace starloom
