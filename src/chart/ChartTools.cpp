/*
 * Keeps the activated tools as a stack of borrowed pointers, with the plain tool standing in while
 * the stack is empty. Activating and deactivating both note the active tool, edit the stack and
 * end in switched, which informs the outgoing and incoming tool only if the top differs, but
 * reports a change either way. The separate list of added tools serves star hiding.
 */
#include "chart/ChartTools.h"

#include <algorithm>

namespace starloom {

ChartTool& ChartTools::active() const {
    return activated_.empty() ? static_cast<ChartTool&>(plain_) : *activated_.back();
}

bool ChartTools::isActivated(const ChartTool& tool) const {
    return std::find(activated_.begin(), activated_.end(), &tool) != activated_.end();
}

void ChartTools::activate(ChartTool& tool, const std::vector<ChartToolId>& mayNotInterrupt) {
    ChartTool& before = active();
    // Erasing first lets a repeated activation move the tool instead of listing it twice. With [A,
    // B, C] from bottom to top and only B's id named, the result is [A, tool, B, C], and C stays
    // active.
    std::erase(activated_, &tool);
    // Below the lowest tool it may not interrupt; on top when there is none.
    const auto at = std::find_if(activated_.begin(), activated_.end(), [&](const ChartTool* t) {
        return std::find(mayNotInterrupt.begin(), mayNotInterrupt.end(), t->id()) !=
               mayNotInterrupt.end();
    });
    activated_.insert(at, &tool);
    switched(before);
}

void ChartTools::deactivate(ChartTool& tool) {
    if (!isActivated(tool))
        return;
    ChartTool& before = active();
    std::erase(activated_, &tool);
    switched(before);
}

void ChartTools::switched(ChartTool& before) {
    ChartTool& now = active();
    if (&now != &before) {
        before.deactivate();
        now.activate();
    }
    changed();
}

void ChartTools::add(ChartTool& tool) {
    if (std::find(added_.begin(), added_.end(), &tool) == added_.end())
        added_.push_back(&tool);
}

void ChartTools::remove(ChartTool& tool) {
    deactivate(tool);
    std::erase(added_, &tool);
}

bool ChartTools::hidesStar(std::int32_t index) const {
    return std::any_of(added_.begin(), added_.end(),
                       [&](const ChartTool* tool) { return tool->hidesStar(index); });
}

bool ChartTools::chartReleased() {
    // A tool may end itself here and leave the list.
    const std::vector<ChartTool*> now = activated_;
    bool taken = false;
    // Asked again for each tool, since an earlier one may have deactivated it.
    for (ChartTool* tool : now)
        if (isActivated(*tool) && tool->chartReleased())
            taken = true;
    return taken;
}

void ChartTools::click(std::int32_t X, std::int32_t Y) const {
    if (onClick)
        onClick(X, Y);
}

void ChartTools::changed() const {
    if (onChanged)
        onChanged();
}

} // namespace starloom
