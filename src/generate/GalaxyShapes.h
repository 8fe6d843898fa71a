// The galaxy shapes beyond the first three (a spiral, a ring, clusters and a
// picture's densities), and the grid that keeps generated stars apart.
// Points are centred on the galaxy's middle, as stamps store them.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace starloom {

struct GalaxyPoint {
    std::int32_t x, y;
};

// Where a spiral arm's spine lies at radius r (0..1 of the galaxy's radius):
// its angle in radians. The arms wind once between the inner radius and 1.
inline constexpr double kSpiralInnerRadius = 0.1;
double spiralSpine(std::int32_t arm, std::int32_t arms, double r);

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
    // Positions the shape holds, counted until `limit` is reached.
    std::int64_t room(std::int64_t limit) const;
    // Every position the shape holds.
    std::vector<GalaxyPoint> positions() const;
    // The area in ly^2 the shape draws its stars in.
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
    // Where insert() will read for the point, to be fetched ahead.
    std::array<const void*, 3> linesOf(std::int32_t x, std::int32_t y) const;
    // The memory that insert() reads at random.
    std::size_t tableBytes() const;

private:
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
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
