// The tools on the map chart and the one that is active. A window adds its
// tool once and activates it while its button is down; activating names the
// tools it may not interrupt, and it then waits under them until they end.
#pragma once

#include "chart/PlainChartTool.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace starloom {

class ChartTools {
public:
    ChartTools() = default;
    ChartTools(const ChartTools&) = delete;
    ChartTools& operator=(const ChartTools&) = delete;

    // The last activated tool that no tool it may not interrupt came after;
    // the plain tool when none is active.
    ChartTool& active() const;
    void activate(ChartTool& tool, const std::vector<ChartToolId>& mayNotInterrupt = {});
    void deactivate(ChartTool& tool);
    bool isActivated(const ChartTool& tool) const;

    // The tools whose hidden stars count whether they are active or not.
    void add(ChartTool& tool);
    void remove(ChartTool& tool);
    bool hidesStar(std::int32_t index) const;
    // False when no tool could hide a star.
    bool mayHide() const { return !added_.empty(); }

    // A release on the chart: every activated tool hears of it. True when
    // one of them took it whole.
    bool chartReleased();
    // The plain tool's click at px (X, Y): the star chooser picks the
    // nearest star.
    void click(std::int32_t X, std::int32_t Y) const;
    std::function<void(std::int32_t X, std::int32_t Y)> onClick;

    // The active tool, or what it draws, changed: the chart shows it.
    void changed() const;
    std::function<void()> onChanged;

private:
    void switched(ChartTool& before);

    mutable PlainChartTool plain_;
    std::vector<ChartTool*> added_;
    // Bottom to top; the top one is active.
    std::vector<ChartTool*> activated_;
};

} // namespace starloom
