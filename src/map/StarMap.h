// The star map document: the stars, the header, the modified flag, the current
// star, the selection, the extent and the view. Exactly one exists per run.
#pragma once

#include "map/StarName.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace starloom {

struct TStars {
    StarName name; // Windows-1252; 40 characters when read from a binary map
    std::uint16_t starType = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;

    bool operator==(const TStars&) const = default;
};

// Smallest and largest coordinates of the stars and what follows from them.
struct Extent {
    std::int32_t minX = 1000, minY = 1000;
    std::int32_t maxX = 4000, maxY = 4000;
    std::int32_t sizeX = 3000, sizeY = 3000;
    std::int32_t maxSize = 3000;
    std::int32_t centerX = 2500, centerY = 2500;

    bool operator==(const Extent&) const = default;
};

// Smallest and largest coordinates, taken star by star, and the extent they
// give.
class ExtentScan {
public:
    void add(std::int32_t x, std::int32_t y) {
        if (empty_) {
            e_.minX = e_.maxX = x;
            e_.minY = e_.maxY = y;
            empty_ = false;
            return;
        }
        if (x < e_.minX)
            e_.minX = x;
        else if (x > e_.maxX)
            e_.maxX = x;
        if (y < e_.minY)
            e_.minY = y;
        else if (y > e_.maxY)
            e_.maxY = y;
    }
    // Only after at least one star.
    Extent extent() const {
        Extent e = e_;
        e.sizeX = e.maxX - e.minX;
        e.sizeY = e.maxY - e.minY;
        e.maxSize = e.sizeY < e.sizeX ? e.sizeX : e.sizeY;
        e.centerX = e.sizeX / 2 + e.minX;
        e.centerY = e.sizeY / 2 + e.minY;
        return e;
    }

private:
    Extent e_;
    bool empty_ = true;
};

class StarMap {
public:
    std::vector<TStars> stars;
    std::string mapHeader;
    bool mapModified = false;
    std::int32_t currentStar = -1;
    // The stars in the chart's view, ascending, with their screenX/screenY
    // set. A chart that lays out only what it draws leaves the making of the
    // list to `layOutVisible`, which `visible()` runs at the first look.
    std::vector<std::int32_t> visibleStars;
    std::function<void(StarMap&)> layOutVisible;
    std::vector<std::int32_t>& visible() {
        if (layOutVisible) {
            const auto layOut = std::move(layOutVisible);
            layOutVisible = nullptr;
            layOut(*this);
        }
        return visibleStars;
    }
    Extent extent;
    std::int32_t viewX = 2500, viewY = 2500;
    std::int32_t zoom = 1;

    // Told whenever the selection may have changed between empty and filled,
    // so that the window can enable or disable its selection commands.
    std::function<void()> onSelectionChanged;

    const std::vector<std::int32_t>& selection() const { return selection_; }
    // Entries must be valid indices, ascending, without duplicates.
    void setSelection(std::vector<std::int32_t> selection);
    void clearSelection();
    bool isSelected(std::int32_t index) const;

    // Extent and view start values; the stars stay.
    void setStartValues();
    // Recomputes the extent and centres the view on it. An empty map keeps
    // both as they are.
    void getGalaxyStats();
    // After an open: zoom 1, no current star, empty selection, fresh extent.
    void resetMapState();
    // A new or opened map's view: zoom 1 on the extent's centre.
    void viewWholeMap();
    // Removes one star and keeps currentStar, the selection and the drawn
    // stars pointing at the same stars.
    void deleteStar(std::int32_t index);
    // Replaces stars and header as a whole, as opening or generating does.
    void replaceContent(std::vector<TStars> newStars, std::string header);

    std::int32_t starCount() const { return static_cast<std::int32_t>(stars.size()); }

private:
    std::vector<std::int32_t> selection_;
    void selectionChanged() const;
};

// Euclidean distance; squares and sum in integers.
double distance(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

} // namespace starloom
