// The map chart's mouse and keyboard rules, without a window: panning, zoom
// drags, the measuring and selection bands, clicks, and the modes of the other
// tool windows. The window feeds events in and does what the answer asks.
#pragma once

#include "chart/ChartLayout.h"
#include "chart/ChartModes.h"
#include "chart/Viewport.h"
#include "map/StarMap.h"

#include <cstdint>
#include <string>

namespace starloom {

enum class MouseButton { Left, Right, Middle, Other };

struct MouseButtons {
    bool left = false;
    bool right = false;
    bool middle = false;
};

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

struct ChartResponse {
    bool repaint = false;
    // Mouse moves only: status panel 0 and the cursor shape.
    std::string mouseText;
    bool crossCursor = false;
};

// Round(length) of a vector given in integers, halves to even.
std::int64_t roundedLength(std::int64_t dx, std::int64_t dy);

class ChartInput {
public:
    ChartInput(StarMap& map, ChartModes& modes) : map_(map), modes_(&modes) {}

    // Later tool windows replace the "off" modes by their own.
    void setModes(ChartModes& modes) { modes_ = &modes; }
    ChartModes& modes() const { return *modes_; }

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
    bool crossCursor() const { return modes_->pickPositionDown() || modes_->replaceMode(); }

    // While set, a repaint reuses the last layout.
    bool bandDragging() const { return bandDragging_; }
    // A new map ends any drag.
    void endBand();
    const Band& band() const { return band_; }
    StampMouse stampMouse() const { return stampMouse_; }

private:
    ChartResponse moveBand(bool ctrl, std::int32_t X, std::int32_t Y);

    StarMap& map_;
    ChartModes* modes_;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;

    bool bandDragging_ = false;
    std::int32_t bandStartX_ = 0;
    std::int32_t bandStartY_ = 0;
    std::int32_t panAnchorX_ = 0;
    std::int32_t panAnchorY_ = 0;
    std::int32_t zoomDragY_ = 0;
    StampMouse stampMouse_;
    Band band_;
};

} // namespace starloom
