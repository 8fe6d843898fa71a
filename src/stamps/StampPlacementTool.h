// The stamp palette's chart tool: while "add" is down the stamp follows the
// mouse and a click places it; any release puts "add" up again unless
// "stay down" is checked.
#pragma once

#include "chart/PlainChartTool.h"

namespace starloom {

class Tstamp;

class StampPlacementTool : public PlainChartTool {
public:
    explicit StampPlacementTool(Tstamp& palette) : palette_(palette) {}

    ChartToolId id() const override { return ChartToolId::StampPlacement; }
    bool chartReleased() override;
    void drawOverlay(ChartLayout& out, const Viewport& viewport, StampMouse mouse) const override;

protected:
    ChartResponse place(ChartInput& chart, std::int32_t x, std::int32_t y,
                        const ChartClick& click) override;
    bool bands() const override { return false; }
    ChartResponse hover(ChartInput& chart, std::int32_t x, std::int32_t y) override;

private:
    Tstamp& palette_;
};

} // namespace starloom
