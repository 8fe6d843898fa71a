/*
 * Keeps the export dialog's decisions in plain values: which region cell is chosen, where cells
 * and stars fall in the preview box, and which words the converter is started with. Picking and
 * cell drawing compute the same layouts separately, so a change to one has to be made in the other
 * too. A preview is loaded first and then laid out for a box size, which refills the list of
 * visible stars. The chosen cell enters both the arguments and the expected file name.
 */
#include "export/Map2PsJob.h"

#include "util/Rounding.h"

namespace starloom {

void RegionSelection::nextLayout() {
    if (selectionKind == 'q' && quarterMode < 4) {
        ++quarterMode;
    } else if (selectionKind == 'q') {
        selectionKind = 'n';
        quarterMode = 1;
    } else {
        selectionKind = 'q';
        quarterMode = 1;
    }
    // A number kept from the old layout could name a cell the new one does not draw, yet it would
    // still be passed on as an argument.
    selectedCell = 0;
}

void RegionSelection::pick(std::int32_t x, std::int32_t y, std::int32_t W, std::int32_t H) {
    if (selectionKind == 'n') {
        // Pixel rows grow downwards while keypad rows grow upwards, hence the minus. In a 303 x
        // 303 box the point (50, 250) is in row 2, column 0, and 7 - 6 + 0 gives cell 1, bottom
        // left.
        const int row = y > 2 * H / 3 ? 2 : y > H / 3 ? 1 : 0; // 0 top
        const int column = x <= W / 3 ? 0 : x <= 2 * W / 3 ? 1 : 2;
        selectedCell = 7 - 3 * row + column;
        return;
    }
    const bool middleX = W / 4 <= x && x <= 3 * W / 4;
    const bool middleY = H / 4 <= y && y <= 3 * H / 4;
    switch (quarterMode) {
    case 1:
        // In a 303 x 303 box the halves meet at 151, so (200, 200) gives 1 + 2 = 3, the lower
        // right cell.
        selectedCell = (y > H / 2 ? 1 : 7) + (x > W / 2 ? 2 : 0);
        break;
    case 2:
        if (middleX)
            selectedCell = y > H / 2 ? 2 : 8;
        break;
    case 3:
        if (middleY)
            selectedCell = x > W / 2 ? 6 : 4;
        break;
    case 4:
        if (middleX && middleY)
            selectedCell = 5;
        break;
    default:
        break;
    }
}

std::vector<PreviewCell> selectionCells(const RegionSelection& selection, std::int32_t W,
                                        std::int32_t H) {
    if (selection.selectionKind == 'n') {
        std::vector<PreviewCell> cells;
        // Multiplying before dividing makes neighbours share their edges and the last cell end
        // exactly at the box: a width of 100 gives 0, 33, 66, 100.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cells.push_back({7 - 3 * r + c, c * W / 3, r * H / 3, (c + 1) * W / 3,
                                 (r + 1) * H / 3});
        return cells;
    }
    switch (selection.quarterMode) {
    case 1:
        return {{1, 0, H / 2, W / 2, H},
                {3, W / 2, H / 2, W, H},
                {7, 0, 0, W / 2, H / 2},
                {9, W / 2, 0, W, H / 2}};
    case 2:
        return {{2, W / 4, H / 2, 3 * W / 4, H}, {8, W / 4, 0, 3 * W / 4, H / 2}};
    case 3:
        return {{4, 0, H / 4, W / 2, 3 * H / 4}, {6, W / 2, H / 4, W, 3 * H / 4}};
    case 4:
        return {{5, W / 4, H / 4, 3 * W / 4, 3 * H / 4}};
    default:
        return {};
    }
}

void Preview::load(const std::vector<TStars>& stars) {
    previewStars.clear();
    previewVisible.clear();
    previewStars.reserve(stars.size());
    for (const TStars& star : stars)
        previewStars.push_back({0, 0, star.x, star.y});
    // With no stars the bounds stay all zero, and a size of 0 is what the conversion to pixels
    // tests for.
    bounds = printBounds(previewStars).bounds;
}

void Preview::clear() {
    load({});
}

// H scales both axes, so proportions are kept; W just shifts the centre. With minX -20, maxX 280,
// centerX 130, size 300 and a 300 box, x = 0 lands at -130 + 150 = 20. For y the value is mirrored
// within the bounds first, because pixels grow downwards.
std::int32_t Preview::previewLyToPx(std::int32_t value, int axis, std::int32_t W,
                                    std::int32_t H) const {
    // An empty preview has no size; nothing is laid out then.
    const double size = bounds.size == 0 ? 1.0 : bounds.size;
    if (axis == 0)
        return static_cast<std::int32_t>(
                   roundHalfEven(H * static_cast<double>(value - bounds.centerX) / size)) +
               W / 2;
    return static_cast<std::int32_t>(roundHalfEven(
               H * static_cast<double>(bounds.maxY + bounds.minY - value - bounds.centerY) /
               size)) +
           H / 2;
}

void Preview::layoutPreview(std::int32_t W, std::int32_t H) {
    previewVisible.clear();
    for (std::size_t i = 0; i < previewStars.size(); ++i) {
        TPreviewStar& star = previewStars[i];
        star.screenX = previewLyToPx(star.x, 0, W, H);
        // A star skipped here keeps its old screenY, so positions are good only for stars listed
        // in previewVisible. That list holds indexes into previewStars, which load replaces.
        if (star.screenX < 0 || star.screenX > W)
            continue;
        star.screenY = previewLyToPx(star.y, 1, W, H);
        if (star.screenY >= 0 && star.screenY <= H)
            previewVisible.push_back(static_cast<std::int32_t>(i));
    }
}

std::vector<std::string> map2PsArguments(const Map2PsSettings& settings,
                                         const RegionSelection& selection,
                                         const std::string& mapDir, const std::string& name) {
    // The typed texts go out unchecked; the converter's parser judges them. It also demands the
    // map last. The folder is joined without a separator, so mapDir must end in one.
    std::vector<std::string> arguments{"-a" + settings.paperSize};
    if (selection.selectedCell != 0)
        arguments.push_back(std::string("-") + selection.selectionKind +
                            std::to_string(selection.selectedCell));
    arguments.push_back("-p" + settings.textSize);
    if (settings.legend)
        arguments.push_back("-l");
    if (!settings.grid.empty())
        arguments.push_back("-g" + settings.grid);
    arguments.push_back(mapDir + name);
    return arguments;
}

std::string epsName(const std::string& name, const RegionSelection& selection) {
    // This must follow the same naming rule as epsPathOf, or the dialog would look for a file the
    // converter never wrote.
    return selection.selectedCell != 0 ? name + std::to_string(selection.selectedCell) : name;
}

} // namespace starloom
