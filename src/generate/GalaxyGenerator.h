// The random galaxy generator: a whole new map (newUniverse) or the points of
// a new stamp (newStamp), as a rectangle, an ellipse or a band pinched at one
// to four knots.
#pragma once

#include "map/StarMap.h"
#include "names/NamePool.h"
#include "stamps/StampStar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

// Item order of the wizard's shape radio group. The stamp page offers the
// first three.
enum class GalaxyShape {
    Rectangle = 0,
    Ellipse = 1,
    Singularities = 2,
    Spiral = 3,
    Ring = 4,
    Clusters = 5,
    Image = 6
};
inline constexpr int kGalaxyShapes = 7;
// Item order of the stamp page's shape radio group.
enum class StampShape { Empty = 0, Rectangle = 1, Ellipse = 2, Singularities = 3 };

// The shape's name on the command line: rectangle, ellipse, singularities,
// spiral, ring, clusters, image.
const char* shapeName(GalaxyShape shape);
std::optional<GalaxyShape> shapeFromName(std::string_view name);
// The stamp page's item for the shape.
inline StampShape stampShapeOf(GalaxyShape shape) {
    return static_cast<StampShape>(static_cast<int>(shape) + 1);
}

inline constexpr std::int32_t kMinKnots = 1;
inline constexpr std::int32_t kMaxKnots = 4;
inline constexpr std::int32_t kMinArms = 1;
inline constexpr std::int32_t kMaxArms = 12;
inline constexpr std::int32_t kMaxHole = 95; // percent of the outer ellipse
inline constexpr std::int32_t kMinClusters = 1;
inline constexpr std::int32_t kMaxClusters = 100;
inline constexpr std::int32_t kMaxMinDistance = 1000; // ly
// Stamps are placed onto maps, whose stars are stored in 16 bits.
inline constexpr std::int32_t kMaxGalaxySize = 65535 - 1000;
// A map galaxy lies on the game's plane, 0 .. 30000 ly on each axis.
inline constexpr std::int32_t kGamePlaneSize = 30000;
inline constexpr std::int32_t kGalaxyOrigin = 1000;

// Where a map galaxy of this side begins on its axis: 1000 ly in, or nearer
// the origin for one that would pass the plane's edge, so that it ends there.
constexpr std::int32_t galaxyOrigin(std::int32_t side) {
    return side + kGalaxyOrigin > kGamePlaneSize ? kGamePlaneSize - side : kGalaxyOrigin;
}

// How densely the image shape fills its cells: a picture's brightness, row
// by row from its top, 0 for no stars up to 255. The picture is stretched
// over the galaxy's size.
struct DensityGrid {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<std::uint8_t> values;
};
inline constexpr std::int32_t kMaxDensityCells = 1 << 22;

struct GalaxyRequest {
    GalaxyShape shape = GalaxyShape::Rectangle;
    std::int32_t knots = 1; // singularities only, 1 .. 4
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t count = 0;
    std::int32_t arms = 2;        // spiral, 1 .. 12
    std::int32_t hole = 50;       // ring, 0 .. 95 percent
    std::int32_t clusters = 8;    // clusters, 1 .. 100
    DensityGrid mask{};           // image
    std::int32_t minDistance = 0; // ly between any two stars, 0 .. 1000
};

struct GenerateResult {
    enum class Status { Generated, NotEnoughSpace, NotEnoughMemory, BadRequest };
    Status status = Status::Generated;
    std::string message{}; // fit to show; empty when generated
    // How a spaced map was made when random draws did not place every star:
    // so many stars on the lattice, and the note "12,345 of the stars set on
    // a lattice to fit 100 ly apart".
    std::int64_t onLattice = 0;
    std::string note{};
    // What a refusal for want of room says, for a window to say it in its
    // own language: the stars asked for, how far apart (0: any distance),
    // what the shape holds (-1: not worked out) and, where a rectangle's
    // positions are the limit, its width and height (else 0).
    struct Room {
        std::int32_t count = 0;
        std::int32_t apart = 0;
        std::int64_t holds = -1;
        std::int32_t width = 0;
        std::int32_t height = 0;
    } room{};

    bool ok() const { return status == Status::Generated; }
};

// How a candidate is checked against the points already accepted. Hashed
// looks the coming candidates up ahead once its table outgrows the cache;
// the others are for tests and benchmarks: the linear scan is the plain
// reference, the hashed check in order never looks ahead, the look-ahead
// always does. All accept exactly the same candidates.
enum class PositionCheck { Hashed, LinearScan, HashedInOrder, HashedLookAhead };

// True when no star of the list stands exactly on the point.
bool CheckNewStar(const std::vector<TStars>& stars, std::int32_t x, std::int32_t y);
// True when no point of the stamp has both coordinates equal to the point's.
bool CheckNewStampStar(const std::vector<TStampStar>& stamp, std::int32_t x, std::int32_t y);

// Why newUniverse would refuse the request before it draws a star, or
// nothing; a request that passes may still find too little room.
std::optional<GenerateResult> galaxyRefusal(const GalaxyRequest& request);

// Called now and then while a long spaced request is placed.
using GenerateProgress = std::function<void(std::int64_t placed, std::int64_t count)>;

// A new random map in `map.stars`, named from the pool: no current star,
// empty selection, free names rebuilt with every active name free. Header,
// modified flag and extent stay for the caller. A refused request changes
// nothing and says why.
GenerateResult newUniverse(StarMap& map, NamePool& pool, const GalaxyRequest& request,
                           PositionCheck check = PositionCheck::Hashed,
                           const GenerateProgress& progress = {});

// Fills `editedStamp` with the points of a new stamp around its origin. The
// empty shape and a refused request leave it as it was.
GenerateResult newStamp(std::vector<TStampStar>& editedStamp, StampShape shape, std::int32_t knots,
                        std::int32_t width, std::int32_t height, std::int32_t count,
                        PositionCheck check = PositionCheck::Hashed);

} // namespace starloom
