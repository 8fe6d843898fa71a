/*
 * Draws random points for a galaxy's shape, answers which whole-ly positions the shape holds, and
 * keeps accepted points a minimum distance apart. The ExtraShape constructor prepares cumulative
 * weights, which draw() searches, and for clusters the patch lists that holds() and column() read.
 * holds(), column() and eachPosition() describe the same edges by different routes, so a change to
 * one has to be carried to the others. SpacingGrid knows nothing of shapes and counts its
 * coordinates from 0, not from the centre. Its insert() checks the neighbouring cells through
 * find() and stores through place() and put(), either in a plain array or in a hash table, as the
 * constructor decides.
 */
#include "generate/GalaxyShapes.h"

#include "util/HugePages.h"
#include "util/Random.h"
#include "util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace starloom {

namespace {

// A power of two, so that dividing by it in unit() is exact in a double, and the largest one that
// fits a signed 32-bit integer.
constexpr std::int32_t kFine = 1 << 30;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A uniform real in 0 .. 1, fine enough for the plane's every ly.
template <class Source> double unit(Source& random) {
    return random.next(kFine) / static_cast<double>(kFine);
}

template <class Source> double angle(Source& random) {
    return unit(random) * kTwoPi;
}

// The value must fit 32 bits, as the cast is undefined beyond that. Callers pass a sine or cosine
// times a half size or a cluster's radius.
std::int32_t roundToInt(double value) {
    return static_cast<std::int32_t>(roundHalfEven(value));
}

// Shares of the spiral's stars: the core, the even halo, the arms.
constexpr std::int32_t kCoreShare = 20;
// Out of 100 together with the core's share: draws 0 to 19 make the core, 20 to 29 the halo, and
// the remaining 70 go to the arms.
constexpr std::int32_t kHaloShare = 10;
constexpr double kCoreRadius = 0.22;

// Inside the ellipse of half-axes a, b, with half a ly for rounding.
bool inEllipse(double x, double y, double a, double b) {
    // The added half also keeps the division defined when a half-axis is 0: only offset 0 then
    // passes, as an offset of 1 gives 1 / 0.5 = 2.
    const double u = x / (a + 0.5);
    const double v = y / (b + 0.5);
    return u * u + v * v <= 1.0;
}

} // namespace

// The angle grows with the logarithm of r, so equal ratios of radius turn the arm equally: turn is
// 0 at r = 0.1, one half at about 0.316 and 1 at r = 1. A smaller r is raised to the inner radius,
// which keeps the turn from going negative. The arms start evenly spread: arm 1 of 4 begins at a
// quarter of a circle.
double spiralSpine(std::int32_t arm, std::int32_t arms, double r) {
    const double turn = std::log(std::max(r, kSpiralInnerRadius) / kSpiralInnerRadius) /
                        std::log(1.0 / kSpiralInnerRadius);
    return kTwoPi * (static_cast<double>(arm) / arms + turn);
}

// Only the address of the request's mask is kept, so the mask must outlive the shape. The halves
// are whole numbers: a width of 101 gives halfW_ 50, and centred x then runs from -50 to 51. The
// hole comes in percent, so 40 becomes 0.4 of the radius.
ExtraShape::ExtraShape(const GalaxyRequest& request)
    : shape_(request.shape), width_(request.width), height_(request.height),
      halfW_(request.width / 2), halfH_(request.height / 2), arms_(request.arms),
      hole_(request.hole / 100.0), mask_(&request.mask) {
    if (shape_ == GalaxyShape::Clusters) {
        // Round clusters inside the size, from 1/25 to 1/8 of its shorter
        // side across; bigger ones take more stars, smaller ones are denser.
        const std::int32_t side = std::min(width_, height_);
        // For a shorter side of 1000 the radius is drawn from 40 to 125. The lower bound of 1 and
        // the outer max keep the range valid for tiny galaxies, where side / 25 is 0.
        const std::int32_t least = std::max(1, side / 25);
        const std::int32_t most = std::max(least, std::min(side / 8, std::min(halfW_, halfH_)));
        std::int64_t total = 0;
        for (std::int32_t k = 0; k < request.clusters; ++k) {
            Cluster c;
            c.radius = least + Random(most - least + 1);
            // The centre stays a radius away from both edges, so that the disk fits. The max keeps
            // the argument positive when the cluster's diameter takes up the whole width.
            c.x = -halfW_ + c.radius + Random(std::max(1, width_ - 2 * c.radius));
            c.y = -halfH_ + c.radius + Random(std::max(1, height_ - 2 * c.radius));
            clusters_.push_back(c);
            // A cluster's share of the stars follows its radius, not its area: twice the radius
            // draws twice the stars over four times the area. Radii 40, 60 and 50 are stored as
            // 40, 100 and 150.
            weights_.push_back(total += c.radius);
        }
        // Which clusters reach into each patch of the galaxy, so that a
        // point is tested against those only.
        std::vector<std::vector<std::uint32_t>> patches(kPatches * kPatches);
        // Coordinates run from 0 to size inclusive, hence size + 1: with size 1000, v = 1000 gives
        // 32000 / 1001 = 31, the last patch. The clamp catches a reach that passes the galaxy's
        // edge. holds() and column() repeat this formula and must stay in step with it.
        const auto patchOf = [](std::int64_t v, std::int64_t size) {
            return std::clamp<std::int64_t>(v * kPatches / (size + 1), 0, kPatches - 1);
        };
        for (std::uint32_t k = 0; k < clusters_.size(); ++k) {
            const Cluster& c = clusters_[k];
            const std::int64_t reach = c.radius + 1;
            // Goes over the patches under the cluster's bounding square, so a patch near a corner
            // may list a cluster that does not touch it. That costs a needless test but never a
            // wrong answer, as holds() measures the distance itself.
            for (std::int64_t row = patchOf(c.y + halfH_ - reach, height_);
                 row <= patchOf(c.y + halfH_ + reach, height_); ++row)
                for (std::int64_t column = patchOf(c.x + halfW_ - reach, width_);
                     column <= patchOf(c.x + halfW_ + reach, width_); ++column)
                    patches[static_cast<std::size_t>(row * kPatches + column)].push_back(k);
        }
        columnClusters_.resize(kPatches);
        // Patches are stored row by row, so i % kPatches is the patch's column. A cluster that
        // spans three rows of patches lands in the same list three times.
        for (std::size_t i = 0; i < patches.size(); ++i) {
            auto& column = columnClusters_[i % kPatches];
            column.insert(column.end(), patches[i].begin(), patches[i].end());
        }
        for (auto& column : columnClusters_) {
            // unique() drops only neighbouring duplicates, so the sort has to come first. Without
            // this step column() would report the same run several times.
            std::sort(column.begin(), column.end());
            column.erase(std::unique(column.begin(), column.end()), column.end());
        }
        // Start offsets with one entry more than there are patches, so that patch + 1 is valid for
        // the last patch too. Patches holding 2, 0 and 1 clusters give 0, 2, 2, 3.
        patchStart_.push_back(0);
        for (const auto& patch : patches) {
            patchClusters_.insert(patchClusters_.end(), patch.begin(), patch.end());
            patchStart_.push_back(static_cast<std::uint32_t>(patchClusters_.size()));
        }
    } else if (shape_ == GalaxyShape::Image) {
        std::int64_t total = 0;
        // A black cell repeats the sum before it, so the search in draw() never lands on it:
        // values 0, 5, 0, 3 become 0, 5, 5, 8, where picks 0 to 4 find cell 1 and picks 5 to 7
        // find cell 3.
        for (const std::uint8_t v : mask_->values)
            weights_.push_back(total += v);
    }
}

ExtraShape::Cell ExtraShape::cellAt(std::size_t index) const {
    const auto column = static_cast<std::int64_t>(index % static_cast<std::size_t>(mask_->columns));
    // Rows run from the picture's top, y from the chart's bottom.
    const auto row = static_cast<std::int64_t>(mask_->rows - 1) -
                     static_cast<std::int64_t>(index / static_cast<std::size_t>(mask_->columns));
    // Each cell ends where the next begins, so rounding leaves neither gaps nor overlaps: three
    // columns over a width of 100 cover 0 to 33, 33 to 66 and 66 to 100, ends excluded. holds()
    // inverts this same division.
    const auto x0 = column * width_ / mask_->columns;
    const auto x1 = (column + 1) * width_ / mask_->columns;
    const auto y0 = row * height_ / mask_->rows;
    const auto y1 = (row + 1) * height_ / mask_->rows;
    return {static_cast<std::int32_t>(x0) - halfW_, static_cast<std::int32_t>(x1) - halfW_,
            static_cast<std::int32_t>(y0) - halfH_, static_cast<std::int32_t>(y1) - halfH_};
}

// The number and order of the random draws decide which galaxy a seed gives, so reordering
// statements here changes the results. The point is not checked against holds().
template <class Source> GalaxyPoint ExtraShape::draw(Source& random) const {
    switch (shape_) {
    case GalaxyShape::Spiral: {
        const std::int32_t kind = random.next(100);
        double r = 0;
        double theta = 0;
        if (kind < kCoreShare) {
            // Without a square root the radius itself is uniform, and each ring of equal width
            // gets as many stars although the inner ones are smaller.
            r = kCoreRadius * unit(random); // denser towards the middle
            theta = angle(random);
        } else if (kind < kCoreShare + kHaloShare) {
            // The square root spreads points evenly over the area: a draw of 0.25 gives r = 0.5,
            // the radius that encloses a quarter of the disk.
            r = std::sqrt(unit(random));
            theta = angle(random);
        } else {
            const std::int32_t arm = random.next(arms_);
            r = kSpiralInnerRadius + (1.0 - kSpiralInnerRadius) * std::sqrt(unit(random));
            // A bell around the spine, at most 0.45 of the way to the next arm.
            const double bell =
                (unit(random) + unit(random) + unit(random) + unit(random)) / 4.0 - 0.5;
            // The mean of four draws less 0.5 lies within half a unit of 0 and gathers near it.
            // With 4 arms, 90 degrees apart, a star strays at most 40.5 degrees from its spine.
            theta = spiralSpine(arm, arms_, r) + bell * 0.9 * kTwoPi / arms_;
        }
        return {roundToInt(std::cos(theta) * r * halfW_), roundToInt(std::sin(theta) * r * halfH_)};
    }
    case GalaxyShape::Ring: {
        // The square of r is uniform between the squared hole and 1, which is even by area. With a
        // hole of 0.5, a draw of 0 gives 0.5 and a draw of 0.5 gives about 0.79.
        const double r = std::sqrt(hole_ * hole_ + (1.0 - hole_ * hole_) * unit(random));
        const double theta = angle(random);
        return {roundToInt(std::cos(theta) * r * halfW_), roundToInt(std::sin(theta) * r * halfH_)};
    }
    case GalaxyShape::Clusters: {
        // Needs at least one cluster, as back() on an empty list is undefined.
        const std::int64_t pick = random.next(static_cast<std::int32_t>(weights_.back()));
        // Finds the first sum greater than the pick: with sums 40, 100 and 150, a pick of 39 takes
        // cluster 0 and a pick of 40 takes cluster 1.
        const auto at = std::upper_bound(weights_.begin(), weights_.end(), pick) - weights_.begin();
        const Cluster& c = clusters_[static_cast<std::size_t>(at)];
        const double r = c.radius * std::sqrt(unit(random));
        const double theta = angle(random);
        return {c.x + roundToInt(std::cos(theta) * r), c.y + roundToInt(std::sin(theta) * r)};
    }
    case GalaxyShape::Image: {
        const std::int64_t pick = random.next(static_cast<std::int32_t>(weights_.back()));
        const auto at = std::upper_bound(weights_.begin(), weights_.end(), pick) - weights_.begin();
        const Cell cell = cellAt(static_cast<std::size_t>(at));
        // Even within the cell, so a cell's brightness sets its share of the stars but not where
        // in the cell they stand. x is drawn before y.
        const std::int32_t x = cell.x0 + random.next(cell.x1 - cell.x0);
        return {x, cell.y0 + random.next(cell.y1 - cell.y0)};
    }
    default:
        break;
    }
    return {0, 0};
}

// The template's body is in this source file, so other files can link only against the sources
// instantiated here. A new kind of source needs its own line.
template GalaxyPoint ExtraShape::draw(RandomSource&) const;
template GalaxyPoint ExtraShape::draw(RandomSource::Ahead&) const;

bool ExtraShape::holds(GalaxyPoint p) const {
    switch (shape_) {
    case GalaxyShape::Spiral:
        return inEllipse(p.x, p.y, halfW_, halfH_);
    case GalaxyShape::Ring: {
        if (!inEllipse(p.x, p.y, halfW_, halfH_))
            return false;
        // Strictly inside the hole's ellipse is the hole.
        const double a = hole_ * halfW_;
        const double b = hole_ * halfH_;
        // Without a hole the whole ellipse is held, and returning here also avoids dividing by 0
        // below.
        if (a <= 0 || b <= 0)
            return true;
        // The hole's rim belongs to the ring: with a = 10, the point (10, 0) is held and (9, 0),
        // at 0.81, is not.
        return (p.x / a) * (p.x / a) + (p.y / b) * (p.y / b) >= 1.0;
    }
    case GalaxyShape::Clusters: {
        const std::int64_t x = p.x + halfW_;
        const std::int64_t y = p.y + halfH_;
        if (x < 0 || y < 0 || x > width_ || y > height_)
            return false;
        // Picks the one patch the point lies in. Every cluster that can hold the point is listed
        // there, since the constructor entered each cluster in all the patches it reaches.
        const auto patch = static_cast<std::size_t>(
            std::min<std::int64_t>(y * kPatches / (height_ + 1), kPatches - 1) * kPatches +
            std::min<std::int64_t>(x * kPatches / (width_ + 1), kPatches - 1));
        for (std::uint32_t k = patchStart_[patch]; k < patchStart_[patch + 1]; ++k) {
            const Cluster& c = clusters_[patchClusters_[k]];
            const double dx = p.x - c.x;
            const double dy = p.y - c.y;
            const double reach = c.radius + 0.5;
            if (dx * dx + dy * dy <= reach * reach)
                return true;
        }
        return false;
    }
    case GalaxyShape::Image: {
        const std::int64_t x = p.x + halfW_;
        const std::int64_t y = p.y + halfH_;
        // Unlike the clusters' test, the far edges are excluded, because the picture's cells are
        // half-open and the last one ends at the width.
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        // The cell whose half-open span holds x: the last that starts at or before it.
        const std::int64_t column = ((x + 1) * mask_->columns + width_ - 1) / width_ - 1;
        // The same rounded-up division for rows, counted from the bottom. For a size of 100 in 3
        // parts, 33 gives (34 * 3 + 99) / 100 - 1 = 1, the cell starting at 33, while 32 gives 0.
        const std::int64_t rowUp = ((y + 1) * mask_->rows + height_ - 1) / height_ - 1;
        // The picture is stored from its top row, so the row counted from the bottom is turned
        // round, as in cellAt().
        const std::int64_t row = mask_->rows - 1 - rowUp;
        return mask_->values[static_cast<std::size_t>(row * mask_->columns + column)] > 0;
    }
    default:
        break;
    }
    return true;
}

void ExtraShape::column(std::int32_t x, std::vector<ColumnSpan>& out) const {
    switch (shape_) {
    case GalaxyShape::Spiral:
    case GalaxyShape::Ring: {
        // |y| up to where the outer ellipse ends; the ring without the
        // hole's ellipse, which takes |y| below some bound.
        const double u = x / (halfW_ + 0.5);
        const double guess = (halfH_ + 0.5) * std::sqrt(std::max(0.0, 1.0 - u * u));
        // The square root only supplies a starting guess. lastHeld() then steps to the exact end
        // with the test holds() uses, so rounding cannot make the two disagree. The result is -1
        // when the column misses the ellipse.
        const std::int32_t outer =
            lastHeld(static_cast<std::int32_t>(guess), halfH_ + 1,
                     [&](std::int32_t y) { return inEllipse(x, y, halfW_, halfH_); });
        if (outer < 0)
            return;
        const double a = hole_ * halfW_;
        const double b = hole_ * halfH_;
        if (shape_ == GalaxyShape::Spiral || a <= 0 || b <= 0) {
            out.push_back({-outer, outer});
            return;
        }
        // The exact opposite of the comparison in holds(), so a position on the rim is never
        // counted as hole.
        const auto inHole = [&](std::int32_t y) {
            return (x / a) * (x / a) + (y / b) * (y / b) < 1.0;
        };
        const double w = x / a;
        const std::int32_t hole =
            lastHeld(static_cast<std::int32_t>(b * std::sqrt(std::max(0.0, 1.0 - w * w))),
                     outer, inHole);
        // hole is -1 when the column passes beside the hole, which leaves one run. With outer 50
        // and hole 20 the runs are -50 to -21 and 21 to 50. When hole equals outer, nothing in the
        // column is held.
        if (hole < 0)
            out.push_back({-outer, outer});
        else if (hole < outer) {
            out.push_back({-outer, -hole - 1});
            out.push_back({hole + 1, outer});
        }
        return;
    }
    case GalaxyShape::Clusters: {
        if (x < -halfW_ || x > width_ - halfW_)
            return;
        // dx^2 + dy^2 <= (r + 1/2)^2 for whole numbers: dy^2 <= r^2 + r - dx^2.
        const std::int64_t patchColumn =
            std::min<std::int64_t>(std::int64_t{x + halfW_} * kPatches / (width_ + 1), kPatches - 1);
        // Clusters may overlap, and so may the runs added here. Callers that count positions have
        // to merge them.
        for (const std::uint32_t k : columnClusters_[static_cast<std::size_t>(patchColumn)]) {
            const Cluster& c = clusters_[k];
            const std::int64_t dx = x - c.x;
            // The quarter left over from (r + 1/2)^2 cannot matter between whole numbers. With
            // radius 2 and dx 1, rest is 4 + 2 - 1 = 5, so dy reaches 2.
            const std::int64_t rest = std::int64_t{c.radius} * c.radius + c.radius - dx * dx;
            if (rest < 0)
                continue;
            // The floating-point root may be off by one after truncation, so the two loops settle
            // dy on the largest whole number whose square is at most rest.
            auto dy = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rest)));
            while (dy * dy > rest)
                --dy;
            while ((dy + 1) * (dy + 1) <= rest)
                ++dy;
            const std::int64_t y0 = std::max<std::int64_t>(c.y - dy, -halfH_);
            const std::int64_t y1 = std::min<std::int64_t>(c.y + dy, height_ - halfH_);
            if (y0 <= y1)
                out.push_back({static_cast<std::int32_t>(y0), static_cast<std::int32_t>(y1)});
        }
        return;
    }
    default:
        break;
    }
}

// Visits each held position once, until visit returns false. The picture's cells do not overlap,
// clusters skip what an earlier disk holds, and the other shapes test every position of the
// bounding box.
template <class Visit> void ExtraShape::eachPosition(Visit visit) const {
    if (shape_ == GalaxyShape::Image) {
        for (std::size_t i = 0; i < mask_->values.size(); ++i) {
            if (mask_->values[i] == 0)
                continue;
            const Cell c = cellAt(i);
            for (std::int32_t x = c.x0; x < c.x1; ++x)
                for (std::int32_t y = c.y0; y < c.y1; ++y)
                    if (!visit(GalaxyPoint{x, y}))
                        return;
        }
        return;
    }
    if (shape_ == GalaxyShape::Clusters) {
        // Each cluster's disk, without what an earlier one holds.
        const auto inDisk = [](const Cluster& c, std::int32_t x, std::int32_t y) {
            const double dx = x - c.x;
            const double dy = y - c.y;
            const double reach = c.radius + 0.5;
            return dx * dx + dy * dy <= reach * reach;
        };
        for (std::size_t k = 0; k < clusters_.size(); ++k) {
            const Cluster& c = clusters_[k];
            for (std::int32_t x = c.x - c.radius; x <= c.x + c.radius; ++x)
                for (std::int32_t y = c.y - c.radius; y <= c.y + c.radius; ++y) {
                    if (!inDisk(c, x, y))
                        continue;
                    bool earlier = false;
                    // Compares with all the earlier clusters, so the cost of a position grows with
                    // the cluster's place in the list.
                    for (std::size_t j = 0; j < k && !earlier; ++j)
                        earlier = inDisk(clusters_[j], x, y);
                    if (!earlier && !visit(GalaxyPoint{x, y}))
                        return;
                }
        }
        return;
    }
    for (std::int32_t x = -halfW_; x <= width_ - halfW_; ++x)
        for (std::int32_t y = -halfH_; y <= height_ - halfH_; ++y)
            if (holds({x, y}) && !visit(GalaxyPoint{x, y}))
                return;
}

std::int64_t ExtraShape::room(std::int64_t limit) const {
    std::int64_t count = 0;
    // The limit is tested after counting, so it should be at least 1: with a limit of 3 the third
    // position ends the walk and 3 is returned. A result below the limit is the exact number of
    // positions.
    eachPosition([&](GalaxyPoint) { return ++count < limit; });
    return count;
}

double maskArea(const DensityGrid& mask, std::int32_t width, std::int32_t height) {
    if (mask.columns < 1 || mask.rows < 1)
        return 0;
    // Cells span from column * W / columns to the next one's start.
    const auto span = [](std::int64_t i, std::int64_t size, std::int64_t cells) {
        return static_cast<double>((i + 1) * size / cells - i * size / cells);
    };
    double total = 0;
    for (std::size_t i = 0; i < mask.values.size(); ++i)
        if (mask.values[i] > 0)
            total += span(static_cast<std::int64_t>(i % static_cast<std::size_t>(mask.columns)),
                          width, mask.columns) *
                     span(static_cast<std::int64_t>(i / static_cast<std::size_t>(mask.columns)),
                          height, mask.rows);
    return total;
}

// Sums over columns one ly wide the length that at least one disk covers, so overlaps count once.
// Shapes without clusters give 0.
double ExtraShape::area() const {
    // Column by column, the clusters' chords merged.
    double total = 0;
    std::vector<std::pair<double, double>> chords;
    for (std::int32_t x = -halfW_; x < width_ - halfW_; ++x) {
        chords.clear();
        for (const Cluster& c : clusters_) {
            const double dx = x - c.x;
            const double reach = c.radius * c.radius - dx * dx;
            if (reach > 0)
                chords.emplace_back(c.y - std::sqrt(reach), c.y + std::sqrt(reach));
        }
        std::sort(chords.begin(), chords.end());
        // Lower than any chord, so that the first one counts in full.
        double end = -1e18;
        for (const auto& [from, to] : chords) {
            // end is the highest point covered so far, which works because the chords are sorted
            // by their start. Chords 0 to 10 and 5 to 12 add 10 and then 2; a chord inside the
            // covered part adds 0.
            total += std::max(0.0, to - std::max(from, end));
            end = std::max(end, to);
        }
    }
    return total;
}

std::vector<GalaxyPoint> ExtraShape::positions() const {
    std::vector<GalaxyPoint> out;
    eachPosition([&](GalaxyPoint p) {
        out.push_back(p);
        return true;
    });
    return out;
}

// A cell's diagonal equals the distance, so two points in one half-open cell are always too close,
// and one slot a cell is enough. The distance must be above 0, as side_ is a divisor. The extra
// column and row take in a coordinate equal to the extent: distance 10 over 1000 ly gives 1000 /
// 7.07, so 141 + 1 columns.
SpacingGrid::SpacingGrid(std::int32_t distance, std::int32_t extentX, std::int32_t extentY,
                         std::int64_t expected)
    : distance2_(static_cast<std::int64_t>(distance) * distance),
      side_(distance / std::numbers::sqrt2),
      columns_(static_cast<std::int32_t>(extentX / side_) + 1),
      rows_(static_cast<std::int32_t>(extentY / side_) + 1) {
    const std::int64_t cells = static_cast<std::int64_t>(columns_) * rows_;
    // Up to about 4 million cells, 16 MiB of points, each cell gets its own slot; larger grids
    // store only the taken cells.
    dense_ = cells <= (std::int64_t{1} << 22);
    if (dense_) {
        assignHuge(cells_, static_cast<std::size_t>(cells), kEmpty);
        return;
    }
    // The size stays a power of two because the slot index wraps with & (size - 1). It starts at
    // twice the expected stars or more: 100 expected stars give 256 slots. A low estimate is
    // harmless, as put() grows the table.
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(std::clamp<std::int64_t>(expected, 0, 1 << 24)))
        size *= 2;
    assignHuge(cells_, size, kEmpty);
    alignBlocks();
    blockColumns_ = static_cast<std::size_t>(columns_ + 3) / 4;
    const auto blocks = static_cast<std::int64_t>(blockColumns_) * ((rows_ + 3) / 4);
    // Above this limit masks_ stays empty, which find(), put() and linesOf() take as the sign to
    // do without it.
    if (blocks <= kMaxMaskedBlocks)
        assignHuge(masks_, static_cast<std::size_t>(blocks), std::uint16_t{0});
}

std::size_t SpacingGrid::maskOf(std::uint32_t row, std::uint32_t column) const {
    return (row >> 2) * blockColumns_ + (column >> 2);
}

// Row 5, column 6 is row 1, column 2 within its block: bit 1 * 4 + 2 = 6.
std::uint16_t SpacingGrid::bitOf(std::uint32_t row, std::uint32_t column) {
    return static_cast<std::uint16_t>(1u << ((row & 3) * 4 + (column & 3)));
}

void SpacingGrid::alignBlocks() {
    const auto address = reinterpret_cast<std::uintptr_t>(cells_.data());
    // Counts the slots from the table's start to the next 64-byte boundary: an address 16 bytes
    // past one gives 48 / 4 = 12. It depends on the allocation, so it has to be worked out again
    // whenever cells_ is reallocated.
    lineShift_ = ((64 - (address & 63)) & 63) / sizeof(std::uint32_t);
}

// Only the block's row and column are hashed, and the cell's place within the block is added
// afterwards, so its 16 cells have neighbouring home slots. The upper half of the product is used
// because its bits are mixed best. The final mask wraps the index into the table.
std::size_t SpacingGrid::home(std::uint32_t row, std::uint32_t column) const {
    const std::uint64_t block =
        (std::uint64_t{row >> 2} * 0x9E3779B97F4A7C15ull) ^ std::uint64_t{column >> 2};
    const auto line = static_cast<std::size_t>((block * 0xBF58476D1CE4E5B9ull) >> 32);
    return (line * kBlockSlots + (row & 3) * 4 + (column & 3) + lineShift_) & (cells_.size() - 1);
}

std::pair<std::uint32_t, std::uint32_t> SpacingGrid::cellOfPoint(std::uint32_t point) const {
    // As insert() places it.
    const auto x = static_cast<std::int32_t>(point >> 16);
    const auto y = static_cast<std::int32_t>(point & 0xffff);
    return {static_cast<std::uint32_t>(static_cast<std::int32_t>(y / side_)),
            static_cast<std::uint32_t>(static_cast<std::int32_t>(x / side_))};
}

// Returns null for a cell without a star. The pointer leads into cells_ and does not survive a
// put() that grows the table.
const std::uint32_t* SpacingGrid::find(std::uint32_t row, std::uint32_t column) const {
    if (dense_) {
        const std::uint32_t cell = cellOf(row, column);
        return cells_[cell] == kEmpty ? nullptr : &cells_[cell];
    }
    if (!masks_.empty() && !(masks_[maskOf(row, column)] & bitOf(row, column)))
        return nullptr;
    // Walks on from the home slot until it meets the cell's point or an empty slot. put() keeps
    // the table at most half full, so an empty slot exists and the loop ends. Points are not
    // removed singly, so an empty slot proves the cell is free.
    for (std::size_t i = home(row, column);; i = (i + 1) & (cells_.size() - 1)) {
        if (cells_[i] == kEmpty)
            return nullptr;
        if (cellOfPoint(cells_[i]) == std::pair(row, column))
            return &cells_[i];
    }
}

// The cell must be free: a dense grid would overwrite its point, and the table would hold two
// points for one cell, of which find() returns only one.
void SpacingGrid::put(std::uint32_t row, std::uint32_t column, std::uint32_t point) {
    if (dense_) {
        cells_[cellOf(row, column)] = point;
        return;
    }
    if (!masks_.empty())
        masks_[maskOf(row, column)] |= bitOf(row, column);
    std::size_t i = home(row, column);
    while (cells_[i] != kEmpty)
        i = (i + 1) & (cells_.size() - 1);
    cells_[i] = point;
    // Grows once more than half the slots are taken: a table of 16 holds 8 points, and the ninth
    // doubles it to 32.
    if (++used_ * 2 <= cells_.size())
        return;
    std::vector<std::uint32_t> points = std::move(cells_);
    assignHuge(cells_, points.size() * 2, kEmpty);
    // Must come before the points are put back, since home() uses the new shift.
    alignBlocks();
    // Each put() below counts its point again. The doubled table is little more than a quarter
    // full afterwards, so these nested calls do not grow it again. Setting mask bits a second time
    // changes nothing.
    used_ = 0;
    for (const std::uint32_t kept : points)
        if (kept != kEmpty) {
            const auto [keptRow, keptColumn] = cellOfPoint(kept);
            put(keptRow, keptColumn, kept);
        }
}

// Row and column are clamped, so the addresses stay within the tables even for a point at the
// edge. They hold only until the table next grows.
std::array<const void*, 3> SpacingGrid::linesOf(std::int32_t x, std::int32_t y) const {
    const auto cx = static_cast<std::int32_t>(x / side_);
    const auto cy = static_cast<std::int32_t>(y / side_);
    const auto row = [&](std::int32_t r) {
        return static_cast<std::uint32_t>(std::clamp(r, 0, rows_ - 1));
    };
    const auto column = static_cast<std::uint32_t>(std::clamp(cx, 0, columns_ - 1));
    if (dense_) // the rows above, at and below
        return {&cells_[cellOf(row(cy - 2), column)], &cells_[cellOf(row(cy), column)],
                &cells_[cellOf(row(cy + 2), column)]};
    // The blocks above and below, and where the point itself would go.
    const void* own = &cells_[home(row(cy), column)];
    if (masks_.empty())
        return {own, own, own};
    // The five rows that insert() checks span two rows of blocks, so the masks at cy - 2 and cy +
    // 2 cover both for the point's own column.
    return {&masks_[maskOf(row(cy - 2), column)], &masks_[maskOf(row(cy + 2), column)], own};
}

std::size_t SpacingGrid::tableBytes() const {
    return cells_.size() * sizeof(std::uint32_t) + masks_.size() * sizeof(std::uint16_t);
}

// Two cells each way are enough: a point three cells off is at least two sides, about 1.41 times
// the distance, away. Nothing is stored when the point is refused.
bool SpacingGrid::insert(std::int32_t x, std::int32_t y) {
    const auto cx = static_cast<std::int32_t>(x / side_);
    const auto cy = static_cast<std::int32_t>(y / side_);
    for (std::int32_t dy = -2; dy <= 2; ++dy) {
        const std::int32_t row = cy + dy;
        if (row < 0 || row >= rows_)
            continue;
        for (std::int32_t dx = -2; dx <= 2; ++dx) {
            // Cells two away on both axes lie at least D away.
            if ((dx == -2 || dx == 2) && (dy == -2 || dy == 2))
                continue;
            const std::int32_t column = cx + dx;
            if (column < 0 || column >= columns_)
                continue;
            const std::uint32_t* point =
                find(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column));
            if (!point)
                continue;
            // 64 bits, as the square of a 16-bit offset can overflow a signed 32-bit integer. A
            // star at exactly the distance is allowed: for distance 5, an offset of 3 and 4 gives
            // 25, which is not below 25.
            const std::int64_t ox = static_cast<std::int64_t>(*point >> 16) - x;
            const std::int64_t oy = static_cast<std::int64_t>(*point & 0xffff) - y;
            if (ox * ox + oy * oy < distance2_)
                return false;
        }
    }
    // The point's own cell was among those checked, and any star in it would have refused the
    // point, so the cell is free as put() requires.
    place(x, y);
    return true;
}

// Checks nothing itself. Both coordinates must lie in 0 to 65535, since they share one 32-bit word
// and a larger y would spill into x.
void SpacingGrid::place(std::int32_t x, std::int32_t y) {
    put(static_cast<std::uint32_t>(static_cast<std::int32_t>(y / side_)),
        static_cast<std::uint32_t>(static_cast<std::int32_t>(x / side_)),
        (static_cast<std::uint32_t>(x) << 16) | static_cast<std::uint32_t>(y));
}

} // namespace starloom
