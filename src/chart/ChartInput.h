// The map chart's mouse and keyboard, without a window: the window feeds
// events in, the active chart tool answers, and the window does what the
// answer asks. What a drag needs across events (anchors, the band) is kept
// here for every tool.
#pragma once

#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/Viewport.h"
#include "map/StarMap.h"

#include <cstdint>
#include <string>

namespace starloom {

// The rubber band drawn over the chart while the left button drags.
struct Band {
    bool visible = false;
    bool selecting = false; // with Ctrl: the selection rectangle; else the measuring line
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int64_t distanceLy = 0; // measuring only
};

// Where a drag began, in px or ly.
struct DragAnchors {
    std::int32_t bandStartX = 0;
    std::int32_t bandStartY = 0;
    std::int32_t panX = 0; // ly
    std::int32_t panY = 0; // ly
    std::int32_t zoomY = 0;
};

// Round(length) of a vector given in integers, halves to even.
std::int64_t roundedLength(std::int64_t dx, std::int64_t dy);

class ChartInput {
public:
    ChartInput(StarMap& map, ChartTools& tools) : map_(map), tools_(tools) {}

    StarMap& map() const { return map_; }
    ChartTools& tools() const { return tools_; }

    void setChartSize(std::int32_t width, std::int32_t height);
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    Viewport viewport() const { return Viewport::of(map_, width_, height_); }

    ChartResponse MapMouseDown(MouseButton button, bool ctrl, bool doubleClick, std::int32_t X,
                               std::int32_t Y);
    ChartResponse MapMouseMove(MouseButtons held, bool ctrl, std::int32_t X, std::int32_t Y);
    ChartResponse MapMouseUp(MouseButton button, bool ctrl, std::int32_t X, std::int32_t Y);
    ChartResponse escapePressed();

    // Selects the visible stars inside the px rectangle, edges included.
    void selectInRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // The cross-hair while a click places something.
    bool crossCursor() const { return tools_.active().cursor() == ChartCursor::Cross; }

    DragAnchors& anchors() { return anchors_; }
    // The band from its start to px (X, Y).
    ChartResponse moveBand(bool ctrl, std::int32_t X, std::int32_t Y);
    // While set, a repaint reuses the last layout.
    bool bandDragging() const { return bandDragging_; }
    // A new map ends any drag.
    void endBand();
    const Band& band() const { return band_; }
    // The ly point under the mouse while a tool's overlay follows it.
    StampMouse stampMouse() const { return stampMouse_; }
    void setStampMouse(StampMouse mouse) { stampMouse_ = mouse; }

private:
    StarMap& map_;
    ChartTools& tools_;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;

    bool bandDragging_ = false;
    DragAnchors anchors_;
    StampMouse stampMouse_;
    Band band_;
};

} // namespace starloom
