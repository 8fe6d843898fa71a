/*
 * Scales star positions about the minimum corner of the stored extent and lists the stars that
 * land on an occupied position. scaledPositions works out every new position first and throws
 * before the map is touched. resizeMap then looks for collisions in the plan and applies it, while
 * resizeMapByScan compares and moves star by star. The extent is the origin of the scaling, so it
 * is recomputed only after all stars have moved.
 */
#include "tools/Resize.h"

#include "util/PositionCounts.h"
#include "util/Rounding.h"

#include <algorithm>
#include <string>

namespace starloom {

// Rounding also removes binary noise: 0.55 * 100.0 comes out slightly above 55.
std::int64_t factorPercent(double factor) {
    return roundHalfEven(factor * 100.0);
}

std::int64_t scaledSize(std::int32_t size, double factor) {
    return roundHalfEven(size * factor);
}

// The origin itself stays in place and only the distance from it is scaled: 130 about 100 at
// factor 0.5 gives 115.
std::int64_t scaledCoordinate(std::int32_t value, std::int32_t origin, double factor) {
    return origin + roundHalfEven(static_cast<double>(value - origin) * factor);
}

namespace {

constexpr std::int64_t kMaxCoordinate = 65535;

std::string trimmedName(const TStars& star) {
    std::string name = star.name.str();
    // For a name of blanks only the search returns npos, and npos + 1 wraps to 0, so the whole
    // name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

[[noreturn]] void refuse(const StarMap& map, std::size_t index, char axis, std::int64_t value) {
    throw ResizeRefused("Star " + std::to_string(index + 1) + " (" + trimmedName(map.stars[index]) +
                        ") would get " + axis + " " + std::to_string(value) +
                        ", but a coordinate holds only 0 to " + std::to_string(kMaxCoordinate) +
                        ". The map was not resized.");
}

// The new positions, refused as a whole when one does not fit; the
// collisions are left to the caller.
ResizePlan scaledPositions(const StarMap& map, double factorX, double factorY) {
    const Extent& e = map.extent;
    ResizePlan plan;
    plan.x.reserve(map.stars.size());
    plan.y.reserve(map.stars.size());
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& s = map.stars[i];
        const std::int64_t nx = scaledCoordinate(s.x, e.minX, factorX);
        const std::int64_t ny = scaledCoordinate(s.y, e.minY, factorY);
        // The check has to come before the cast to 16 bits, which would quietly turn 65536 into 0.
        // A star at 40000 with minimum 0 and factor 2 would get 80000 and is refused.
        if (nx < 0 || nx > kMaxCoordinate)
            refuse(map, i, 'x', nx);
        if (ny < 0 || ny > kMaxCoordinate)
            refuse(map, i, 'y', ny);
        plan.x.push_back(static_cast<std::uint16_t>(nx));
        plan.y.push_back(static_cast<std::uint16_t>(ny));
    }
    // The view is no star's coordinate: it only has to stay in 32 bits.
    const auto clamp32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    plan.viewX = clamp32(scaledCoordinate(map.viewX, e.minX, factorX));
    plan.viewY = clamp32(scaledCoordinate(map.viewY, e.minY, factorY));
    return plan;
}

} // namespace

ResizePlan planResize(const StarMap& map, double factorX, double factorY) {
    ResizePlan plan = scaledPositions(map, factorX, factorY);
    // Only a star of lower index, already moved, can make a star collide.
    PositionCounts taken(plan.x.size());
    // Stars enter in index order, so of three stars on one position the second and third are
    // listed.
    for (std::size_t i = 0; i < plan.x.size(); ++i)
        if (taken.add(plan.x[i], plan.y[i]) != 0)
            plan.collided.push_back(static_cast<std::int32_t>(i));
    return plan;
}

void applyResize(StarMap& map, const ResizePlan& plan) {
    // Plan and map are matched by index alone, so the star list must not change between planResize
    // and applyResize.
    for (std::size_t i = 0; i < map.stars.size() && i < plan.x.size(); ++i) {
        map.stars[i].x = plan.x[i];
        map.stars[i].y = plan.y[i];
    }
    map.viewX = plan.viewX;
    map.viewY = plan.viewY;
    map.getGalaxyStats();
}

std::vector<std::int32_t> resizeMap(StarMap& map, double factorX, double factorY) {
    ResizePlan plan = planResize(map, factorX, factorY);
    applyResize(map, plan);
    // A member of a local variable is not moved implicitly on return; without std::move the list
    // would be copied.
    return std::move(plan.collided);
}

std::vector<std::int32_t> resizeMapByScan(StarMap& map, double factorX, double factorY) {
    ResizePlan plan = scaledPositions(map, factorX, factorY);
    std::vector<std::int32_t> listed;
    const auto checkCollision = [&](std::uint16_t newX, std::uint16_t newY, std::size_t index) {
        // Stars below `index` already hold their new positions here, because the loop below moves
        // each star before going on to the next.
        for (std::size_t j = 0; j < index; ++j)
            if (map.stars[j].x == newX && map.stars[j].y == newY) {
                // A star can match several earlier ones that are stacked together, but it is
                // listed once.
                if (std::find(listed.begin(), listed.end(), static_cast<std::int32_t>(index)) ==
                    listed.end())
                    listed.push_back(static_cast<std::int32_t>(index));
            }
    };
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        checkCollision(plan.x[i], plan.y[i], i);
        map.stars[i].x = plan.x[i];
        map.stars[i].y = plan.y[i];
    }
    map.viewX = plan.viewX;
    map.viewY = plan.viewY;
    map.getGalaxyStats();
    return listed;
}

} // namespace starloom
