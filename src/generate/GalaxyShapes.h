// The galaxy shapes beyond the first three (a spiral, a ring, clusters and a
// picture's densities), and the grid that keeps generated stars apart.
// Points are centred on the galaxy's middle, as stamps store them.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace starloom {

struct GalaxyPoint {
    std::int32_t x, y;
};

// A run of whole-ly positions in one column: y0 to y1, both inclusive.
struct ColumnSpan {
    std::int32_t y0, y1;
};

// The largest y from 0 to `most` that `holds` takes, or -1 for none, for a
// test that holds up to some y and not beyond; searched from `guess`.
template <class Holds>
std::int32_t lastHeld(std::int32_t guess, std::int32_t most, Holds holds) {
    std::int32_t y = std::clamp(guess, 0, most);
    while (y >= 0 && !holds(y))
        --y;
    while (y < most && holds(y + 1))
        ++y;
    return y;
}

// Where a spiral arm's spine lies at radius r (0..1 of the galaxy's radius):
// its angle in radians. The arms wind once between the inner radius and 1.
inline constexpr double kSpiralInnerRadius = 0.1;
double spiralSpine(std::int32_t arm, std::int32_t arms, double r);

// The area in ly^2 of the picture's cells that are not black, stretched
// over the galaxy.
double maskArea(const DensityGrid& mask, std::int32_t width, std::int32_t height);

class ExtraShape {
public:
    // Draws the shape's random layout (the clusters) from the program's
    // generator, so it follows the seed.
    ExtraShape(const GalaxyRequest& request);

    // One candidate; draws in a fixed order from the program's generator or
    // an Ahead of it.
    template <class Source> GalaxyPoint draw(Source& random) const;
    // Whether a star may stand on the point: inside the shape, outside the
    // ring's hole.
    bool holds(GalaxyPoint p) const;
    // Whether column() tells what holds() does: all shapes but the picture.
    bool hasColumns() const { return shape_ != GalaxyShape::Image; }
    // Appends the runs of column x that holds() takes, in any order, some
    // of them overlapping.
    void column(std::int32_t x, std::vector<ColumnSpan>& out) const;
    // Positions the shape holds, counted until `limit` is reached.
    std::int64_t room(std::int64_t limit) const;
    // Every position the shape holds.
    std::vector<GalaxyPoint> positions() const;
    // The area in ly^2 of the clusters' disks.
    double area() const;

private:
    struct Cluster {
        std::int32_t x, y, radius;
    };
    struct Cell {
        std::int32_t x0, x1, y0, y1; // half-open, centred
    };
    template <class Visit> void eachPosition(Visit visit) const;
    Cell cellAt(std::size_t index) const;

    GalaxyShape shape_;
    std::int32_t width_, height_, halfW_, halfH_;
    std::int32_t arms_;
    double hole_;
    std::vector<Cluster> clusters_;
    std::vector<std::int64_t> weights_; // cumulative: clusters' or cells' shares
    // The clusters reaching into each of kPatches x kPatches patches, row by
    // row from the bottom: patchStart_[i] to patchStart_[i + 1] in
    // patchClusters_.
    static constexpr std::int64_t kPatches = 32;
    std::vector<std::uint32_t> patchStart_, patchClusters_;
    // The clusters reaching into each column of patches, each once.
    std::vector<std::vector<std::uint32_t>> columnClusters_;
    const DensityGrid* mask_;
};

// A grid of cells of side D / sqrt 2, which each hold one star at most, so
// that a candidate is compared with the stars of the 21 cells around it.
class SpacingGrid {
public:
    // Map coordinates from 0 to `extent` on both axes.
    SpacingGrid(std::int32_t distance, std::int32_t extentX, std::int32_t extentY,
                std::int64_t expected);
    // Takes the point unless a star lies closer than the distance.
    bool insert(std::int32_t x, std::int32_t y);
    // Takes a point the caller found far enough from every star.
    void place(std::int32_t x, std::int32_t y);
    // Where insert() will read for the point, to be fetched ahead.
    std::array<const void*, 3> linesOf(std::int32_t x, std::int32_t y) const;
    // The memory that insert() reads at random.
    std::size_t tableBytes() const;
    // The cells: `side` ly wide, each holding one star at most.
    double side() const { return side_; }
    std::int32_t columns() const { return columns_; }
    std::int32_t rows() const { return rows_; }
    bool taken(std::int32_t row, std::int32_t column) const {
        return find(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)) != nullptr;
    }
    // Calls visit(x, y) for every star of the cells `from` to `to` cells
    // away from the cell on either axis, but for the corners of a ring of
    // two or more, which lie D or farther from every point of the cell.
    template <class Visit>
    void eachInRing(std::int32_t row, std::int32_t column, std::int32_t from, std::int32_t to,
                    Visit visit) const {
        for (std::int32_t dy = -to; dy <= to; ++dy) {
            const std::int32_t r = row + dy;
            if (r < 0 || r >= rows_)
                continue;
            for (std::int32_t dx = -to; dx <= to; ++dx) {
                const std::int32_t ring = std::max(std::abs(dx), std::abs(dy));
                const std::int32_t c = column + dx;
                if (ring < from || c < 0 || c >= columns_ ||
                    (ring >= 2 && std::abs(dx) == ring && std::abs(dy) == ring))
                    continue;
                const std::uint32_t* point =
                    dense_ ? &cells_[cellOf(static_cast<std::uint32_t>(r),
                                            static_cast<std::uint32_t>(c))]
                           : find(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
                if (point && *point != kEmpty)
                    visit(static_cast<std::int32_t>(*point >> 16),
                          static_cast<std::int32_t>(*point & 0xffff));
            }
        }
    }
    // What a cell without a star holds.
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    bool dense() const { return dense_; }
    // On a dense grid, for a cell two or more cells from its edges: the
    // points of the twenty cells that eachInRing(row, column, 1, 2) visits,
    // the eight of ring 1 first; x << 16 | y, or kNone.
    void readAround(std::int32_t row, std::int32_t column, std::uint32_t (&out)[20]) const {
        const auto line = [&](std::int32_t dy) {
            return &cells_[cellOf(static_cast<std::uint32_t>(row + dy),
                                  static_cast<std::uint32_t>(column))];
        };
        const std::uint32_t *below2 = line(-2), *below = line(-1), *at = line(0),
                            *above = line(1), *above2 = line(2);
        const std::uint32_t ring[20] = {below[-1], below[0],  below[1],  at[-1],    at[1],
                                        above[-1], above[0],  above[1],  below2[-1], below2[0],
                                        below2[1], above2[-1], above2[0], above2[1], below[-2],
                                        at[-2],    above[-2], below[2],  at[2],     above[2]};
        std::copy(std::begin(ring), std::end(ring), std::begin(out));
    }
    // Calls visit(x, y) for every star of the cells within `reach` ly of
    // the point on both axes (some of them farther than `reach`).
    template <class Visit>
    void eachNear(std::int32_t x, std::int32_t y, std::int32_t reach, Visit visit) const {
        const auto cells = static_cast<std::int32_t>(reach / side_) + 1;
        const auto cx = static_cast<std::int32_t>(x / side_);
        const auto cy = static_cast<std::int32_t>(y / side_);
        const std::int32_t c0 = std::max(cx - cells, 0), c1 = std::min(cx + cells, columns_ - 1);
        for (std::int32_t row = std::max(cy - cells, 0); row <= std::min(cy + cells, rows_ - 1);
             ++row) {
            if (dense_) { // the row's cells side by side
                const std::uint32_t* line = &cells_[cellOf(static_cast<std::uint32_t>(row), 0)];
                for (std::int32_t column = c0; column <= c1; ++column)
                    if (const std::uint32_t point = line[column]; point != kEmpty)
                        visit(static_cast<std::int32_t>(point >> 16),
                              static_cast<std::int32_t>(point & 0xffff));
                continue;
            }
            for (std::int32_t column = c0; column <= c1; ++column)
                if (const std::uint32_t* point = find(static_cast<std::uint32_t>(row),
                                                      static_cast<std::uint32_t>(column)))
                    visit(static_cast<std::int32_t>(*point >> 16),
                          static_cast<std::int32_t>(*point & 0xffff));
        }
    }

private:
    static constexpr std::uint32_t kEmpty = kNone;
    // The sparse table keeps blocks of 4 x 4 cells together, in one cache
    // line, so that the cells around a candidate take a few lines rather
    // than one each. Where it fits, a mask per block tells which of
    // its cells hold a star: most cells around a candidate are empty, and
    // those need no look-up at all.
    static constexpr std::size_t kBlockSlots = 16;
    static constexpr std::int64_t kMaxMaskedBlocks = std::int64_t{1} << 24;

    // Starts the sparse table's blocks on cache lines.
    void alignBlocks();
    std::size_t home(std::uint32_t row, std::uint32_t column) const;
    const std::uint32_t* find(std::uint32_t row, std::uint32_t column) const;
    void put(std::uint32_t row, std::uint32_t column, std::uint32_t point);
    // The row and column of a stored point's cell.
    std::pair<std::uint32_t, std::uint32_t> cellOfPoint(std::uint32_t point) const;
    // Where the mask of the cell's block is.
    std::size_t maskOf(std::uint32_t row, std::uint32_t column) const;
    static std::uint16_t bitOf(std::uint32_t row, std::uint32_t column);
    std::uint32_t cellOf(std::uint32_t row, std::uint32_t column) const {
        return row * static_cast<std::uint32_t>(columns_) + column;
    }

    std::int64_t distance2_;
    double side_;
    std::int32_t columns_, rows_;
    bool dense_;
    // Dense: the point (x << 16 | y) of every cell. Sparse: the points, in
    // an open-addressing table by their cells; a point tells its cell.
    std::vector<std::uint32_t> cells_;
    std::size_t used_ = 0;
    std::size_t lineShift_ = 0;
    // Sparse: bit (row % 4) * 4 + column % 4 of a block's mask for each
    // taken cell; none when the grid is too big for them.
    std::vector<std::uint16_t> masks_;
    std::size_t blockColumns_ = 0;
};

} // namespace starloom
