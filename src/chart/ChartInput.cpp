#include "chart/ChartInput.h"

#include "util/Rounding.h"

#include <algorithm>
#include <cmath>

namespace starloom {

namespace {
constexpr std::int64_t kClickDistance = 15; // px; below this a release counts as a click
constexpr std::int32_t kZoomDragStep = 7;   // px of vertical middle-button drag per zoom step
} // namespace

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
    ChartResponse response;
    // A release that never reached the chart (a dialog took the mouse) must
    // not leave the chart without layouts.
    bandDragging_ = false;
    band_.visible = false;
    const Viewport vp = viewport();
    switch (button) {
    case MouseButton::Right:
        panAnchorX_ = vp.PxToLy(X, false);
        panAnchorY_ = vp.PxToLy(Y, true);
        return response;
    case MouseButton::Middle:
        zoomDragY_ = Y;
        return response;
    case MouseButton::Other:
        return response;
    case MouseButton::Left:
        break;
    }

    if (doubleClick) {
        map_.viewX = vp.PxToLy(X, false);
        map_.viewY = vp.PxToLy(Y, true);
        response.repaint = true;
    } else if (ctrl) {
        bandStartX_ = X;
        bandStartY_ = Y;
    } else {
        map_.clearSelection();
    }

    const Viewport now = viewport();
    const std::int32_t lyX = now.PxToLy(X, false);
    const std::int32_t lyY = now.PxToLy(Y, true);
    if (modes_->replaceMode()) {
        if (modes_->placeReplacement(lyX, lyY))
            response.repaint = true;
    } else if (modes_->pickPositionDown()) {
        modes_->pickPosition(lyX, lyY);
        response.repaint = true;
    } else if (modes_->stampAddDown()) {
        modes_->addStampToStars(lyX, lyY);
        response.repaint = true;
    } else {
        bandStartX_ = X;
        bandStartY_ = Y;
    }
    return response;
}

ChartResponse ChartInput::MapMouseMove(MouseButtons held, bool ctrl, std::int32_t X,
                                       std::int32_t Y) {
    const Viewport vp = viewport();
    ChartResponse response;
    response.mouseText = mousePositionText(vp, X, Y);
    response.crossCursor = crossCursor();

    if (held.right) {
        map_.viewX += panAnchorX_ - vp.PxToLy(X, false);
        map_.viewY += panAnchorY_ - vp.PxToLy(Y, true);
        const Viewport moved = viewport();
        panAnchorX_ = moved.PxToLy(X, false);
        panAnchorY_ = moved.PxToLy(Y, true);
        response.repaint = true;
    } else if (held.middle) {
        if (zoomDragY_ - Y >= kZoomDragStep) {
            zoomDragY_ = Y;
            response.repaint = zoomIn(map_);
        } else if (zoomDragY_ - Y <= -kZoomDragStep) {
            zoomDragY_ = Y;
            response.repaint = zoomOut(map_);
        }
    } else if (held.left) {
        if (!modes_->pickPositionDown() && !modes_->stampAddDown() && !modes_->replaceMode()) {
            const ChartResponse band = moveBand(ctrl, X, Y);
            response.repaint = band.repaint;
        }
    } else if (modes_->stampAddDown()) {
        stampMouse_ = {vp.PxToLy(X, false), vp.PxToLy(Y, true)};
        response.repaint = true;
    }
    return response;
}

ChartResponse ChartInput::moveBand(bool ctrl, std::int32_t X, std::int32_t Y) {
    const Viewport vp = viewport();
    bandDragging_ = true;
    band_.visible = true;
    band_.selecting = ctrl;
    band_.startX = bandStartX_;
    band_.startY = bandStartY_;
    band_.x = X;
    band_.y = Y;
    band_.distanceLy = ctrl ? 0
                            : roundedLength(vp.PxToLy(bandStartX_, false) - vp.PxToLy(X, false),
                                            vp.PxToLy(bandStartY_, true) - vp.PxToLy(Y, true));
    ChartResponse response;
    response.repaint = true;
    return response;
}

ChartResponse ChartInput::MapMouseUp(MouseButton button, bool ctrl, std::int32_t X,
                                     std::int32_t Y) {
    ChartResponse response;
    if (!modes_->stampStayDown() && modes_->stampAddDown())
        modes_->stampAddUp();
    if (modes_->pickPositionDown()) {
        modes_->pickPositionUp();
        return response;
    }
    if (button != MouseButton::Left)
        return response;

    map_.clearSelection();
    if (ctrl)
        selectInRect(bandStartX_, bandStartY_, X, Y);
    else if (roundedLength(bandStartX_ - X, bandStartY_ - Y) < kClickDistance)
        modes_->getNearestStar(X, Y);
    endBand();
    response.repaint = true;
    return response;
}

ChartResponse ChartInput::escapePressed() {
    map_.clearSelection();
    ChartResponse response;
    response.repaint = true;
    return response;
}

void ChartInput::endBand() {
    bandDragging_ = false;
    band_.visible = false;
}

void ChartInput::selectInRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const auto [xLow, xHigh] = std::minmax(x1, x2);
    const auto [yLow, yHigh] = std::minmax(y1, y2);
    std::vector<std::int32_t> picked;
    for (const std::int32_t i : map_.visibleStars) {
        const TStars& star = map_.stars[static_cast<std::size_t>(i)];
        if (star.screenX >= xLow && star.screenX <= xHigh && star.screenY >= yLow &&
            star.screenY <= yHigh)
            picked.push_back(i);
    }
    map_.setSelection(std::move(picked));
}

} // namespace starloom
