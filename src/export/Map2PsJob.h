// What the export dialog decides without a window: the region selection over
// its preview, the preview's layout, and the arguments and files of a Map2Ps
// run.
#pragma once

#include "export/PrintRegion.h"
#include "map/StarMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace starloom {

// The region selection: the layout offered and the chosen cell (0: none).
struct RegionSelection {
    char selectionKind = 'q';
    int quarterMode = 1;
    int selectedCell = 0;

    // Right button: q1, q2, q3, q4, n, q1 ...; the cell is cleared.
    void nextLayout();
    // Left button at (x, y) of a W x H box: the cell under it, or unchanged
    // when the point lies in no cell of the layout.
    void pick(std::int32_t x, std::int32_t y, std::int32_t W, std::int32_t H);
};

// A cell of the layout in preview pixels, (left, top)-(right, bottom).
struct PreviewCell {
    int number = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PreviewCell&) const = default;
};
// The cells drawn for the layout, in drawing order.
std::vector<PreviewCell> selectionCells(const RegionSelection& selection, std::int32_t W,
                                        std::int32_t H);

struct TPreviewStar {
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class Preview {
public:
    std::vector<TPreviewStar> previewStars;
    std::vector<std::int32_t> previewVisible;
    PrintBounds bounds;

    // The stars of a map just read; an empty list clears the preview.
    void load(const std::vector<TStars>& stars);
    void clear();
    std::int32_t previewLyToPx(std::int32_t value, int axis, std::int32_t W, std::int32_t H) const;
    void layoutPreview(std::int32_t W, std::int32_t H);
};

// The text fields of the dialog, as typed.
struct Map2PsSettings {
    std::string paperSize = "4";
    std::string textSize = "7";
    std::string grid = "250";
    bool legend = false;
};

// The arguments, in the dialog's order: -a, region, -p, -l, -g, the map.
std::vector<std::string> map2PsArguments(const Map2PsSettings& settings,
                                         const RegionSelection& selection,
                                         const std::string& mapDir, const std::string& name);
// The name of the EPS Map2Ps writes, without folder and ".eps".
std::string epsName(const std::string& name, const RegionSelection& selection);

} // namespace starloom
