#include "map/StarMap.h"

#include <algorithm>
#include <cmath>

namespace starloom {

void StarMap::setSelection(std::vector<std::int32_t> selection) {
    selection_ = std::move(selection);
    selectionChanged();
}

void StarMap::clearSelection() {
    selection_.clear();
    selectionChanged();
}

bool StarMap::isSelected(std::int32_t index) const {
    return std::binary_search(selection_.begin(), selection_.end(), index);
}

void StarMap::selectionChanged() const {
    if (onSelectionChanged)
        onSelectionChanged();
}

void StarMap::setStartValues() {
    extent = Extent{};
    viewX = extent.centerX;
    viewY = extent.centerY;
}

void StarMap::getGalaxyStats() {
    if (stars.empty())
        return;
    ExtentScan scan;
    for (const TStars& star : stars)
        scan.add(star.x, star.y);
    extent = scan.extent();
    viewX = extent.centerX;
    viewY = extent.centerY;
}

void StarMap::resetMapState() {
    zoom = 1;
    currentStar = -1;
    clearSelection();
    getGalaxyStats();
}

void StarMap::viewWholeMap() {
    zoom = 1;
    viewX = extent.centerX;
    viewY = extent.centerY;
}

void StarMap::deleteStar(std::int32_t index) {
    if (index == currentStar)
        currentStar = -1;
    else if (index < currentStar)
        --currentStar;
    stars.erase(stars.begin() + index);
    // An entry equal to index stays: deleting the selection entry by entry
    // relies on the later entries moving down onto their stars.
    for (auto& entry : selection_)
        if (entry > index)
            --entry;
    // The drawn stars follow too, so that a paint or a band selection before
    // the next layout never reads past the end; their screen positions move
    // with the stars.
    std::erase(visibleStars, index);
    for (auto& entry : visibleStars)
        if (entry > index)
            --entry;
}

void StarMap::replaceContent(std::vector<TStars> newStars, std::string header) {
    stars = std::move(newStars);
    mapHeader = std::move(header);
    visibleStars.clear();
    layOutVisible = nullptr;
}

double distance(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const std::int64_t dx = x1 - x2;
    const std::int64_t dy = y1 - y2;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

} // namespace starloom
