// The replacement window's chart tool: the stars waiting for a new position
// are neither drawn nor selectable, and a click places the shown one there.
// Nothing interrupts it.
#pragma once

#include "chart/PlainChartTool.h"

namespace starloom {

class Treplace;

class ReplacementTool : public PlainChartTool {
public:
    explicit ReplacementTool(Treplace& window) : window_(window) {}

    ChartToolId id() const override { return ChartToolId::Replacement; }
    ChartCursor cursor() const override { return ChartCursor::Cross; }
    bool hidesStar(std::int32_t index) const override;

protected:
    // Nothing changes when another star stands on the spot.
    ChartResponse place(ChartInput& chart, std::int32_t x, std::int32_t y,
                        const ChartClick& click) override;
    bool bands() const override { return false; }

private:
    Treplace& window_;
};

} // namespace starloom
