/*
 * Turns mouse and key events into calls on the active chart tool and hands back the tool's answer.
 * A press first drops any leftover band, moves may stretch a new one from the stored anchors, and
 * a release goes to the tool unless the tool set claims it.
 */
#include "chart/ChartInput.h"

#include "util/Rounding.h"

#include <algorithm>
#include <cmath>

namespace starloom {

std::int64_t roundedLength(std::int64_t dx, std::int64_t dy) {
    return roundHalfEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void ChartInput::setChartSize(std::int32_t width, std::int32_t height) {
    // The transforms divide by the height.
    width_ = std::max(width, 0);
    height_ = std::max(height, 1);
}

ChartResponse ChartInput::MapMouseDown(MouseButton button, bool ctrl, bool doubleClick,
                                       std::int32_t X, std::int32_t Y) {
    // A release that never reached the chart (a dialog took the mouse) must
    // not leave the chart without layouts.
    bandDragging_ = false;
    band_.visible = false;
    const ChartClick click{button, ctrl, X, Y};
    ChartTool& tool = tools_.active();
    return doubleClick ? tool.doubleClick(*this, click) : tool.press(*this, click);
}

ChartResponse ChartInput::MapMouseMove(MouseButtons held, bool ctrl, std::int32_t X,
                                       std::int32_t Y) {
    // Text and cursor are taken before the tool acts, so they describe the view as it stood when
    // the mouse moved, and they replace whatever the tool put in those fields.
    const std::string text = mousePositionText(viewport(), X, Y);
    const bool cross = crossCursor();
    ChartResponse response = tools_.active().move(*this, ChartMove{held, ctrl, X, Y});
    response.mouseText = text;
    response.crossCursor = cross;
    return response;
}

ChartResponse ChartInput::moveBand(bool ctrl, std::int32_t X, std::int32_t Y) {
    const Viewport vp = viewport();
    // The anchors must be set before the first move of a drag: a press does not reset them, so an
    // old start would be used.
    const std::int32_t startX = anchors_.bandStartX;
    const std::int32_t startY = anchors_.bandStartY;
    bandDragging_ = true;
    band_.visible = true;
    band_.selecting = ctrl;
    band_.startX = startX;
    band_.startY = startY;
    band_.x = X;
    band_.y = Y;
    // Both ends are converted to ly before subtracting, and signs drop out in the squares: 30 and
    // -40 ly apart give 50.
    band_.distanceLy = ctrl ? 0
                            : roundedLength(vp.PxToLy(startX, false) - vp.PxToLy(X, false),
                                            vp.PxToLy(startY, true) - vp.PxToLy(Y, true));
    return repainting();
}

ChartResponse ChartInput::MapMouseUp(MouseButton button, bool ctrl, std::int32_t X,
                                     std::int32_t Y) {
    if (tools_.chartReleased())
        return {};
    return tools_.active().release(*this, ChartClick{button, ctrl, X, Y});
}

ChartResponse ChartInput::escapePressed() {
    return tools_.active().key(*this, ChartKey::Escape);
}

void ChartInput::endBand() {
    bandDragging_ = false;
    band_.visible = false;
}

void ChartInput::selectInRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Corners may come in either order: a drag from 90 back to 40 tests 40..90.
    const auto [xLow, xHigh] = std::minmax(x1, x2);
    const auto [yLow, yHigh] = std::minmax(y1, y2);
    std::vector<std::int32_t> picked;
    // Only visible stars are tested, as layoutStars leaves screenY stale for stars off to the
    // side. It lists them ascending, the order buildChartLayout relies on when walking the
    // selection.
    for (const std::int32_t i : map_.visible()) {
        const TStars& star = map_.stars[static_cast<std::size_t>(i)];
        if (star.screenX >= xLow && star.screenX <= xHigh && star.screenY >= yLow &&
            star.screenY <= yHigh)
            picked.push_back(i);
    }
    map_.setSelection(std::move(picked));
}

} // namespace starloom
