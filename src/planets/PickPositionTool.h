// The planet view's pick-position tool: one left press on the chart gives the
// viewed star's pending position. The next release ends it, also one that
// ends a press another tool took while this one waited, and does nothing else.
#pragma once

#include "chart/PlainChartTool.h"

namespace starloom {

class TplanetView;

class PickPositionTool : public PlainChartTool {
public:
    explicit PickPositionTool(TplanetView& view) : view_(view) {}

    ChartToolId id() const override { return ChartToolId::PickPosition; }
    ChartCursor cursor() const override { return ChartCursor::Cross; }
    bool chartReleased() override;

protected:
    ChartResponse place(ChartInput& chart, std::int32_t x, std::int32_t y,
                        const ChartClick& click) override;
    bool bands() const override { return false; }

private:
    TplanetView& view_;
};

} // namespace starloom
