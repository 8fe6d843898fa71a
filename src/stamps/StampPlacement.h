// Placing a stamp into the map, and turning stars of the map into a stamp.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "map/MapEdit.h"
#include "map/StarMap.h"
#include "names/NamePool.h"
#include "stamps/Stamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace starloom {

// Placed stars stay on the game's plane, as moves and symmetry's copies do.
inline constexpr std::int64_t kMaxStampPosition = kGamePlaneSize;

struct PlacementResult {
    std::int32_t added = 0;
    std::int32_t taken = 0;   // left out: a star stood there already
    std::int32_t outside = 0; // left out: beyond 0..30000 ly

    bool operator==(const PlacementResult&) const = default;
};

// Appends a star for each stamp star, in stamp order, centred on (x, y):
// a random type 1..20 and a name from the pool, unless the position is
// taken (also by a star placed earlier in this call) or outside 0..30000.
// Existing stars never move. The extent is left as it is.
PlacementResult addStampToStars(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                                std::int32_t x, std::int32_t y,
                                PositionCheck check = PositionCheck::Hashed);

// The placement of a click, as one edit for the history: an edit also when
// nothing was added, since the click was a placement all the same.
struct StampPlaced {
    std::unique_ptr<MapEdit> edit;
    PlacementResult result;
};
StampPlaced placeStamp(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                       std::int32_t x, std::int32_t y);

// How many were placed, and what was left out and why.
std::string placementCounts(const PlacementResult& result);
// The same for the status bar, after "Stamp: ".
std::string placementSummary(const PlacementResult& result);

// The stars at the indices, in that order, as a stamp centred on the middle
// of their bounding box, 20 ly wider than its longer side.
Stamp stampFromStars(const std::vector<TStars>& stars, const std::vector<std::int32_t>& indices);

} // namespace starloom
