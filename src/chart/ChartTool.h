// A chart tool: what a press, a move, a release and a key on the map chart do
// while it is the active one, its cursor and what it draws over the chart.
// Each tool lives with its feature; the plain chart tool is the default.
#pragma once

#include "chart/ChartLayout.h"

#include <cstdint>
#include <string>

namespace starloom {

class ChartInput;

// Every tool of the chart; a new tool adds its line.
enum class ChartToolId { Plain, Replacement, PickPosition, StampPlacement };

enum class ChartCursor { Arrow, Cross };
enum class ChartKey { Escape };

enum class MouseButton { Left, Right, Middle, Other };

struct MouseButtons {
    bool left = false;
    bool right = false;
    bool middle = false;
};

// A press or a release at px (X, Y).
struct ChartClick {
    MouseButton button = MouseButton::Left;
    bool ctrl = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct ChartMove {
    MouseButtons held;
    bool ctrl = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct ChartResponse {
    bool repaint = false;
    // Mouse moves only: status panel 0 and the cursor shape.
    std::string mouseText;
    bool crossCursor = false;
};

// The answer that asks for a repaint, or for nothing.
inline ChartResponse repainting(bool repaint = true) {
    ChartResponse response;
    response.repaint = repaint;
    return response;
}

class ChartTool {
public:
    virtual ~ChartTool() = default;

    virtual ChartToolId id() const = 0;
    // The chart's events while this tool is active; `PlainChartTool` answers
    // them all, and a tool derived from it overrides what it does otherwise.
    virtual ChartResponse press(ChartInput& chart, const ChartClick& click) = 0;
    virtual ChartResponse doubleClick(ChartInput& chart, const ChartClick& click) = 0;
    virtual ChartResponse move(ChartInput& chart, const ChartMove& move) = 0;
    virtual ChartResponse release(ChartInput& chart, const ChartClick& click) = 0;
    virtual ChartResponse key(ChartInput& chart, ChartKey key) = 0;
    virtual ChartCursor cursor() const { return ChartCursor::Arrow; }

    // It became the active tool, or stopped being it.
    virtual void activate() {}
    virtual void deactivate() {}
    // Any release on the chart, also while this tool waits under another.
    // True when that release is all it does: the active tool then gets none.
    virtual bool chartReleased() { return false; }

    // Stars that are neither drawn nor selectable while this tool is on the
    // chart, active or not.
    virtual bool hidesStar(std::int32_t /*index*/) const { return false; }
    // Adds what the tool draws over the chart; `mouse` is the ly point under
    // the mouse.
    virtual void drawOverlay(ChartLayout& /*out*/, const Viewport& /*viewport*/,
                             StampMouse /*mouse*/) const {}
};

} // namespace starloom
