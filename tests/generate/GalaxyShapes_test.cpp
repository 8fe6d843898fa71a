/*
 * Checks star map generation through newUniverse, shape by shape, and the SpacingGrid on its own.
 * The generator tests build a GalaxyRequest, fix the seed of the shared random source, run
 * newUniverse on the fixture's map and pool, then measure the stars it left: count, spacing, names
 * and where they lie in the shape. Runs to be compared with each other must fix the seed again
 * just before each call, since every run draws from the same source. Refused requests are judged
 * by status and message, and by the earlier stars still being counted in the map. The grid test
 * needs no fixture and compares each answer with a plain search over the points taken so far.
 */
#include "generate/GalaxyGenerator.h"
#include "generate/GalaxyShapes.h"

#include "util/Random.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>

using namespace starloom;

namespace {

// The random source outlives a single test, so the seed is fixed before each one and released
// after it; otherwise one test's fixed sequence would carry over into the next. GoogleTest builds
// a new fixture object per test, so map and pool start fresh as well.
class Shapes : public ::testing::Test {
protected:
    void SetUp() override { randomSource().fixSeed(777); }
    void TearDown() override { randomSource().unfixSeed(); }

    StarMap map;
    NamePool pool;
};

// Fields not named here keep the defaults of GalaxyRequest; tests that need arms, a hole,
// clusters, a mask or a spacing set them on the returned copy.
GalaxyRequest request(GalaxyShape shape, std::int32_t width, std::int32_t height,
                      std::int32_t count) {
    GalaxyRequest r;
    r.shape = shape;
    r.width = width;
    r.height = height;
    r.count = count;
    return r;
}

// A picture of columns x rows cells, bright on the left half, black on the right.
DensityGrid leftHalfBright(std::int32_t columns, std::int32_t rows) {
    DensityGrid grid{columns, rows, {}};
    // The values go in row by row, with x running fastest. The bright half grows from 40 in row 0
    // towards 240 without reaching it: with 20 rows, the last row has 40 + 200 * 19 / 20 = 230, so
    // the cast to a byte loses nothing. An odd column count rounds the bright part down: of 7
    // columns, 0 to 2 are bright.
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < columns; ++x)
            grid.values.push_back(
                static_cast<std::uint8_t>(x < columns / 2 ? 40 + 200 * y / rows : 0));
    return grid;
}

// Compares every pair once, so the time grows with the square of the star count. With fewer than
// two stars there is no pair and the result stays at 1e9, which passes any minimum.
double leastDistance(const std::vector<TStars>& stars) {
    double least = 1e9;
    for (std::size_t i = 0; i < stars.size(); ++i)
        for (std::size_t j = i + 1; j < stars.size(); ++j)
            least = std::min(least, std::hypot(stars[i].x - stars[j].x, stars[i].y - stars[j].y));
    return least;
}

struct Case {
    const char* what;
    GalaxyRequest request;
};

std::vector<Case> everyShape() {
    // Takes the base request by value, so each variant changes its own copy and the base stays as
    // it was for the next one.
    auto with = [](GalaxyRequest r, auto change) {
        change(r);
        return r;
    };
    const GalaxyRequest spiral = request(GalaxyShape::Spiral, 3000, 2000, 1500);
    const GalaxyRequest ring = request(GalaxyShape::Ring, 2500, 2500, 1500);
    const GalaxyRequest clusters = request(GalaxyShape::Clusters, 3000, 3000, 1500);
    GalaxyRequest image = request(GalaxyShape::Image, 2000, 1000, 1500);
    image.mask = leftHalfBright(40, 20);
    return {
        {"spiral", spiral},
        {"spiral of one arm", with(spiral, [](GalaxyRequest& r) { r.arms = 1; })},
        {"spiral of twelve arms", with(spiral, [](GalaxyRequest& r) { r.arms = 12; })},
        {"ring", ring},
        {"ring without a hole", with(ring, [](GalaxyRequest& r) { r.hole = 0; })},
        {"thin ring", with(ring,
                           [](GalaxyRequest& r) {
                               r.hole = 95;
                               // The thin band needs the larger size to fit 1500 stars 20 ly
                               // apart. At 2500 across, a 95% hole leaves about 479,000 square ly,
                               // or 319 per star, while even the tightest packing takes about 346.
                               // At 6000 across there are about 1,838 per star.
                               r.width = r.height = 6000;
                           })},
        {"one cluster", with(clusters,
                             [](GalaxyRequest& r) {
                                 r.clusters = 1;
                                 r.count = 50;
                             })},
        {"clusters", clusters},
        {"a hundred clusters", with(clusters, [](GalaxyRequest& r) { r.clusters = 100; })},
        {"image", image},
        {"spiral on the whole plane",
         with(spiral, [](GalaxyRequest& r) { r.width = r.height = kGamePlaneSize; })},
        {"ring on the whole plane",
         with(ring, [](GalaxyRequest& r) { r.width = r.height = kGamePlaneSize; })},
        {"clusters on the whole plane",
         with(clusters, [](GalaxyRequest& r) { r.width = r.height = kGamePlaneSize; })},
    };
}

} // namespace

TEST_F(Shapes, EveryShapeGivesTheCountOnThePlaneOnDistinctPositionsForItsSeed) {
    for (const Case& c : everyShape()) {
        for (const std::int32_t apart : {0, 20}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(apart) + " ly apart");
            GalaxyRequest r = c.request;
            r.minDistance = apart;
            // Seeded here, right before the run, so that the second run with 99 starts from the
            // same state whatever the earlier cases drew.
            randomSource().fixSeed(99);
            const GenerateResult result = newUniverse(map, pool, r);
            ASSERT_TRUE(result.ok()) << result.message;
            ASSERT_EQ(map.starCount(), r.count);
            std::set<std::pair<int, int>> seen;
            for (std::size_t i = 0; i < map.stars.size(); ++i) {
                const TStars& s = map.stars[i];
                // The insert reports false when the pair is already in the set, which exposes two
                // stars on one position.
                ASSERT_TRUE(seen.insert({s.x, s.y}).second) << s.x << ", " << s.y << " twice";
                ASSERT_LE(s.x, kGamePlaneSize);
                ASSERT_LE(s.y, kGamePlaneSize);
                ASSERT_GE(s.starType, 1);
                ASSERT_LE(s.starType, 20);
                // The pool is empty in this test, so every star falls back to its number, counted
                // from 1.
                ASSERT_EQ(s.name, "Planet " + std::to_string(i + 1));
            }
            if (apart > 0) {
                EXPECT_GE(leastDistance(map.stars), apart);
            }
            // A copy is needed because the next newUniverse call replaces the stars in map.
            const std::vector<TStars> first = map.stars;
            randomSource().fixSeed(99);
            ASSERT_TRUE(newUniverse(map, pool, r).ok());
            EXPECT_EQ(map.stars, first) << "another map for the same seed";
            randomSource().fixSeed(100);
            ASSERT_TRUE(newUniverse(map, pool, r).ok());
            EXPECT_NE(map.stars, first) << "the same map for another seed";
        }
    }
}

// Three names for five stars: the pool's names go to the first three, and the rest are numbered by
// their place in the map, so index 3 is "Planet 4" and not "Planet 1".
TEST_F(Shapes, NewShapesNameTheirStarsFromThePool) {
    for (const char* n : {"Vega", "Sol", "Rigel"})
        pool.addName(n, true);
    GalaxyRequest r = request(GalaxyShape::Ring, 500, 500, 5);
    ASSERT_TRUE(newUniverse(map, pool, r).ok());
    // A set, because the order in which names are drawn is random. A name drawn twice would leave
    // it with fewer than three entries and fail the comparison.
    std::set<std::string> drawn;
    for (std::size_t i = 0; i < 3; ++i)
        drawn.insert(trimControl(map.stars[i].name));
    EXPECT_EQ(drawn, (std::set<std::string>{"Rigel", "Sol", "Vega"}));
    EXPECT_EQ(map.stars[3].name, "Planet 4");
}

TEST_F(Shapes, SpiralStarsCrowdTheArmsSpines) {
    for (const std::int32_t arms : {1, 2, 3, 6}) {
        SCOPED_TRACE(std::to_string(arms) + " arms");
        GalaxyRequest r = request(GalaxyShape::Spiral, 20000, 10000, 20000);
        r.arms = arms;
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        const double cx = 1000 + 10000;
        const double cy = 1000 + 5000;
        // Equal slices of angle: within an eighth of the gap of a spine, and
        // within an eighth of the gap of the middle between two.
        const double gap = 2 * std::numbers::pi / arms;
        int near = 0;
        int between = 0;
        for (const TStars& s : map.stars) {
            // Dividing by the half width and half height turns the ellipse into a unit circle, so
            // angle and radius can be compared with spiralSpine directly.
            const double u = (s.x - cx) / 10000.0;
            const double v = (s.y - cy) / 5000.0;
            const double r0 = std::hypot(u, v);
            // Leaves out the core and the outer rim, so only the stretch from 0.3 to 0.95 of the
            // radius is counted.
            if (r0 < 0.3 || r0 > 0.95)
                continue;
            // std::remainder folds the angle into -gap/2 to gap/2, so measuring from the spine of
            // arm 0 gives the offset from the nearest spine of any arm.
            const double off = std::remainder(std::atan2(v, u) - spiralSpine(0, arms, r0), gap);
            // Both zones cover a quarter of the gap, so evenly spread stars would give about equal
            // counts. With two arms the gap is 180 degrees: near is within 22.5 degrees of a
            // spine, between is more than 67.5 degrees away.
            if (std::abs(off) < gap / 8)
                ++near;
            else if (std::abs(off) > 3 * gap / 8)
                ++between;
        }
        EXPECT_GT(near, 3 * between) << near << " near, " << between << " between";
    }
}

TEST_F(Shapes, NoRingStarLiesInTheHole) {
    for (const std::int32_t hole : {10, 50, 80, 95}) {
        SCOPED_TRACE(std::to_string(hole) + "%");
        GalaxyRequest r = request(GalaxyShape::Ring, 3001, 2000, 4000);
        r.hole = hole;
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        // The half axes of the hole, as a percentage of the ring's own. The odd width of 3001 is
        // halved to 1500, so a hole of 50 gives 750 by 500 around the centre at 2500, 2000.
        const double a = 1500 * hole / 100.0;
        const double b = 1000 * hole / 100.0;
        double nearest = 1e9;
        for (const TStars& s : map.stars) {
            const double u = (s.x - 2500.0) / a;
            const double v = (s.y - 2000.0) / b;
            // In units of the hole's half axes its edge is at 1, so a star exactly on the edge is
            // allowed.
            ASSERT_GE(u * u + v * v, 1.0) << s.x << ", " << s.y;
            nearest = std::min(nearest, std::sqrt(u * u + v * v));
        }
        // And the ring is filled up to its hole.
        EXPECT_LT(nearest, 1.02);
    }
}

TEST_F(Shapes, APictureBlackOnItsRightHalfGivesNoStarThere) {
    // The sizes cover cells of a whole number of ly (2000 / 40 = 50), cells that do not divide
    // evenly (3001 / 7 and 30000 / 512), and cells of a single ly.
    struct Size {
        std::int32_t width, height, columns, rows;
    } sizes[] = {
        {2000, 1000, 40, 20}, {3001, 999, 7, 3}, {30000, 30000, 512, 512}, {10, 10, 10, 10}};
    for (const Size& z : sizes) {
        SCOPED_TRACE(std::to_string(z.width) + " x " + std::to_string(z.height));
        // The count is capped at a quarter of the area so the smallest picture can hold it: 10 x
        // 10 asks for 25 stars, and its bright half has 50 positions.
        GalaxyRequest r =
            request(GalaxyShape::Image, z.width, z.height, std::min(40, z.width * z.height / 4));
        r.mask = leftHalfBright(z.columns, z.rows);
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        const std::int32_t origin = galaxyOrigin(z.width);
        // The first x offset that belongs to the black half, rounded down. For 7 columns over 3001
        // ly, 3 * 3001 / 7 gives 1286, so the last offset allowed is 1285.
        const std::int64_t edge = static_cast<std::int64_t>(z.columns / 2) * z.width / z.columns;
        for (const TStars& s : map.stars)
            ASSERT_LT(s.x - origin, edge) << s.x;
    }
    // Brighter rows hold more stars: the picture's top is the chart's top.
    GalaxyRequest r = request(GalaxyShape::Image, 2000, 2000, 4000);
    // One column of two rows, the first of them being the top. The check below wants more than
    // 3000 of the 4000 stars in the upper half, where y is 2000 or more.
    r.mask = DensityGrid{1, 2, {255, 25}};
    ASSERT_TRUE(newUniverse(map, pool, r).ok());
    int top = 0;
    for (const TStars& s : map.stars)
        top += s.y >= 2000;
    EXPECT_GT(top, 3 * (4000 - top));
}

TEST_F(Shapes, MinimumDistanceHoldsOnRandomRequests) {
    // Separate from the generator's random source, so the 24 requests stay the same however many
    // numbers newUniverse draws.
    std::mt19937 pick(5);
    for (int round = 0; round < 24; ++round) {
        GalaxyRequest r;
        r.shape = static_cast<GalaxyShape>(pick() % 6); // all but the picture
        r.width = 500 + static_cast<std::int32_t>(pick() % 5000);
        r.height = 500 + static_cast<std::int32_t>(pick() % 5000);
        r.minDistance = 2 + static_cast<std::int32_t>(pick() % 60);
        r.knots = 1 + static_cast<std::int32_t>(pick() % 4);
        r.count = 50 + static_cast<std::int32_t>(pick() % 400);
        SCOPED_TRACE(std::string(shapeName(r.shape)) + " " + std::to_string(r.width) + " x " +
                     std::to_string(r.height) + ", " + std::to_string(r.count) + " stars " +
                     std::to_string(r.minDistance) + " ly apart");
        const GenerateResult result = newUniverse(map, pool, r);
        if (!result.ok()) {
            // A crowded shape may be refused, saying what it holds; never
            // with stars too close.
            EXPECT_EQ(result.message.rfind("Not enough space for " + std::to_string(r.count) +
                                               " planets " + std::to_string(r.minDistance) +
                                               " ly apart: this shape holds about ",
                                           0),
                      0u)
                << result.message;
            continue;
        }
        ASSERT_EQ(map.starCount(), r.count);
        EXPECT_GE(leastDistance(map.stars), r.minDistance);
    }
}

TEST_F(Shapes, NoDistanceOrOneLyGivesTheMapsOfBefore) {
    for (GalaxyShape shape :
         {GalaxyShape::Rectangle, GalaxyShape::Ellipse, GalaxyShape::Singularities}) {
        SCOPED_TRACE(shapeName(shape));
        GalaxyRequest r = request(shape, 3000, 2000, 3000);
        randomSource().fixSeed(8);
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        const std::vector<TStars> before = map.stars;
        // Distinct whole positions are already at least 1 ly apart, so a minimum of 1 must neither
        // reject a star nor change the sequence of random draws.
        for (const std::int32_t apart : {0, 1}) {
            r.minDistance = apart;
            randomSource().fixSeed(8);
            ASSERT_TRUE(newUniverse(map, pool, r).ok());
            EXPECT_EQ(map.stars, before);
        }
        // The counter-check: a spacing that does matter must give another map for the same seed.
        r.minDistance = 10;
        randomSource().fixSeed(8);
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        EXPECT_NE(map.stars, before);
    }
}

TEST_F(Shapes, RequestsTooBigForTheShapeAreRefusedWithTheMessage) {
    GalaxyRequest thinRing = request(GalaxyShape::Ring, 20, 20, 200);
    // Radius 10 with a 95% hole leaves only about 31 square ly for 200 stars.
    thinRing.hole = 95;
    GalaxyRequest black = request(GalaxyShape::Image, 100, 100, 1);
    // The mask is well formed, so this is refused for lack of space and not as a bad request.
    black.mask = DensityGrid{2, 2, {0, 0, 0, 0}};
    GalaxyRequest fewCells = request(GalaxyShape::Image, 100, 100, 2501);
    fewCells.mask = DensityGrid{2, 2, {0, 9, 0, 0}};
    // 9,000,000 square ly give each of the 10000 stars 900, while a spacing of 100 ly needs about
    // 8,660 even in the tightest packing.
    GalaxyRequest crowded = request(GalaxyShape::Rectangle, 3000, 3000, 10000);
    crowded.minDistance = 100;
    GalaxyRequest crowdedSpiral = request(GalaxyShape::Spiral, 1000, 1000, 500);
    crowdedSpiral.minDistance = 200;
    GalaxyRequest smallClusters = request(GalaxyShape::Clusters, 100, 100, 5000);
    smallClusters.clusters = 3;
    struct Refusal {
        const char* what;
        GalaxyRequest request;
        const char* message;
    } cases[] = {
        {"thin small ring", thinRing, "Not enough space for 200 planets"},
        {"black picture", black,
         "The picture has no bright part: the image shape places stars only where the picture "
         "is bright"},
        {"a picture of one bright cell", fewCells, "Not enough space for 2501 planets"},
        {"clusters", smallClusters, "Not enough space for 5000 planets"},
        {"rectangle, spaced", crowded,
         "Not enough space for 10000 planets 100 ly apart: this shape holds about 1034"},
        {"spiral, spaced", crowdedSpiral,
         "Not enough space for 500 planets 200 ly apart: this shape holds about 22"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Two placeholder stars go in first, so the count afterwards shows whether a refused
        // request touched the map.
        map.stars.assign(2, TStars{});
        const GenerateResult r = newUniverse(map, pool, c.request);
        EXPECT_EQ(r.status, GenerateResult::Status::NotEnoughSpace);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(map.starCount(), 2);
    }
    // One bright cell of 50 x 50 ly holds 2500 stars exactly.
    fewCells.count = 2500;
    EXPECT_TRUE(newUniverse(map, pool, fewCells).ok());
}

TEST_F(Shapes, ValuesOutsideTheirRangesAreRefused) {
    // The base request is small and plain, ten stars on 1000 x 1000, so that the one change is
    // what gets it refused. The image cases start without a mask, which is itself one of the
    // refusals.
    auto with = [](GalaxyShape shape, auto change) {
        GalaxyRequest r = request(shape, 1000, 1000, 10);
        change(r);
        return r;
    };
    const GalaxyRequest cases[] = {
        with(GalaxyShape::Spiral, [](GalaxyRequest& r) { r.arms = 0; }),
        with(GalaxyShape::Spiral, [](GalaxyRequest& r) { r.arms = 13; }),
        with(GalaxyShape::Ring, [](GalaxyRequest& r) { r.hole = -1; }),
        with(GalaxyShape::Ring, [](GalaxyRequest& r) { r.hole = 96; }),
        with(GalaxyShape::Clusters, [](GalaxyRequest& r) { r.clusters = 0; }),
        with(GalaxyShape::Clusters, [](GalaxyRequest& r) { r.clusters = 101; }),
        with(GalaxyShape::Ellipse, [](GalaxyRequest& r) { r.minDistance = -1; }),
        with(GalaxyShape::Ellipse, [](GalaxyRequest& r) { r.minDistance = 1001; }),
        with(GalaxyShape::Image, [](GalaxyRequest&) {}),
        with(GalaxyShape::Image,
             [](GalaxyRequest& r) {
                 // Three values for four cells: the size of the data must match columns times
                 // rows.
                 r.mask = DensityGrid{2, 2, {1, 2, 3}};
             }),
        with(GalaxyShape::Image,
             [](GalaxyRequest& r) {
                 // Here the data does match its 1001 columns, so the refusal comes from the
                 // picture's dimensions.
                 r.mask = DensityGrid{1001, 1, std::vector<std::uint8_t>(1001, 9)};
             }),
    };
    for (const GalaxyRequest& c : cases) {
        map.stars.assign(2, TStars{});
        const GenerateResult r = newUniverse(map, pool, c);
        EXPECT_EQ(r.status, GenerateResult::Status::BadRequest) << shapeName(c.shape);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(map.starCount(), 2);
    }
}

// The grid answers as a comparison with every star taken would, in each of
// its layouts: one slot per cell on a small plane, a table of the taken
// cells with a mask per block, and the table alone on a plane too big for
// the masks.
TEST(SpacingGrid, TakesExactlyThePointsNoStarIsTooCloseTo) {
    struct Case {
        const char* what;
        std::int32_t distance, extent;
    } cases[] = {{"slot per cell", 7, 3000},
                 {"masked table", 5, 32000},
                 {"masked table, close stars", 2, 20000},
                 {"table alone", 2, 64000}};
    std::mt19937 pick(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 4; ++round) {
            SpacingGrid grid(c.distance, c.extent, c.extent, 500);
            // A small patch, crowded enough that most points are refused,
            // somewhere on the plane, its edges included.
            const std::int32_t patch = 40 * c.distance;
            // Gives 0 to most, both included, so a point can land on the patch's far edge and, in
            // a patch at the border, on the extent itself.
            const auto at = [&](std::int32_t most) {
                return static_cast<std::int32_t>(pick() % static_cast<std::uint32_t>(most + 1));
            };
            // Round 0 is pinned to the low x edge and round 1 to the high y edge; the other
            // positions are drawn.
            const std::int32_t x0 = round == 0 ? 0 : at(c.extent - patch);
            const std::int32_t y0 = round == 1 ? c.extent - patch : at(c.extent - patch);
            std::vector<std::pair<std::int64_t, std::int64_t>> taken;
            for (int k = 0; k < 3000; ++k) {
                const std::int32_t x = x0 + at(patch);
                const std::int32_t y = y0 + at(patch);
                bool free = true;
                // Compares squares to stay in whole numbers, and a point at exactly the distance
                // counts as free: for 5 ly, an offset of 3 and 4 gives 25, which is enough.
                for (const auto& [tx, ty] : taken)
                    free &= (tx - x) * (tx - x) + (ty - y) * (ty - y) >=
                            std::int64_t{c.distance} * c.distance;
                // A successful insert also takes the point, so the list must gain it too, or the
                // two would disagree on later points.
                ASSERT_EQ(grid.insert(x, y), free) << x << ", " << y;
                if (free)
                    taken.emplace_back(x, y);
            }
            // Makes sure the patch filled up, so that the answers above were tested against many
            // neighbours.
            EXPECT_GT(taken.size(), 100u);
        }
    }
}
