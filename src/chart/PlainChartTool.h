// The chart's default tool: a click picks the nearest star, a left drag
// measures, with Ctrl it selects a band, the right button pans, the middle
// one zooms, a double click centres the view. Tools that place something by
// a click derive from it and keep the rest.
#pragma once

#include "chart/ChartTool.h"

namespace starloom {

class PlainChartTool : public ChartTool {
public:
    ChartToolId id() const override { return ChartToolId::Plain; }
    ChartResponse press(ChartInput& chart, const ChartClick& click) override;
    ChartResponse doubleClick(ChartInput& chart, const ChartClick& click) override;
    ChartResponse move(ChartInput& chart, const ChartMove& move) override;
    ChartResponse release(ChartInput& chart, const ChartClick& click) override;
    ChartResponse key(ChartInput& chart, ChartKey key) override;

protected:
    // A left press at the ly point (x, y), once the selection was emptied (or
    // a Ctrl band begun, or the view centred): here a band starts.
    virtual ChartResponse place(ChartInput& chart, std::int32_t x, std::int32_t y,
                                const ChartClick& click);
    // A left drag draws the measuring line or the selection band.
    virtual bool bands() const { return true; }
    // The mouse moves with no button held, over the ly point (x, y).
    virtual ChartResponse hover(ChartInput& /*chart*/, std::int32_t /*x*/, std::int32_t /*y*/) {
        return {};
    }

private:
    ChartResponse leftPress(ChartInput& chart, const ChartClick& click, bool doubleClick);
};

} // namespace starloom
