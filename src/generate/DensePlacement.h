// Beyond what random draws reach before they run dry: the gaps they left,
// filled at random until no star fits anywhere, and a lattice for the stars
// that still do not fit.
#pragma once

#include "generate/GalaxyShapes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace starloom {


// A shape's runs of positions column by column, found once: the gap filler
// asks whether the shape holds a point millions of times, and the shapes'
// own tests take a sine, a square root or a search of the clusters each.
class ShapeColumns {
public:
    // `column(x, out)` appends the runs of column x, in any order, some of
    // them overlapping; columns from x0 to x1 are kept, none beyond.
    template <class Column>
    ShapeColumns(std::int32_t x0, std::int32_t x1, Column column) : x0_(x0), x1_(x1) {
        starts_.reserve(static_cast<std::size_t>(x1 - x0) + 2);
        std::vector<ColumnSpan> runs;
        for (std::int32_t x = x0; x <= x1; ++x) {
            starts_.push_back(static_cast<std::uint32_t>(spans_.size()));
            runs.clear();
            column(x, runs);
            merge(runs);
        }
        starts_.push_back(static_cast<std::uint32_t>(spans_.size()));
    }
    bool holds(GalaxyPoint p) const {
        if (p.x < x0_ || p.x > x1_)
            return false;
        const auto at = static_cast<std::size_t>(p.x - x0_);
        for (std::uint32_t k = starts_[at]; k < starts_[at + 1]; ++k)
            if (p.y >= spans_[k].y0 && p.y <= spans_[k].y1)
                return true;
        return false;
    }
    // The runs of column x, from x0 to x1, in the order of y.
    std::span<const ColumnSpan> column(std::int32_t x) const {
        const auto at = static_cast<std::size_t>(x - x0_);
        return {spans_.data() + starts_[at], spans_.data() + starts_[at + 1]};
    }
    // Calls visit(x, span) for every run of every column.
    template <class Visit> void eachSpan(Visit visit) const {
        for (std::int32_t x = x0_; x <= x1_; ++x) {
            const auto at = static_cast<std::size_t>(x - x0_);
            for (std::uint32_t k = starts_[at]; k < starts_[at + 1]; ++k)
                visit(x, spans_[k]);
        }
    }

private:
    void merge(std::vector<ColumnSpan>& runs);

    std::int32_t x0_, x1_;
    std::vector<std::uint32_t> starts_; // column x's runs from starts_[x - x0]
    std::vector<ColumnSpan> spans_;
};

// A random order of 0 .. n - 1 without a list of them, for the gap filler
// on grids too big to list: a Feistel permutation of the numbers below the
// next power of four, of which those from n on are to be skipped.
class SpreadOrder {
public:
    SpreadOrder(std::uint64_t n, std::uint64_t seed);
    // How many numbers at() permutes: n or more.
    std::uint64_t size() const { return std::uint64_t{1} << (2 * half_); }
    // The i-th number of the order, for i below size().
    std::uint64_t at(std::uint64_t i) const;

private:
    int half_ = 0;
    std::array<std::uint64_t, 4> keys_{};
};

// Where the galaxy may hold a star, in its centred coordinates: the table of
// its columns, or for a shape without one its own test.
class ShapeHolds {
public:
    explicit ShapeHolds(std::shared_ptr<const ShapeColumns> columns)
        : columns_(std::move(columns)) {}
    explicit ShapeHolds(std::function<bool(GalaxyPoint)> test) : test_(std::move(test)) {}
    bool operator()(GalaxyPoint p) const { return columns_ ? columns_->holds(p) : test_(p); }
    const ShapeColumns* columns() const { return columns_.get(); }

private:
    std::shared_ptr<const ShapeColumns> columns_;
    std::function<bool(GalaxyPoint)> test_;
};

struct DenseArea {
    std::int32_t x0, y0, x1, y1;   // the shape's bounds, centred, inclusive
    std::int32_t offsetX, offsetY; // from centred to the grid's coordinates
    std::int32_t distance;
};

// Called now and then with the stars placed so far.
using PlacementProgress = std::function<void(std::size_t placed)>;

// Throws random points into the parts of the area that no placed star's
// disk of radius D covers, in finer and finer squares, until `count` stars
// are placed or none fits anywhere. Each goes into the grid and `placed`.
void fillGaps(SpacingGrid& grid, const DenseArea& area, const ShapeHolds& holds,
              std::vector<GalaxyPoint>& placed, std::size_t count,
              const PlacementProgress& progress = {});

// How many sites of the spaced lattice the shape holds, counted until `limit`.
std::int64_t countLatticeSites(const DenseArea& area, const ShapeHolds& holds, std::int64_t limit);

// Sets the stars left of an upright line on the lattice instead, the line as
// far to the left as still gives `count` stars: the random stars right of it
// stay, the lattice sites left of it that none of them comes too near take
// the place of the rest. `placed` then holds `count` stars, the random ones
// first; returns how many are on the lattice. The grid holds the random
// stars and is left as it was. False when even the whole lattice is too few.
bool settleOnLattice(const SpacingGrid& grid, const DenseArea& area, const ShapeHolds& holds,
                     std::vector<GalaxyPoint>& placed, std::size_t count, std::size_t& onLattice);

} // namespace starloom
