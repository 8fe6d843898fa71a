/*
 * Checks how many stars galaxy shapes can hold when the stars must keep a distance, and that the
 * generator reaches those numbers and refuses what lies beyond them. The helpers build requests,
 * work out a shape's area and measure the closest pair of a finished map. The tests turn an area
 * into a count through the jamming, hexagonal or lattice formula and hand that count to
 * newUniverse. Random draws come from the shared randomSource, so its seed must be fixed before a
 * layout or map that has to be repeatable. The column table and the spread order are compared with
 * direct answers.
 */
#include "generate/DensePlacement.h"
#include "generate/GalaxyCapacity.h"
#include "generate/GalaxyGenerator.h"
#include "generate/GalaxyShapes.h"

#include "util/Random.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

using namespace starloom;

namespace {

// GoogleTest builds a new fixture object for each test, so map and pool start fresh there, but
// they are kept from one loop round to the next inside a test. The random source outlives the
// fixture, which is why TearDown has to lift the fixed seed again.
class Capacity : public ::testing::Test {
protected:
    void SetUp() override { randomSource().fixSeed(31); }
    void TearDown() override { randomSource().unfixSeed(); }

    StarMap map;
    NamePool pool;
};

// Fields not set here keep the defaults of GalaxyRequest, so callers add knots, hole or mask
// themselves. The count may stay 0 at first, because the tests derive it from the area of the
// finished request.
GalaxyRequest request(GalaxyShape shape, std::int32_t width, std::int32_t height,
                      std::int32_t count = 0, std::int32_t apart = 0) {
    GalaxyRequest r;
    r.shape = shape;
    r.width = width;
    r.height = height;
    r.count = count;
    r.minDistance = apart;
    return r;
}

// A picture bright on its left half, black on its right.
DensityGrid leftHalfBright(std::int32_t columns, std::int32_t rows) {
    // Values are stored row by row with x running fastest. The bright cells get 40 + 5 * y, so
    // brightness differs between rows; the cast to a byte holds up to row 43 (255), and the 20
    // rows used here end at 135.
    DensityGrid grid{columns, rows, {}};
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < columns; ++x)
            grid.values.push_back(static_cast<std::uint8_t>(x < columns / 2 ? 40 + 5 * y : 0));
    return grid;
}

// The least distance between two stars, from the stars of nearby cells.
double leastDistance(const std::vector<TStars>& stars, std::int32_t cell) {
    // Stars are sorted into square cells with sides of the given length. Two stars closer than
    // that differ by at most one cell index on each axis, such as x 29 and 31 in cells 0 and 1 for
    // a side of 30, so the nine cells around a star are enough. A result above the side length
    // need not be the true minimum, but it still proves the spacing.
    std::map<std::pair<int, int>, std::vector<const TStars*>> cells;
    for (const TStars& s : stars)
        cells[{s.x / cell, s.y / cell}].push_back(&s);
    // This start value is returned when no two stars share neighbouring cells, so a map with a
    // single star passes a spacing check.
    double least = 1e9;
    for (const auto& [at, here] : cells)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const auto there = cells.find({at.first + dx, at.second + dy});
                if (there == cells.end())
                    continue;
                // The comparison is by address, not by position: two stars on the same spot count
                // as a pair with distance 0 instead of being skipped as one star. Each pair is met
                // twice, which does no harm to a minimum.
                for (const TStars* a : here)
                    for (const TStars* b : there->second)
                        if (a != b)
                            least = std::min(least, std::hypot(a->x - b->x, a->y - b->y));
            }
    return least;
}

// The shape's area as the generator lays it out for the seed.
double areaFor(const GalaxyRequest& r, std::uint64_t seed) {
    // The clusters are laid out by random draws, so their area depends on the seed and needs a
    // layout object. The other shapes get their area from the request alone, and the seed is not
    // touched for them.
    if (r.shape != GalaxyShape::Clusters)
        return galaxyArea(r);
    randomSource().fixSeed(seed);
    Randomize();
    const ExtraShape layout(r);
    return galaxyArea(r, &layout);
}

// Every shape on 3000 x 3000 ly (the picture's bright half on 3000 x 2000).
std::vector<GalaxyRequest> everyShape(std::int32_t apart) {
    std::vector<GalaxyRequest> shapes;
    // The cast relies on the shapes being numbered from 0 without gaps, so a new shape is covered
    // as soon as kGalaxyShapes counts it.
    for (int s = 0; s < kGalaxyShapes; ++s) {
        GalaxyRequest r = request(static_cast<GalaxyShape>(s), 3000, 3000, 0, apart);
        // With 30 x 20 cells on 3000 x 2000 ly a cell is 100 ly square. The 15 bright columns make
        // an area of 1500 x 2000, which is 3 million square ly.
        if (r.shape == GalaxyShape::Image) {
            r.height = 2000;
            r.mask = leftHalfBright(30, 20);
        }
        if (r.shape == GalaxyShape::Singularities)
            r.knots = 3;
        shapes.push_back(r);
    }
    return shapes;
}

// "... this shape holds about M": M.
std::int64_t heldIn(const std::string& message) {
    // Gives -1 when the message lacks the phrase, which the callers' checks on the number then
    // report. stoll stops at the first character that is not a digit, so the count in the message
    // must be written without group separators.
    const std::string mark = "this shape holds about ";
    const auto at = message.find(mark);
    return at == std::string::npos ? -1 : std::stoll(message.substr(at + mark.size()));
}

} // namespace

TEST(CapacityBounds, AreasJammingAndHexagonalCounts) {
    GalaxyRequest ring = request(GalaxyShape::Ring, 2000, 2000);
    // The hole is a percentage of the ring's diameter: 50 takes away 0.5 * 0.5 = 0.25 of the
    // ellipse, hence the factor 0.75 expected below.
    ring.hole = 50;
    GalaxyRequest picture = request(GalaxyShape::Image, 100, 100);
    // One of four cells is bright, and its value 9 counts as fully as 255 would: the area is 50 x
    // 50 = 2500 square ly.
    picture.mask = DensityGrid{2, 2, {0, 9, 0, 0}};
    GalaxyRequest band = request(GalaxyShape::Singularities, 3000, 1000);
    band.knots = 2;
    // A tolerance of 0 asks for the exact value. In the lattice row the 87 is the row distance of
    // 100 ly hexagonal packing, 86.6, rounded up to a whole ly, so the lattice holds slightly
    // fewer stars than the ideal packing.
    const struct {
        const char* what;
        double value, expected, within;
    } cases[] = {
        {"rectangle's area", galaxyArea(request(GalaxyShape::Rectangle, 3000, 2000)), 6e6, 0},
        {"ellipse's area", galaxyArea(request(GalaxyShape::Ellipse, 2000, 1000)),
         std::numbers::pi * 1000 * 500, 1e-6},
        {"spiral's area", galaxyArea(request(GalaxyShape::Spiral, 2000, 1000)),
         std::numbers::pi * 1000 * 500, 1e-6},
        {"ring's area", galaxyArea(ring), std::numbers::pi * 1e6 * 0.75, 1e-6},
        {"bright cell of a picture", galaxyArea(picture), 2500, 0},
        // The band's spread averages 2 / pi of its height.
        {"band's area", galaxyArea(band), 3000 * 1000 * 2 / std::numbers::pi, 3000},
        // 30000 x 30000 ly, 100 ly apart: about 62,700 at random, 103,900
        // packed; 12 ly apart 7.2 million packed.
        {"jamming limit", jammingCount(9e8, 100), 62682, 1},
        {"hexagonal packing", hexagonalCount(9e8, 100), 103923, 1},
        {"hexagonal packing 12 ly apart", hexagonalCount(9e8, 12), 7.2169e6, 100},
        {"lattice 100 ly apart", latticeCount(9e8, 100), 9e8 / (100 * 87), 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.within) << c.what;
}

TEST(CapacityBounds, TheEllipsesPositionsAreCountedTightly) {
    // The thin ellipse takes about 1,700 positions: its bound stays below
    // the 1,848 a request asked for.
    const ShapeParams thin = makeParams(GalaxyShape::Ellipse, 1, 239, 9);
    // The second argument is where counting stops. At 1 << 20 it lies far above the true number
    // and leaves the result alone, while the limit of 100 further down is returned as it is.
    EXPECT_LT(shapePositions(thin, 1 << 20), 1848);
    EXPECT_GT(shapePositions(thin, 1 << 20), 1600);
    EXPECT_EQ(shapePositions(thin, 100), 100);
    // Every position a generated ellipse takes is held and counted.
    randomSource().fixSeed(3);
    StarMap map;
    NamePool pool;
    ASSERT_TRUE(newUniverse(map, pool, request(GalaxyShape::Ellipse, 239, 9, 1650)).ok());
    // Map positions are moved back to the shape's own coordinates, whose zero point is the centre:
    // first the galaxy's origin is taken off, then half the size.
    for (const TStars& s : map.stars)
        EXPECT_TRUE(shapeHolds(thin, {s.x - kGalaxyOrigin - thin.halfW,
                                      s.y - kGalaxyOrigin - thin.halfH}))
            << s.x << ", " << s.y;
    randomSource().unfixSeed();
    const GalaxyRequest refused = request(GalaxyShape::Ellipse, 239, 9, 1848);
    const auto refusal = galaxyRefusal(refused);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Not enough space for 1848 planets");
}

TEST(CapacityBounds, LatticePointsKeepTheirDistanceAndPackNearlyHexagonally) {
    // Squared whole numbers keep the comparison free of rounding. For d = 100, points 100 apart in
    // rows 87 apart need a shift of 50: 50 * 50 + 87 * 87 = 10069, just above 10000.
    for (std::int32_t d = 2; d <= kMaxMinDistance; ++d) {
        const SpacedLattice l = spacedLattice(d);
        const auto apart2 = [](std::int64_t dx, std::int64_t dy) { return dx * dx + dy * dy; };
        const std::int64_t d2 = std::int64_t{d} * d;
        // In a row, to the next row on both sides, two rows on.
        EXPECT_GE(apart2(l.dx, 0), d2) << d;
        EXPECT_GE(apart2(l.shift, l.dy), d2) << d;
        EXPECT_GE(apart2(l.dx - l.shift, l.dy), d2) << d;
        // Every second row is shifted, so a point two rows on lies straight above with no offset
        // in x.
        EXPECT_GE(apart2(0, 2 * l.dy), d2) << d;
        // Steps of whole ly cost some density. For d = 2, a cell of 2 x 2 = 4 square ly per star
        // against the ideal 3.46 gives 0.866, just over the demanded 0.86.
        EXPECT_GE(latticeCount(1e8, d), 0.86 * hexagonalCount(1e8, d)) << d;
    }
}

TEST_F(Capacity, ACountAboveTheHexagonalBoundIsRefusedBeforeAnyDraw) {
    // Ten million stars 12 ly apart on the whole plane would take minutes
    // of draws before they ran dry.
    GalaxyRequest huge = request(GalaxyShape::Rectangle, 30000, 30000, 10000000, 12);
    for (const GalaxyRequest& shape : everyShape(12)) {
        GalaxyRequest r = shape;
        r.width = r.height = 30000;
        if (r.shape == GalaxyShape::Image)
            r.mask = leftHalfBright(30, 20);
        // One star more than the bound is the smallest count that must be refused at once. The
        // rectangle then takes the ten million instead, against some 7.2 million in the densest
        // packing.
        r.count = static_cast<std::int32_t>(spacedBound(r, galaxyArea(r))) + 1;
        if (r.shape == GalaxyShape::Rectangle)
            r = huge;
        SCOPED_TRACE(shapeName(r.shape));
        const auto refused = galaxyRefusal(r);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, GenerateResult::Status::NotEnoughSpace);
        // rfind with start position 0 can match at the very beginning or nowhere, which makes this
        // a test of the message's prefix.
        EXPECT_EQ(refused->message.rfind("Not enough space for " + std::to_string(r.count) +
                                             " planets 12 ly apart: this shape holds about ",
                                         0),
                  0u)
            << refused->message;
        EXPECT_NEAR(static_cast<double>(heldIn(refused->message)), latticeCount(galaxyArea(r), 12),
                    1);
        // Three placeholder stars show that a refused newUniverse leaves the map's star list alone
        // and gives the same message as galaxyRefusal.
        map.stars.assign(3, TStars{});
        EXPECT_EQ(newUniverse(map, pool, r).message, refused->message);
        EXPECT_EQ(map.starCount(), 3);
    }
}

TEST_F(Capacity, OneStarFitsEveryShapeHoweverFarApart) {
    for (GalaxyRequest r : everyShape(kMaxMinDistance)) {
        SCOPED_TRACE(shapeName(r.shape));
        // On 2 x 2 ly a 30 x 20 mask would have more cells than there are positions, so it shrinks
        // to one bright cell, and the ring loses its hole. A single star has no neighbour, so even
        // the largest distance must not refuse it.
        r.width = r.height = 2;
        r.count = 1;
        if (r.shape == GalaxyShape::Image)
            r.mask = DensityGrid{1, 1, {255}};
        if (r.shape == GalaxyShape::Ring)
            r.hole = 0;
        const GenerateResult result = newUniverse(map, pool, r);
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(map.starCount(), 1);
    }
}

TEST_F(Capacity, SpacedStarsKeepTheirDistanceUpToThePackingLimit) {
    constexpr std::int32_t kApart = 30;
    constexpr std::uint64_t kSeed = 12;
    for (const GalaxyRequest& shape : everyShape(kApart)) {
        // The area is taken with the seed used for the map below, so that the clusters' counts
        // belong to the layout that is really drawn.
        const double area = areaFor(shape, kSeed);
        // The jamming limit is about 60 % of the hexagonal packing. The first two fills stay below
        // it and must do without the lattice; 85 % lies above it and cannot. On the 3000 x 3000
        // rectangle that is about 3,500, 6,900 and 9,800 stars.
        const struct {
            const char* fill;
            double count;
            bool lattice; // some stars set on the lattice
        } fills[] = {
            {"half the jamming limit", 0.5 * jammingCount(area, kApart), false},
            {"99 % of the jamming limit", 0.99 * jammingCount(area, kApart), false},
            {"85 % of the hexagonal packing", 0.85 * hexagonalCount(area, kApart), true},
        };
        for (const auto& f : fills) {
            SCOPED_TRACE(std::string(shapeName(shape.shape)) + ", " + f.fill);
            GalaxyRequest r = shape;
            r.count = static_cast<std::int32_t>(f.count);
            randomSource().fixSeed(kSeed);
            const GenerateResult result = newUniverse(map, pool, r);
            ASSERT_TRUE(result.ok()) << result.message;
            ASSERT_EQ(map.starCount(), r.count);
            EXPECT_GE(leastDistance(map.stars, kApart), kApart);
            EXPECT_EQ(result.onLattice > 0, f.lattice);
            EXPECT_EQ(result.note, f.lattice ? groupedNumber(result.onLattice) +
                                                   " of the stars set on a lattice to fit 30 ly "
                                                   "apart"
                                             : "");
            // The gaps filled as the lattice is: the same seed, the same map.
            const std::vector<TStars> first = map.stars;
            randomSource().fixSeed(kSeed);
            ASSERT_TRUE(newUniverse(map, pool, r).ok());
            EXPECT_EQ(map.stars, first) << "another map for the same seed";
        }
    }
}

TEST_F(Capacity, TheRefusalSaysWhatTheShapeHolds) {
    constexpr std::int32_t kApart = 40;
    constexpr std::uint64_t kSeed = 5;
    for (const GalaxyRequest& shape : everyShape(kApart)) {
        SCOPED_TRACE(shapeName(shape.shape));
        GalaxyRequest r = shape;
        // At the hexagonal packing: past the lattice, counted and refused
        // without a draw; or, where the lattice's edges hold a few more, past
        // the bound with the edge, refused at once.
        r.count = static_cast<std::int32_t>(hexagonalCount(areaFor(r, kSeed), kApart));
        randomSource().fixSeed(kSeed);
        GenerateResult refused = newUniverse(map, pool, r);
        // A success here means the edges held more than the area alone suggests. Only a count past
        // spacedBound, which allows for the edge, is then certain to be refused.
        if (refused.ok()) {
            r.count = static_cast<std::int32_t>(spacedBound(r, areaFor(r, kSeed))) + 1;
            refused = newUniverse(map, pool, r);
        }
        ASSERT_EQ(refused.status, GenerateResult::Status::NotEnoughSpace) << refused.message;
        const auto holds = static_cast<double>(heldIn(refused.message));
        ASSERT_GT(holds, 0) << refused.message;
        // As many are placed, 5 % more are not.
        r.count = static_cast<std::int32_t>(holds);
        // The number in the refusal belongs to one layout of the clusters, so the seed is fixed
        // again before each run that is measured against it.
        randomSource().fixSeed(kSeed);
        ASSERT_TRUE(newUniverse(map, pool, r).ok()) << holds;
        r.count = static_cast<std::int32_t>(holds * 1.05) + 1;
        randomSource().fixSeed(kSeed);
        EXPECT_FALSE(newUniverse(map, pool, r).ok());
        // The bound said at once is as near.
        if (r.shape != GalaxyShape::Clusters) {
            // The clusters are left out because galaxyArea without a layout cannot know the area
            // this seed gives them.
            EXPECT_NEAR(latticeCount(galaxyArea(r), kApart), holds, 0.05 * holds);
        }
    }
}

TEST_F(Capacity, LongSpacedRunsTellHowFarTheyAre) {
    // The ellipse covers about 707 million square ly, so 200,000 stars 20 ly apart are roughly a
    // sixth of its jamming limit: a long run that still succeeds.
    GalaxyRequest r = request(GalaxyShape::Ellipse, 30000, 30000, 200000, 20);
    std::vector<std::int64_t> seen;
    ASSERT_TRUE(newUniverse(map, pool, r, PositionCheck::Hashed,
                            [&](std::int64_t placed, std::int64_t count) {
                                EXPECT_EQ(count, r.count);
                                seen.push_back(placed);
                            })
                    .ok());
    ASSERT_FALSE(seen.empty());
    // Reports may repeat a number but must not fall back, and the last one need not reach the full
    // count.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), r.count);
}

TEST(ShapeColumnsTest, TheTableHoldsWhatEveryShapeHolds) {
    // Odd and even sizes, thin ones, a ring with a hole and clusters that
    // overlap and reach over the edge; and points around the bounds.
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{2, 2}, {3, 40}, {41, 6},
                                                           {300, 200}, {257, 301}};
    for (int s = 0; s < kGalaxyShapes; ++s) {
        const auto shape = static_cast<GalaxyShape>(s);
        if (shape == GalaxyShape::Image)
            continue; // the picture keeps its own test
        for (const auto& [width, height] : sizes)
            for (std::int32_t variant = 1; variant <= 4; ++variant) {
                GalaxyRequest r = request(shape, width, height);
                r.knots = variant;
                r.hole = 20 * variant;
                r.clusters = 3 * variant;
                SCOPED_TRACE(std::string(shapeName(shape)) + " " + std::to_string(width) + " x " +
                             std::to_string(height) + ", variant " + std::to_string(variant));
                randomSource().fixSeed(static_cast<std::uint64_t>(variant));
                Randomize();
                const ExtraShape extra(r);
                randomSource().unfixSeed();
                const ShapeParams p = makeParams(shape, r.knots, width, height);
                // From Spiral on the shapes are answered by ExtraShape, the earlier ones by
                // ShapeParams. This relies on the order of the enumerators.
                const bool isExtra = shape >= GalaxyShape::Spiral;
                // The table asks the callback for the spans of each column from -halfW - 2 to
                // width - halfW + 2. The loops below go one column further on both sides, where
                // the table must say no even if a cluster reaches that far.
                const ShapeColumns table(-p.halfW - 2, width - p.halfW + 2,
                                         [&](std::int32_t x, std::vector<ColumnSpan>& out) {
                                             if (isExtra)
                                                 extra.column(x, out);
                                             else
                                                 shapeColumn(p, x, out);
                                         });
                int differ = 0;
                for (std::int32_t x = -p.halfW - 3; x <= width - p.halfW + 3; ++x)
                    for (std::int32_t y = -p.halfH - 3; y <= height - p.halfH + 3; ++y) {
                        const GalaxyPoint c{x, y};
                        const bool wanted = x >= -p.halfW - 2 && x <= width - p.halfW + 2 &&
                                            (isExtra ? extra.holds(c) : shapeHolds(p, c));
                        // The short circuit counts mismatches only, and no more than three per
                        // case are printed, so a broken shape does not flood the output.
                        if (table.holds(c) != wanted && ++differ <= 3)
                            ADD_FAILURE() << x << ", " << y << ": " << wanted;
                    }
            }
    }
}

TEST_F(Capacity, SpacedStarsShortOfFullSpreadOverTheWholeShape) {
    // Half the jamming limit: every square of 4 D holds some stars, as
    // random draws leave them, rather than some parts full and others empty.
    constexpr std::int32_t kApart = 30, kSquare = 4 * kApart;
    for (const GalaxyShape shape : {GalaxyShape::Rectangle, GalaxyShape::Ellipse}) {
        SCOPED_TRACE(shapeName(shape));
        GalaxyRequest r = request(shape, 3000, 3000, 0, kApart);
        r.count = static_cast<std::int32_t>(0.5 * jammingCount(galaxyArea(r), kApart));
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        std::map<std::pair<int, int>, int> stars;
        for (const TStars& s : map.stars)
            ++stars[{(s.x - kGalaxyOrigin) / kSquare, (s.y - kGalaxyOrigin) / kSquare}];
        // The squares wholly inside the shape.
        const ShapeParams p = makeParams(shape, 1, r.width, r.height);
        int squares = 0, empty = 0;
        for (int sx = 0; sx < r.width / kSquare; ++sx)
            for (int sy = 0; sy < r.height / kSquare; ++sy) {
                bool inside = true;
                // Testing the four corner positions is enough because the rectangle and the
                // ellipse are convex: with all corners inside, the whole square is.
                for (const int cx : {sx * kSquare, (sx + 1) * kSquare - 1})
                    for (const int cy : {sy * kSquare, (sy + 1) * kSquare - 1})
                        inside = inside && shapeHolds(p, {cx - p.halfW, cy - p.halfH});
                if (!inside)
                    continue;
                ++squares;
                empty += stars.contains({sx, sy}) ? 0 : 1;
            }
        // Guards the ratio below against resting on too few squares. The rectangle has 25 x 25 =
        // 625, of which fewer than 12 may be empty.
        ASSERT_GT(squares, 300);
        EXPECT_LT(empty, squares / 50) << empty << " of " << squares << " squares empty";
    }
}

TEST(SpreadOrderTest, VisitsEveryNumberOnceInAnOrderOfItsSeed) {
    for (const std::uint64_t n : {1u, 2u, 5u, 100u, 4096u, 4097u, 70000u}) {
        SCOPED_TRACE(n);
        const SpreadOrder order(n, 7), other(n, 8);
        ASSERT_GE(order.size(), n);
        // The order may run over more numbers than asked for, here up to 4 * n + 3, so a user has
        // to skip values of n and above as the loop below does.
        ASSERT_LE(order.size(), 4 * n + 3);
        std::vector<int> seen(n, 0);
        std::uint64_t inOrder = 0, same = 0, last = 0;
        for (std::uint64_t i = 0; i < order.size(); ++i) {
            const std::uint64_t v = order.at(i);
            ASSERT_LT(v, order.size());
            same += v == other.at(i) ? 1 : 0;
            if (v >= n)
                continue;
            ++seen[v];
            inOrder += v == last + 1 ? 1 : 0;
            last = v;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(n));
        // Small n are left out because n / 20 would be 0 for them; with 100 numbers up to 4 chance
        // matches are allowed.
        if (n >= 100) { // no run in order, and another seed another order
            EXPECT_LT(inOrder, n / 20);
            EXPECT_LT(same, n / 20);
        }
    }
}

TEST_F(Capacity, AGridTooBigToListIsFilledAsWell) {
    // One bright cell of a picture of 15000 x 15000 ly, 10 ly apart: its
    // bounds hold some 4.5 million cells of the spacing grid.
    GalaxyRequest r = request(GalaxyShape::Image, 15000, 15000, 0, 10);
    // The bright cell in row 50, column 50 covers 150 x 150 ly. At 10 ly apart its jamming limit
    // is about 156 stars, so 155 are asked for within bounds that span the whole picture.
    r.mask = DensityGrid{100, 100, std::vector<std::uint8_t>(100 * 100, 0)};
    r.mask.values[50 * 100 + 50] = 200;
    r.count = static_cast<std::int32_t>(0.99 * jammingCount(galaxyArea(r), 10));
    const GenerateResult result = newUniverse(map, pool, r);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.onLattice, 0);
    EXPECT_EQ(map.starCount(), r.count);
    EXPECT_GE(leastDistance(map.stars, 10), 10);
}
