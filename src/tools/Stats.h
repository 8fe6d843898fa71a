// The figures of the statistics dialog and of --stats: means, the stored
// extent, the two centres with the mean distance of the stars from each, the
// mean distance to the nearest neighbour, and how types and nearest distances
// spread.
#pragma once

#include "map/StarMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace starloom {

inline constexpr std::size_t kStarTypes = 21;
inline constexpr std::size_t kNearestBins = 20;

struct MapStats {
    std::int32_t stars = 0;
    double meanType = 0, meanX = 0, meanY = 0;
    double meanDistG = 0, meanDistW = 0, meanNearest = 0;
    Extent extent; // as stored, not recomputed
    // Stars of type 1 .. 21; other types are counted nowhere.
    std::array<std::int32_t, kStarTypes> typeCounts{};
    // Nearest distances in equal bins from 0 to the largest, which the last
    // bin includes.
    std::array<std::int32_t, kNearestBins> nearestHistogram{};
    double nearestMax = 0;
};

// How each star's nearest neighbour is found; all give the same distances.
enum class NearestSearch { Cells, Tree, Pairwise };

MapStats computeStats(const StarMap& map, NearestSearch search = NearestSearch::Cells);

// What the figures read of a star: a copy small enough to hand to another
// thread.
struct StatsPoint {
    std::uint16_t x, y, starType;
};
std::vector<StatsPoint> statsPoints(const std::vector<TStars>& stars);
MapStats computeStats(const Extent& extent, const std::vector<StatsPoint>& points,
                      NearestSearch search = NearestSearch::Cells);

// Each value label's text.
struct StatsLabels {
    std::string numStars, avgType;
    std::string minX, maxX, sizeX, minY, maxY, sizeY;
    std::string geometricCenter, distGC, weightedCenter, distWC, distP;
    bool operator==(const StatsLabels&) const = default;
};
StatsLabels statsLabels(const MapStats& stats);

struct Reach;

// One JSON object, each figure rounded as its label shows it; with a reach,
// its counts as "reach".
std::string statsJson(const MapStats& stats, const Reach* reach = nullptr);

} // namespace starloom
