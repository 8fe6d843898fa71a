// What a paint of the map chart draws, as a plain list: grid lines with their
// labels, the stars with colour and label, the markers and the stamp preview.
// Painters replay it; the layout itself never draws.
#pragma once

#include "chart/LabelPlacement.h"
#include "chart/StarCells.h"
#include "chart/StarColors.h"
#include "chart/StartsOverlay.h"
#include "chart/Viewport.h"
#include "map/StarMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

class ChartTools;

// The checks of the View menu that the chart reads.
struct ChartOptions {
    bool names = false;
    bool ids = false;
    // Labels only where they cover no other label and no star; off: every
    // label right of its star.
    bool namesThatFit = true;
    bool temperatures = false;
    bool showGrid = true;
    std::int32_t gridSize = kAutoGrid;
    GridOrigin gridOrigin = GridOrigin::Origin;

    bool operator==(const ChartOptions&) const = default;
};

// A column line from (pos, 0) to (pos, H), or a row line from (0, pos) to
// (W, pos), with its label's top-left corner.
struct GridLine {
    bool vertical = true;
    std::int64_t pos = 0;
    std::int64_t label = 0;
    std::int64_t textX = 0;
    std::int64_t textY = 0;

    bool operator==(const GridLine&) const = default;
};

// 16 bytes: a layout of a million stars holds one per star.
struct StarMark {
    std::int32_t index = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    Rgb color;
    bool current : 1 = false;
    bool selected : 1 = false;
};

struct ChartPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// "screen": the editor's black chart; "paper": white background, black names
// and grid, star colours darkened where they would be too light on white.
enum class ChartStyle { Screen, Paper };

// The stars' labels in one run of bytes, so that a million of them cost a
// few bytes each beyond their text. Blanks at a label's end, which leave no
// ink and take no room, are left out.
class LabelList {
public:
    void clear() {
        text_.clear();
        ends_.clear();
        hidden_.clear();
    }
    bool empty() const { return ends_.empty(); }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t n) const {
        if (!hidden_.empty() && hidden_[n])
            return {};
        const std::size_t begin = n == 0 ? 0 : ends_[n - 1];
        return std::string_view(text_).substr(begin, ends_[n] - begin);
    }
    // The next label: `head` and `text` one after the other. Past 4 GiB of
    // label text (eighty million labels) the rest are left empty.
    void add(std::string_view head, std::string_view text) {
        const std::size_t begin = text_.size();
        if (begin + head.size() + text.size() <= UINT32_MAX) {
            text_.append(head);
            text_.append(text);
        }
        std::size_t end = text_.size();
        while (end > begin && text_[end - 1] == ' ')
            --end;
        text_.resize(end);
        ends_.push_back(static_cast<std::uint32_t>(end));
    }
    // Label n shows nothing from now on.
    void hide(std::size_t n) {
        if (hidden_.size() != ends_.size())
            hidden_.resize(ends_.size());
        hidden_[n] = true;
    }

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
    std::vector<bool> hidden_; // none until a label is hidden
};

struct ChartLayout {
    ChartStyle style = ChartStyle::Screen;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t radius = 0; // every star circle's box reaches radius + 1 px from its centre
    bool showGrid = false;
    std::vector<GridLine> grid;
    std::vector<StarMark> stars;
    // The stars' labels in the same order, Windows-1252 bytes, each drawn with
    // its top-left at (x + r + 1, y + r + 1); none at all when neither names
    // nor IDs are shown.
    LabelList labels;
    // With names that fit, each label's top-left corner, and the labels that
    // fit nowhere left empty; without, no corners: each at (x + r + 1, y + r + 1).
    std::vector<LabelPoint> labelAt;
    std::int32_t labelsShown = 0;
    std::int32_t labelsInView = 0;
    std::vector<ChartPoint> stampStars;
    Rgb stampColor = colors::white;
    // Drawn over everything when player starts are shown.
    StartsLayout starts;

    std::string_view label(std::size_t n) const {
        return labels.empty() ? std::string_view() : labels[n];
    }
    std::int64_t labelX(std::size_t n) const {
        return labelAt.empty() ? std::int64_t{stars[n].x} + radius + 1 : labelAt[n].x;
    }
    std::int64_t labelY(std::size_t n) const {
        return labelAt.empty() ? std::int64_t{stars[n].y} + radius + 1 : labelAt[n].y;
    }

    // The label placement's storage, for the next layout.
    struct LabelWork {
        LabelPlacement placement;
        std::vector<LabelStar> stars;
        std::vector<LabelPoint> others;
    } labelWork;
};

// Screen positions of the stars and the list of visible ones.
void layoutStars(StarMap& map, const Viewport& viewport, const ChartTools& tools);

// What the painter knows of the pixels stars set, so that a culled layout
// with every label drawn can leave out the stars that later ones cover
// wholly. The stars come from the last drawn back; none is left out unless
// every pixel it could set is set by stars offered before it.
class StarCover {
public:
    virtual ~StarCover() = default;
    // A new picture of this size in px, stars of this radius.
    virtual void begin(std::int32_t width, std::int32_t height, std::int32_t radius) = 0;
    // Whether every star with its centre in the px box from (left, top) to
    // (right, bottom), a label of at most `labelBytes` printable ASCII bytes
    // at (x + radius + 1, y + radius + 1), would set only pixels that are
    // set already.
    virtual bool hides(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom, std::int32_t labelBytes) = 0;
    // What was taken so far counts for the coarse tests of hides() too.
    virtual void settle() = 0;
    // A star with its label at (x + radius + 1, y + radius + 1): what it sets
    // counts as set from now on. False when all of it was set before: then
    // it need not be drawn.
    virtual bool take(std::int32_t x, std::int32_t y, bool selected, std::string_view label) = 0;
};

// What the culled layout keeps from paint to paint: the stars in cells and
// its working lists.
struct ChartCulling {
    StarCells cells;
    // With every label drawn, the stars it covers are left out; none: all
    // stars in view are listed.
    StarCover* cover = nullptr;
    std::int32_t inkedLabels = 0; // of the stars in view, when some were left out
    // The last stars are offered one by one in stretches of this many, until
    // most of a stretch is covered; the stars below `byCells` were then
    // tested cell by cell first, at the last layout.
    std::int32_t stretch = 4096;
    std::int32_t byCells = 0;
    // With names that fit, only the stars that show are listed, with the
    // labels placed for these options: a repaint without layout keeps them.
    bool fitted = false;
    ChartOptions fittedFor;
    std::vector<std::uint64_t> rest; // a bit per star, while they are covered
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> columns, rows; // the px of each ly in view
    std::vector<std::int32_t> topAt;         // per px, the last star on it
    std::vector<std::uint64_t> drawn, selected; // a bit per star
    std::vector<std::uint64_t> litPx, under;    // a bit per px; per star placed
};

// The grid lines in drawing order. With the "selection" origin and no current
// star the origin grid is drawn and `origin` becomes GridOrigin::Origin.
void drawGrid(std::vector<GridLine>& lines, const StarMap& map, const Viewport& viewport,
              std::int32_t step, GridOrigin& origin);

struct StampMouse {
    std::int32_t x = 0; // ly
    std::int32_t y = 0;
};

// MapPaint's list, with what the active chart tool draws over it (the stamp
// preview at `stampMouse`). Lays the stars out first unless `layout` is false (during a
// band drag the previous positions are reused). May switch `options` from the
// "selection" grid origin to "origin" (see drawGrid). Labels that fit are
// measured with `metrics`, the painter's font. Reuses `out`'s storage.
//
// With `culling` only the cells the view meets are read, and of stars on the
// same px without a label, mark or ring only the last one, which hides the
// others, is listed: the same picture. The map's visible stars are then made
// at their first use (`StarMap::visible`). Without, every star is laid out:
// the plain way.
void buildChartLayout(ChartLayout& out, StarMap& map, ChartOptions& options,
                      const Viewport& viewport, const ChartTools& tools, bool layout,
                      StampMouse stampMouse = {},
                      const LabelMetrics& metrics = LabelMetrics::standard(),
                      ChartCulling* culling = nullptr);

// The status bar: panel 0 from the mouse, panels 1 to 3 from every paint.
std::string mousePositionText(const Viewport& viewport, std::int32_t X, std::int32_t Y);
// The figures of panels 1 to 3, for a window that words them in its language.
struct StatusFigures {
    std::int32_t centerX, centerY, sizeX, sizeY, stars;
};
StatusFigures paintStatusFigures(const StarMap& map, const Viewport& viewport);
std::array<std::string, 3> paintStatusTexts(const StarMap& map, const Viewport& viewport);

} // namespace starloom
