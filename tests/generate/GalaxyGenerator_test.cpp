/*
 * Checks the maps of newUniverse and the stamps of newStamp: where the points lie, what is refused
 * and with which message, and what a refusal leaves untouched. Tables of cases feed both
 * generators, and the helpers judge the result by geometry that is worked out separately here.
 * Another group of tests runs one request with different position checks and expects identical
 * stars, which holds only if both runs start from the same seed. Old stars are put into the map
 * first where a test must tell a kept list from a replaced one.
 */
#include "generate/GalaxyGenerator.h"
#include "map/MapFile.h"

#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>

using namespace starloom;

namespace {

// The fixed seed makes failures repeatable, and lifting it in TearDown keeps it from reaching
// tests that follow. The pool holds no names unless a test adds some, so generated stars are
// numbered.
class Generator : public ::testing::Test {
protected:
    void SetUp() override { randomSource().fixSeed(20240601); }
    void TearDown() override { randomSource().unfixSeed(); }

    StarMap map;
    NamePool pool;

    // Leaves three recognisable stars behind, so a count of 3 afterwards means the list was not
    // replaced. resize keeps the other fields of stars already there, so a test that compares
    // whole stars has to copy the list after this call.
    void putOldStars() {
        map.stars.resize(3);
        for (std::size_t i = 0; i < 3; ++i) {
            map.stars[i].x = static_cast<std::uint16_t>(i);
            map.stars[i].name = "old";
        }
    }
};

// The tables fill this by position: the knots come before the width, as in GalaxyRequest, and the
// count last.
struct ShapeCase {
    const char* what;
    GalaxyShape shape;
    std::int32_t knots, width, height, count;
};

// Whether a point lies in the shape's area around the origin, one ly of
// rounding allowed.
bool insideShape(GalaxyShape shape, std::int32_t width, std::int32_t height, double x, double y) {
    // The division is done in whole numbers on purpose, before the conversion: a width of 401
    // gives 200, and x then runs from -200 to 200, while a width of 400 gives -200 to 199.
    const double halfW = width / 2;
    const double halfH = height / 2;
    switch (shape) {
    case GalaxyShape::Rectangle:
        return x >= -halfW && x <= width - 1 - halfW && y >= -halfH && y <= height - halfH;
    case GalaxyShape::Ellipse: {
        // The half axes grow by one ly because a point on the edge may be rounded outwards. This
        // also keeps them above zero for a galaxy of one ly.
        const double a = halfW + 1;
        const double b = halfH + 1;
        return (x * x) / (a * a) + (y * y) / (b * b) <= 1.0;
    }
    default: // the band
        break;
    }
    // For the band only the surrounding box is tested, not the wave inside it; the pinched column
    // and the exact positions have their own tests.
    return x >= -halfW && x <= width - 1 - halfW && std::abs(y) <= halfH + 1;
}

// A set drops repeated positions, so its size equals the number of stars exactly when no two share
// a place.
std::set<std::pair<int, int>> positions(const std::vector<TStars>& stars) {
    std::set<std::pair<int, int>> out;
    for (const auto& s : stars)
        out.insert({s.x, s.y});
    return out;
}

} // namespace

TEST_F(Generator, MapStarsHaveTheShapesProperties) {
    const std::vector<ShapeCase> cases = {
        {"rectangle 3000 x 1500", GalaxyShape::Rectangle, 1, 3000, 1500, 3000},
        {"rectangle taller than wide", GalaxyShape::Rectangle, 1, 500, 2000, 3000},
        {"ellipse", GalaxyShape::Ellipse, 1, 3000, 2000, 3000},
        {"small ellipse, nearly full", GalaxyShape::Ellipse, 1, 30, 20, 300},
        {"one knot", GalaxyShape::Singularities, 1, 400, 300, 3000},
        {"two knots", GalaxyShape::Singularities, 2, 400, 300, 3000},
        {"three knots", GalaxyShape::Singularities, 3, 400, 300, 3000},
        {"four knots", GalaxyShape::Singularities, 4, 400, 300, 3000},
        {"largest rectangle", GalaxyShape::Rectangle, 1, kGamePlaneSize, kGamePlaneSize, 2000},
        {"largest ellipse", GalaxyShape::Ellipse, 1, kGamePlaneSize, kGamePlaneSize, 2000},
        {"largest band", GalaxyShape::Singularities, 3, kGamePlaneSize, kGamePlaneSize, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GenerateResult result =
            newUniverse(map, pool, {c.shape, c.knots, c.width, c.height, c.count});
        ASSERT_TRUE(result.ok()) << result.message;
        ASSERT_EQ(map.starCount(), c.count);
        EXPECT_EQ(positions(map.stars).size(), map.stars.size()) << "two stars on one position";
        // The origin depends on the size, since the largest galaxies would pass the plane's edge
        // from the usual start at 1000 ly. Half the size is again a whole-number division, to
        // agree with insideShape for odd sizes.
        const double cx = galaxyOrigin(c.width) + c.width / 2;
        const double cy = galaxyOrigin(c.height) + c.height / 2;
        for (std::size_t i = 0; i < map.stars.size(); ++i) {
            const TStars& s = map.stars[i];
            ASSERT_TRUE(insideShape(c.shape, c.width, c.height, s.x - cx, s.y - cy))
                << "star " << i << " at " << s.x << ", " << s.y;
            ASSERT_GE(s.starType, 1);
            ASSERT_LE(s.starType, 20);
            // With an empty pool each star is named after its place in the list, counted from 1.
            ASSERT_EQ(s.name, "Planet " + std::to_string(i + 1));
            ASSERT_EQ(s.screenX, 0);
        }
    }
}

TEST_F(Generator, OneKnotPinchesTheCentreColumn) {
    // The even and the odd width make sure the centre column is found by the same division in both
    // cases.
    for (std::int32_t width : {400, 401}) {
        ASSERT_TRUE(newUniverse(map, pool, {GalaxyShape::Singularities, 1, width, 300, 5000}).ok());
        int inCentre = 0;
        for (const auto& s : map.stars) {
            // In the centre column the sine of the one-knot band is 0, so whatever the second draw
            // gives, y falls on the middle row. A candidate hits this column about once in 400
            // draws, so 5000 stars practically reach it, and repeats are refused.
            if (s.x == 1000 + width / 2) {
                ++inCentre;
                EXPECT_EQ(s.y, 1000 + 150);
            }
        }
        // Only one position exists in that column.
        EXPECT_EQ(inCentre, 1) << width;
    }
}

TEST_F(Generator, StampPointsHaveTheShapesProperties) {
    const std::vector<ShapeCase> cases = {
        {"rectangle", GalaxyShape::Rectangle, 1, 500, 300, 2000},
        {"ellipse", GalaxyShape::Ellipse, 1, 500, 300, 2000},
        {"band", GalaxyShape::Singularities, 2, 500, 300, 2000},
        {"odd sizes", GalaxyShape::Singularities, 3, 501, 301, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TStampStar> stamp;
        const auto shape = stampShapeOf(c.shape);
        ASSERT_TRUE(newStamp(stamp, shape, c.knots, c.width, c.height, c.count).ok());
        ASSERT_EQ(stamp.size(), static_cast<std::size_t>(c.count));
        std::set<std::pair<int, int>> seen;
        for (const auto& p : stamp) {
            // insert reports false for a position already in the set, which catches the second of
            // two equal points. Stamp points lie around the origin, so insideShape takes them
            // without any shift.
            EXPECT_TRUE(seen.insert({p.x, p.y}).second) << p.x << ", " << p.y << " twice";
            ASSERT_TRUE(insideShape(c.shape, c.width, c.height, p.x, p.y)) << p.x << ", " << p.y;
        }
    }
}

TEST_F(Generator, StampEllipseLiesWithin250LyOfItsOrigin) {
    std::vector<TStampStar> stamp;
    ASSERT_TRUE(newStamp(stamp, StampShape::Ellipse, 1, 500, 500, 5000).ok());
    ASSERT_EQ(stamp.size(), 5000u);
    double farthest = 0;
    for (const auto& p : stamp)
        farthest = std::max(farthest, std::hypot(p.x, p.y));
    // Rounding each coordinate may add up to half a ly on both axes.
    EXPECT_LE(farthest, 250.0 + std::sqrt(0.5));
    // The lower limit shows that the ellipse is filled to its rim. With an even spread, about 4 %
    // of the area, or some 200 of the 5000 points, lie beyond 245 ly.
    EXPECT_GT(farthest, 245.0);
}

// A rectangle accepts at most one star fewer than its area: 7 x 3 takes 20, and 10 x 10 takes 99
// but not 100. The map and the stamp must give the same answer, and the table also covers the
// wording for no planet, one planet and several.
TEST_F(Generator, RectangleGuardAtTheFullArea) {
    struct Case {
        std::int32_t width, height, count;
        bool ok;
        // Accepted cases leave this empty, and it is read only in the refused branch.
        const char* message = "";
    } cases[] = {
        {10, 10, 100, false,
         "Not enough space for 100 planets: a rectangle of 10 x 10 ly holds at most 99 planets "
         "(one fewer than its 100 square ly)"},
        {10, 10, 99, true},
        {1, 1, 1, false,
         "Not enough space for 1 planet: a rectangle of 1 x 1 ly holds no planet (one fewer "
         "than its 1 square ly)"},
        {2, 1, 2, false,
         "Not enough space for 2 planets: a rectangle of 2 x 1 ly holds at most 1 planet (one "
         "fewer than its 2 square ly)"},
        {7, 3, 20, true},
    };
    for (const auto& c : cases) {
        putOldStars();
        const GenerateResult r =
            newUniverse(map, pool, {GalaxyShape::Rectangle, 1, c.width, c.height, c.count});
        // The single old point plays the part of the old stars: it must survive a refusal and be
        // replaced on success.
        std::vector<TStampStar> stamp = {{5, 5}};
        const GenerateResult s =
            newStamp(stamp, StampShape::Rectangle, 1, c.width, c.height, c.count);
        if (c.ok) {
            EXPECT_TRUE(r.ok()) << r.message;
            EXPECT_EQ(map.starCount(), c.count);
            EXPECT_TRUE(s.ok()) << s.message;
            EXPECT_EQ(stamp.size(), static_cast<std::size_t>(c.count));
        } else {
            const std::string message = c.message;
            EXPECT_EQ(r.status, GenerateResult::Status::NotEnoughSpace);
            EXPECT_EQ(r.message, message);
            EXPECT_EQ(map.starCount(), 3);
            EXPECT_EQ(s.message, message);
            EXPECT_EQ(stamp, (std::vector<TStampStar>{{5, 5}}));
        }
    }
}

// A count of zero or less is a valid request that succeeds and clears the list; it is not treated
// as a refusal that keeps the old stars.
TEST_F(Generator, NoStarsRequestedGivesEmptyList) {
    for (GalaxyShape shape :
         {GalaxyShape::Rectangle, GalaxyShape::Ellipse, GalaxyShape::Singularities}) {
        for (std::int32_t count : {0, -5}) {
            SCOPED_TRACE(shapeName(shape));
            putOldStars();
            EXPECT_TRUE(newUniverse(map, pool, {shape, 2, 300, 300, count}).ok());
            EXPECT_TRUE(map.stars.empty());
            std::vector<TStampStar> stamp = {{1, 2}};
            const auto stampShape = stampShapeOf(shape);
            EXPECT_TRUE(newStamp(stamp, stampShape, 2, 300, 300, count).ok());
            EXPECT_TRUE(stamp.empty());
        }
    }
}

TEST_F(Generator, RequestsTheShapeCannotHoldEndWithTheMessage) {
    // The flat band shows how few positions there can be: offsets of at most 25 are scaled by 1 /
    // 50 to at most 0.5, which rounds to 0. One row of 50 positions remains, so 51 stars are one
    // too many.
    const std::vector<ShapeCase> cases = {
        // Every x column of the rectangle holds only as many rows as its width.
        {"rectangle taller than wide", GalaxyShape::Rectangle, 1, 10, 1000, 101},
        // At most 101 positions of the 10 x 10 ellipse can be reached; the
        // first is caught by counting, the second by the refused candidates.
        {"ellipse far beyond its room", GalaxyShape::Ellipse, 1, 10, 10, 114},
        {"ellipse just beyond its room", GalaxyShape::Ellipse, 1, 10, 10, 102},
        {"ellipse of one ly", GalaxyShape::Ellipse, 1, 1, 1, 2},
        {"band", GalaxyShape::Singularities, 1, 100, 100, 9000},
        {"flat band", GalaxyShape::Singularities, 4, 50, 1, 51},
        {"huge count", GalaxyShape::Ellipse, 1, 3000, 3000, 2'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putOldStars();
        // The copy is made after the old stars are in place, so the comparison covers every field
        // that the stars' equality looks at and not just their number.
        const std::vector<TStars> before = map.stars;
        const GenerateResult r =
            newUniverse(map, pool, {c.shape, c.knots, c.width, c.height, c.count});
        EXPECT_EQ(r.status, GenerateResult::Status::NotEnoughSpace);
        EXPECT_EQ(r.message, "Not enough space for " + std::to_string(c.count) + " planets");
        EXPECT_EQ(map.stars, before);
    }
}

// Every position the band's candidates can take, by trying every pair of
// draws, with the formulas as the map maker states them.
std::int32_t bandPositions(std::int32_t w, std::int32_t h, std::int32_t knots) {
    // Needs a width of at least 2, since halfW divides below. It is a brute-force count over all
    // width * width pairs of draws, so it suits small bands.
    const std::int32_t halfW = w / 2;
    const double ratio = static_cast<double>(h) / w;
    // The added 0.1 matters for one knot: 0.5 would round to the even number 0 and flatten the
    // wave, while 0.55 gives 1. Three knots give 2, and even numbers are simply halved.
    const std::int32_t k =
        knots % 2 ? static_cast<std::int32_t>(std::nearbyint((knots + 0.1) / 2)) : knots / 2;
    std::set<std::pair<std::int32_t, std::int32_t>> positions;
    for (std::int32_t i = 0; i < w; ++i) {
        const std::int32_t t = i - halfW;
        // The knots are the zeros of the wave inside the band. With k = 1 the sine vanishes at the
        // centre, giving one knot, and the cosine halfway to either side, giving two.
        const double a = k * std::numbers::pi * t / halfW;
        const double s = -(knots % 2 ? std::sin(a) : std::cos(a));
        // The second draw also runs over the width, not the height; the ratio stretches it
        // afterwards. A band taller than wide therefore leaves rows that no candidate reaches.
        for (std::int32_t j = 0; j < w; ++j) {
            // The offset is rounded before it is scaled and once more after it. Folding both into
            // one rounding would reach other positions and change the count.
            const auto v = static_cast<std::int32_t>(std::nearbyint((j - halfW) * s));
            positions.insert({t, static_cast<std::int32_t>(std::nearbyint(v * ratio))});
        }
    }
    return static_cast<std::int32_t>(positions.size());
}

TEST_F(Generator, ANearlyFullShapeIsFilledFromItsFreePositions) {
    // Counts up to every reachable position; the last ones come so rarely
    // that the refused candidates run out first. One more is refused.
    struct Case {
        const char* what;
        GalaxyShape shape;
        std::int32_t knots, width, height, reachable;
    } cases[] = {
        {"ellipse", GalaxyShape::Ellipse, 1, 100, 100, 8061},
        {"band", GalaxyShape::Singularities, 1, 60, 60, bandPositions(60, 60, 1)},
        {"band of two knots", GalaxyShape::Singularities, 2, 40, 90, bandPositions(40, 90, 2)},
        {"rectangle taller than wide", GalaxyShape::Rectangle, 1, 20, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At the full count the last star has a single free position left, which random candidates
        // are unlikely to hit in time.
        for (const std::int32_t count : {c.reachable - 1, c.reachable}) {
            putOldStars();
            const GenerateResult r =
                newUniverse(map, pool, {c.shape, c.knots, c.width, c.height, count});
            ASSERT_TRUE(r.ok()) << count << ": " << r.message;
            ASSERT_EQ(map.starCount(), count);
            std::set<std::pair<int, int>> positions;
            for (const TStars& star : map.stars)
                positions.insert({star.x, star.y});
            EXPECT_EQ(positions.size(), static_cast<std::size_t>(count));
        }
        putOldStars();
        // One star past the reachable number has to be refused and the old map kept. The stamp
        // after it must still fill up to exactly that number.
        const GenerateResult r =
            newUniverse(map, pool, {c.shape, c.knots, c.width, c.height, c.reachable + 1});
        EXPECT_EQ(r.status, GenerateResult::Status::NotEnoughSpace);
        EXPECT_EQ(map.starCount(), 3);
        std::vector<TStampStar> stamp;
        EXPECT_TRUE(
            newStamp(stamp, stampShapeOf(c.shape), c.knots, c.width, c.height, c.reachable).ok());
    }
}

TEST_F(Generator, SizesOutsideThePlaneOrBelowOneAreRefused) {
    // These requests are wrong in themselves and must give BadRequest instead of NotEnoughSpace. A
    // band one ly wide belongs here because half its width is 0, and the wave is divided by it.
    struct Case {
        const char* what;
        GalaxyShape shape;
        std::int32_t knots, width, height;
    } cases[] = {
        {"no width", GalaxyShape::Rectangle, 1, 0, 3000},
        {"negative height", GalaxyShape::Ellipse, 1, 3000, -5},
        {"x past the plane", GalaxyShape::Rectangle, 1, kGamePlaneSize + 1, 3000},
        {"y past the plane", GalaxyShape::Ellipse, 1, 3000, kGamePlaneSize + 1},
        {"x past 16 bits", GalaxyShape::Rectangle, 1, kMaxGalaxySize + 1, 3000},
        {"band of one ly", GalaxyShape::Singularities, 1, 1, 3000},
        {"no knots", GalaxyShape::Singularities, 0, 3000, 3000},
        {"five knots", GalaxyShape::Singularities, 5, 3000, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putOldStars();
        const GenerateResult r = newUniverse(map, pool, {c.shape, c.knots, c.width, c.height, 10});
        EXPECT_EQ(r.status, GenerateResult::Status::BadRequest);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(map.starCount(), 3);
    }
    // Room on the plane, but more stars than a map file can count.
    EXPECT_EQ(
        newUniverse(map, pool,
                    {GalaxyShape::Rectangle, 1, kGamePlaneSize, kGamePlaneSize, kMaxMapStars + 1})
            .status,
        GenerateResult::Status::BadRequest);
    // A stamp is not bound to the plane of the map: its sides may go up to kMaxGalaxySize, and
    // only one ly more is refused.
    std::vector<TStampStar> stamp;
    EXPECT_EQ(newStamp(stamp, StampShape::Ellipse, 1, kMaxGalaxySize + 1, 10, 5).status,
              GenerateResult::Status::BadRequest);
    EXPECT_TRUE(newStamp(stamp, StampShape::Ellipse, 1, kMaxGalaxySize, 10, 5).ok());
}

// The stars of a map in a few numbers: positions, types and names in order.
std::uint64_t fingerprint(const std::vector<TStars>& stars) {
    // Each value is mixed in by an exclusive or and a multiplication, so the order of the stars
    // counts as well as their contents. The product wraps around at 64 bits, which is well defined
    // for unsigned numbers. Screen coordinates are left out.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const TStars& s : stars) {
        mix(s.x);
        mix(s.y);
        mix(s.starType);
        // Going through unsigned char gives letters above 127 the same value whether or not char
        // is signed on the platform.
        for (const char c : s.name.view())
            mix(static_cast<unsigned char>(c));
    }
    return h;
}

TEST_F(Generator, GalaxiesUpTo29000LyAreTheMapsTheyWere) {
    // Taken from the generator before galaxies were kept on the plane.
    struct Case {
        GalaxyRequest request;
        std::uint64_t fingerprint;
    } cases[] = {
        {{GalaxyShape::Rectangle, 1, 29000, 29000, 20000}, 0x577a9d308cc900cdull},
        {{GalaxyShape::Ellipse, 1, 29000, 29000, 20000}, 0x6fc0dc837b1398ebull},
        {{GalaxyShape::Singularities, 3, 29000, 29000, 20000}, 0xc19d87897ee532ebull},
        {{GalaxyShape::Rectangle, 1, 3000, 2000, 500}, 0x41f8f2816dc48cddull},
        {{GalaxyShape::Ellipse, 1, 3000, 2000, 500}, 0xd062594482276803ull},
        {{GalaxyShape::Singularities, 2, 3000, 2000, 500}, 0x4ee58a4abbb54489ull},
        {{GalaxyShape::Ellipse, 1, 29000, 100, 3000}, 0x7c452b735187351dull},
        {{GalaxyShape::Rectangle, 1, 10, 29000, 50}, 0xea9ed0e98727406bull},
    };
    // Three names for many more stars make the fingerprints cover both kinds of naming: names from
    // the pool first, numbered planets after them.
    NamePool names;
    for (const char* n : {"Vega", "Sol", "Rigel"})
        names.addName(n, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(shapeName(c.request.shape)) + " " +
                     std::to_string(c.request.width) + " x " + std::to_string(c.request.height));
        // Fixing the seed anew for each case makes its number independent of the cases before it.
        randomSource().fixSeed(4711);
        ASSERT_TRUE(newUniverse(map, names, c.request).ok());
        EXPECT_EQ(fingerprint(map.stars), c.fingerprint);
    }
}

TEST_F(Generator, GalaxiesThatWouldPassThePlaneEndAtItsEdge) {
    struct Case {
        GalaxyRequest request;
    } cases[] = {
        {{GalaxyShape::Rectangle, 1, 30000, 30000, 100000}},
        {{GalaxyShape::Ellipse, 1, 30000, 30000, 100000}},
        {{GalaxyShape::Singularities, 2, 30000, 30000, 100000}},
        {{GalaxyShape::Singularities, 1, 29999, 29999, 100000}},
        {{GalaxyShape::Ellipse, 1, 29500, 400, 5000}},
        {{GalaxyShape::Rectangle, 1, 300, 29001, 5000}},
    };
    for (const Case& c : cases) {
        const GalaxyRequest& r = c.request;
        SCOPED_TRACE(std::string(shapeName(r.shape)) + " " + std::to_string(r.width) + " x " +
                     std::to_string(r.height));
        ASSERT_TRUE(newUniverse(map, pool, r).ok());
        ASSERT_EQ(map.starCount(), r.count);
        std::int32_t maxX = 0, maxY = 0;
        for (const TStars& s : map.stars) {
            // Stars may lie on the plane's last coordinate itself, so the limit is inclusive.
            ASSERT_LE(s.x, kGamePlaneSize);
            ASSERT_LE(s.y, kGamePlaneSize);
            maxX = std::max<std::int32_t>(maxX, s.x);
            maxY = std::max<std::int32_t>(maxY, s.y);
        }
        // The long side reaches the plane's edge, the short one keeps 1000 ly.
        for (const auto& [side, reached] : {std::pair{r.width, maxX}, std::pair{r.height, maxY}}) {
            // The outermost star must come within 2 % of the side's end, as random points seldom
            // touch it exactly. A height of 400 ends at 1400, so some star has to lie past 1392.
            const std::int32_t end = std::min(side + 1000, kGamePlaneSize);
            EXPECT_GT(reached, end - std::max(side / 50, 2));
        }
    }
}

TEST_F(Generator, NewUniverseResetsCurrentStarSelectionAndNames) {
    // Both outcomes run from the same starting state, so the checks below differ only by what the
    // request itself caused.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "generated");
        putOldStars();
        NamePool names;
        names.addName("Vega", true);
        names.addName("Sol", true);
        // A name added as switched off must never be given to a star; the set of names compared
        // below would show it.
        names.addName("Off", false);
        // The current map carries Vega, which stays free for the new one.
        map.stars[0].name = completeName("Vega");
        // Builds the free list from the old map: Vega is taken and Off is disabled, which leaves
        // Sol alone. The size of 1 checked after the refusal means that names drawn before giving
        // up did not stay used.
        names.initFreeNames(false, map.stars);
        map.currentStar = 2;
        map.setSelection({0, 1});
        int told = 0;
        map.onSelectionChanged = [&] { ++told; };

        // The refused request is given up half-way, after names were drawn.
        const GalaxyRequest request = refused
                                          ? GalaxyRequest{GalaxyShape::Ellipse, 1, 10, 10, 102}
                                          : GalaxyRequest{GalaxyShape::Rectangle, 1, 100, 100, 4};
        const GenerateResult r = newUniverse(map, names, request);
        EXPECT_EQ(r.ok(), !refused);
        if (refused) {
            // A refusal changes nothing.
            EXPECT_EQ(map.currentStar, 2);
            EXPECT_EQ(map.selection(), (std::vector<std::int32_t>{0, 1}));
            EXPECT_EQ(told, 0);
            EXPECT_EQ(names.freeNames().size(), 1u);
        } else {
            EXPECT_EQ(map.currentStar, -1);
            EXPECT_TRUE(map.selection().empty());
            EXPECT_GE(told, 1);
            // The two pool names go to the first two stars in random order, so they are compared
            // as a set. Later stars are numbered by their place in the list, which makes the third
            // one Planet 3 and not Planet 1.
            std::set<std::string> got;
            for (std::size_t i = 0; i < 2; ++i)
                got.insert(map.stars[i].name);
            EXPECT_EQ(got, (std::set<std::string>{completeName("Sol"), completeName("Vega")}));
            EXPECT_EQ(map.stars[2].name, "Planet 3");
            EXPECT_EQ(map.stars[3].name, "Planet 4");
        }
        // The callback holds a reference to told, which ends with this round, while the map lives
        // on and may report a change in the next one.
        map.onSelectionChanged = nullptr;
    }
}

TEST_F(Generator, EmptyStampShapeLeavesTheStamp) {
    std::vector<TStampStar> stamp = {{1, 1}};
    // The empty shape is answered before the size is looked at, since 0 x 0 would otherwise be
    // refused. Unlike a count of 0, it keeps the points that are there.
    EXPECT_TRUE(newStamp(stamp, StampShape::Empty, 1, 0, 0, 10).ok());
    EXPECT_EQ(stamp, (std::vector<TStampStar>{{1, 1}}));
}

// The plain scan over all stars is the reference for the hash. It compares each candidate with the
// stars already placed, so the counts stay at 2000; the crowded cases, such as 2000 stars on 2500
// positions, make candidates collide often.
TEST_F(Generator, HashedCheckGivesTheLinearScansStars) {
    const std::vector<ShapeCase> cases = {
        {"rectangle", GalaxyShape::Rectangle, 1, 3000, 2000, 2000},
        {"crowded rectangle", GalaxyShape::Rectangle, 1, 50, 50, 2000},
        {"ellipse", GalaxyShape::Ellipse, 1, 3000, 2000, 2000},
        {"crowded ellipse", GalaxyShape::Ellipse, 1, 60, 60, 2000},
        {"band", GalaxyShape::Singularities, 3, 3000, 2000, 2000},
        {"crowded band", GalaxyShape::Singularities, 2, 100, 100, 2000},
    };
    NamePool names;
    for (const char* n : {"Vega", "Sol", "Rigel", "Deneb", "Acrux"})
        names.addName(n, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GalaxyRequest request{c.shape, c.knots, c.width, c.height, c.count};
        StarMap fast;
        StarMap reference;
        ASSERT_TRUE(newUniverse(fast, names, request, PositionCheck::Hashed).ok());
        // The seed is not fixed again between the two runs, so equal maps also depend on each call
        // starting over from the fixture's seed.
        ASSERT_TRUE(newUniverse(reference, names, request, PositionCheck::LinearScan).ok());
        EXPECT_EQ(fast.stars, reference.stars);

        const auto shape = stampShapeOf(c.shape);
        std::vector<TStampStar> fastStamp, referenceStamp;
        ASSERT_TRUE(newStamp(fastStamp, shape, c.knots, c.width, c.height, c.count).ok());
        ASSERT_TRUE(newStamp(referenceStamp, shape, c.knots, c.width, c.height, c.count,
                             PositionCheck::LinearScan)
                        .ok());
        EXPECT_EQ(fastStamp, referenceStamp);
    }
}

namespace {

// The same map with and without the look-ahead, the random source left at
// the same place.
void expectLookAheadKeepsTheStars(const GalaxyRequest& request, NamePool& names,
                                  std::uint64_t seed) {
    const auto run = [&](PositionCheck check, StarMap& into) {
        randomSource().fixSeed(seed);
        const GenerateResult result = newUniverse(into, names, request, check);
        // The extra number drawn after the run shows where the source was left. Had the look-ahead
        // taken more or fewer numbers than the plain loop, the two would almost certainly differ.
        // The status is compared too, so a request may be refused as long as both runs refuse it.
        return std::pair(result.status, Random(1 << 30));
    };
    StarMap plain, ahead;
    EXPECT_EQ(run(PositionCheck::HashedInOrder, plain), run(PositionCheck::HashedLookAhead, ahead));
    EXPECT_EQ(plain.stars, ahead.stars);
}

} // namespace

// Looking the candidates up ahead reads the random numbers early; the
// maps and stamps must stay those of the plain loop, also when candidates are
// refused, names run out midway, or the shape fills up.
TEST_F(Generator, LookAheadGivesThePlainLoopsStars) {
    // The requests come from a generator of their own, so choosing them does not disturb the
    // source under test. Its start value is fixed, but the standard leaves the distribution's
    // method open, so another library may try other requests.
    std::mt19937 requests(99);
    const auto pick = [&](std::int32_t least, std::int32_t most) {
        return std::uniform_int_distribution<std::int32_t>(least, most)(requests);
    };
    for (int round = 0; round < 60; ++round) {
        // Only the first three shapes are drawn here because these also exist as stamps; the newer
        // ones follow in the next test.
        const auto shape = static_cast<GalaxyShape>(pick(0, 2));
        const std::int32_t knots = pick(kMinKnots, kMaxKnots);
        // About a quarter of the sides are small, so that crowded and very narrow shapes turn up
        // often.
        const std::int32_t width = pick(0, 3) == 0 ? pick(2, 80) : pick(2, 4000);
        const std::int32_t height = pick(0, 3) == 0 ? pick(2, 80) : pick(2, 4000);
        // Up to every position of the rectangle: crowded shapes refuse often
        // and may run full.
        const std::int32_t count = pick(1, static_cast<std::int32_t>(std::min<std::int64_t>(
                                               std::int64_t{width} * height - 1, 3000)));
        NamePool names;
        // Anything from no names to twice as many as stars: the pool may be empty, run out midway
        // or outlast the map.
        const std::int32_t nameCount = pick(0, 2 * count);
        for (std::int32_t n = 0; n < nameCount; ++n)
            names.addName("Star " + std::to_string(n), true);
        const std::uint64_t seed = requests();
        const GalaxyRequest request{shape, knots, width, height, count};
        SCOPED_TRACE(std::string(shapeName(shape)) + " " + std::to_string(width) + " x " +
                     std::to_string(height) + ", " + std::to_string(count) + " stars, " +
                     std::to_string(nameCount) + " names, knots " + std::to_string(knots));

        expectLookAheadKeepsTheStars(request, names, seed);

        // Does for stamps what expectLookAheadKeepsTheStars does for maps, including the extra
        // draw that shows the state of the source.
        const auto stamp = [&](PositionCheck check, std::vector<TStampStar>& points) {
            randomSource().fixSeed(seed);
            const GenerateResult result =
                newStamp(points, stampShapeOf(shape), knots, width, height, count, check);
            return std::pair(result.status, Random(1 << 30));
        };
        std::vector<TStampStar> plainStamp, aheadStamp;
        EXPECT_EQ(stamp(PositionCheck::HashedInOrder, plainStamp),
                  stamp(PositionCheck::HashedLookAhead, aheadStamp));
        EXPECT_EQ(plainStamp, aheadStamp);
    }
}

// The newer shapes and the spaced stars look ahead as well: their maps stay
// those of the plain loop, with the shape refusing candidates (the ring's
// hole, the clusters' edges, a picture's dark cells, stars too close) and
// names running out.
TEST_F(Generator, NewerShapesLookAheadToThePlainLoopsStars) {
    std::mt19937 requests(2026);
    const auto pick = [&](std::int32_t least, std::int32_t most) {
        return std::uniform_int_distribution<std::int32_t>(least, most)(requests);
    };
    for (int round = 0; round < 60; ++round) {
        GalaxyRequest request;
        request.shape = static_cast<GalaxyShape>(pick(0, 6));
        request.width = pick(0, 3) == 0 ? pick(4, 80) : pick(4, 6000);
        request.height = pick(0, 3) == 0 ? pick(4, 80) : pick(4, 6000);
        request.arms = pick(kMinArms, kMaxArms);
        request.hole = pick(0, kMaxHole);
        request.clusters = pick(kMinClusters, kMaxClusters);
        // Distinct positions, or stars kept apart.
        request.minDistance = pick(0, 1) == 0 ? pick(0, 1) : pick(2, 30);
        if (request.shape == GalaxyShape::Image) {
            // The mask gets no more columns than the galaxy is wide, and no more rows than it is
            // high, so that each cell covers at least one ly.
            request.mask.columns = std::min(request.width, pick(1, 40));
            request.mask.rows = std::min(request.height, pick(1, 40));
            for (std::int32_t k = request.mask.columns * request.mask.rows; k > 0; --k)
                request.mask.values.push_back(
                    static_cast<std::uint8_t>(pick(0, 2) == 0 ? 0 : pick(1, 255)));
            request.mask.values[0] = 255; // never all dark
        }
        // Spaced stars up to about what the shape holds: a few run full.
        const std::int64_t room = std::int64_t{request.width} * request.height /
                                  std::max(1, 3 * request.minDistance * request.minDistance);
        // The clamp keeps the range valid, as a distribution needs its lower end not to exceed the
        // upper. For 10 x 10 ly and 30 ly apart the room comes to 100 / 2700 = 0 and is raised to
        // 1.
        request.count = pick(1, static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 1, 3000)));
        NamePool names;
        const std::int32_t nameCount = pick(0, 2 * request.count);
        for (std::int32_t n = 0; n < nameCount; ++n)
            names.addName("Star " + std::to_string(n), true);
        const std::uint64_t seed = requests();
        SCOPED_TRACE(std::string(shapeName(request.shape)) + " " + std::to_string(request.width) +
                     " x " + std::to_string(request.height) + ", " + std::to_string(request.count) +
                     " stars, " + std::to_string(nameCount) + " names, round " +
                     std::to_string(round));
        expectLookAheadKeepsTheStars(request, names, seed);
    }
}

// Big enough that the default check looks ahead by itself.
TEST_F(Generator, BigGalaxiesLookAheadToThePlainLoopsStars) {
    NamePool names;
    for (int n = 0; n < 500; ++n)
        names.addName("Star " + std::to_string(n), true);
    // The smaller sides are crowded: 200,000 stars take more than half of the 360,000 positions of
    // the 600 ly rectangle, so many candidates looked up ahead are already taken by the time they
    // are used.
    struct Case {
        GalaxyShape shape;
        std::int32_t side, count;
    } cases[] = {
        {GalaxyShape::Rectangle, 6000, 140000},     {GalaxyShape::Ellipse, 6000, 140000},
        {GalaxyShape::Singularities, 6000, 140000}, {GalaxyShape::Rectangle, 600, 200000},
        {GalaxyShape::Singularities, 1000, 200000}, {GalaxyShape::Spiral, 6000, 140000},
        {GalaxyShape::Ring, 6000, 140000},          {GalaxyShape::Clusters, 6000, 140000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(shapeName(c.shape)) + " " + std::to_string(c.side));
        const GalaxyRequest request{c.shape, 2, c.side, c.side, c.count};
        StarMap plain, fast;
        randomSource().fixSeed(5);
        ASSERT_TRUE(newUniverse(plain, names, request, PositionCheck::HashedInOrder).ok());
        randomSource().fixSeed(5);
        // No check is named here, so this also covers how newUniverse chooses one for itself at
        // such counts.
        ASSERT_TRUE(newUniverse(fast, names, request).ok());
        EXPECT_EQ(plain.stars, fast.stars);
    }
}

TEST(CheckNewStar, ComparesBothCoordinatesExactly) {
    std::vector<TStars> stars(2);
    stars[0].x = 10;
    stars[0].y = 20;
    stars[1].x = 30;
    stars[1].y = 40;
    // The pair 10, 40 mixes the coordinates of two stars and 20, 10 swaps those of one. 10 + 65536
    // would equal 10 if it were cut to 16 bits, so the comparison has to be made in the wider
    // type.
    struct Case {
        std::int32_t x, y;
        bool free;
    } cases[] = {{10, 20, false}, {30, 40, false},        {10, 40, true},
                 {20, 10, true},  {10 + 65536, 20, true}, {-1, -1, true}};
    std::vector<TStampStar> stamp = {{10, 20}, {30, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(CheckNewStar(stars, c.x, c.y), c.free) << c.x << ", " << c.y;
        EXPECT_EQ(CheckNewStampStar(stamp, c.x, c.y), c.free) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(CheckNewStar({}, 0, 0));
    // Stamp points can be negative, so here -1, -1 is a real position that can be taken, while the
    // map stars above never match it.
    EXPECT_FALSE(CheckNewStampStar({{-1, -1}}, -1, -1));
}
