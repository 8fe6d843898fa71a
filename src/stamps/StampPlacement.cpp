#include "stamps/StampPlacement.h"

#include "util/Random.h"
#include "util/Text.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace starloom {

namespace {

std::uint32_t key(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
}

bool onMap(std::int64_t v) {
    return v >= 0 && v <= kMaxStampPosition;
}

void appendStar(StarMap& map, NamePool& pool, std::int64_t x, std::int64_t y) {
    TStars& star = map.stars.emplace_back();
    star.x = static_cast<std::uint16_t>(x);
    star.y = static_cast<std::uint16_t>(y);
    star.starType = static_cast<std::uint16_t>(Random(20) + 1);
    star.name = pool.drawName(map.starCount() - 1);
}

} // namespace

PlacementResult addStampToStars(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                                std::int32_t x, std::int32_t y, PositionCheck check) {
    Randomize();
    PlacementResult result;
    if (check == PositionCheck::LinearScan) {
        for (const TStampStar& s : stamp) {
            const std::int64_t cx = std::int64_t{x} + s.x;
            const std::int64_t cy = std::int64_t{y} + s.y;
            if (!onMap(cx) || !onMap(cy)) {
                ++result.outside;
            } else if (!CheckNewStar(map.stars, static_cast<std::int32_t>(cx),
                                     static_cast<std::int32_t>(cy))) {
                ++result.taken;
            } else {
                appendStar(map, pool, cx, cy);
                ++result.added;
            }
        }
        return result;
    }

    // One pass over the map: only stars inside the candidates' bounding box
    // can be hit, and only those go into the set of taken positions.
    std::int64_t lowX = std::numeric_limits<std::int64_t>::max(), highX = -1;
    std::int64_t lowY = lowX, highY = -1;
    for (const TStampStar& s : stamp) {
        const std::int64_t cx = std::int64_t{x} + s.x;
        const std::int64_t cy = std::int64_t{y} + s.y;
        if (!onMap(cx) || !onMap(cy))
            continue;
        lowX = std::min(lowX, cx);
        highX = std::max(highX, cx);
        lowY = std::min(lowY, cy);
        highY = std::max(highY, cy);
    }
    std::unordered_set<std::uint32_t> taken;
    taken.reserve(stamp.size() * 2);
    for (const TStars& star : map.stars)
        if (star.x >= lowX && star.x <= highX && star.y >= lowY && star.y <= highY)
            taken.insert(key(star.x, star.y));
    map.stars.reserve(map.stars.size() + stamp.size());
    for (const TStampStar& s : stamp) {
        const std::int64_t cx = std::int64_t{x} + s.x;
        const std::int64_t cy = std::int64_t{y} + s.y;
        if (!onMap(cx) || !onMap(cy)) {
            ++result.outside;
        } else if (!taken.insert(key(cx, cy)).second) {
            ++result.taken;
        } else {
            appendStar(map, pool, cx, cy);
            ++result.added;
        }
    }
    return result;
}

StampPlaced placeStamp(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                       std::int32_t x, std::int32_t y) {
    StampPlaced placed;
    auto edit = std::make_unique<AppendStarsEdit>(map);
    placed.result = addStampToStars(map, pool, stamp, x, y);
    edit->finish(map);
    placed.edit = std::move(edit);
    return placed;
}

std::string placementCounts(const PlacementResult& result) {
    std::string text = countOf(result.added, "star", "stars") + " placed";
    const std::int32_t left = result.taken + result.outside;
    if (left == 0)
        return text;
    text += ", " + std::to_string(left) + " left out (";
    if (result.taken > 0)
        text += std::to_string(result.taken) +
                (result.taken == 1 ? " on a taken position" : " on taken positions");
    if (result.taken > 0 && result.outside > 0)
        text += ", ";
    if (result.outside > 0)
        text += std::to_string(result.outside) + " outside 0..65535 ly";
    return text + ")";
}

std::string placementSummary(const PlacementResult& result) {
    return "Stamp: " + placementCounts(result);
}

Stamp stampFromStars(const std::vector<TStars>& stars, const std::vector<std::int32_t>& indices) {
    Stamp stamp;
    if (indices.empty()) {
        stamp.size = 20;
        return stamp;
    }
    const TStars& first = stars[static_cast<std::size_t>(indices.front())];
    std::int32_t lowX = first.x, highX = first.x, lowY = first.y, highY = first.y;
    stamp.stars.reserve(indices.size());
    for (const std::int32_t i : indices) {
        const TStars& star = stars[static_cast<std::size_t>(i)];
        stamp.stars.push_back({star.x, star.y});
        lowX = std::min<std::int32_t>(lowX, star.x);
        highX = std::max<std::int32_t>(highX, star.x);
        lowY = std::min<std::int32_t>(lowY, star.y);
        highY = std::max<std::int32_t>(highY, star.y);
    }
    const std::int32_t shiftX = lowX + (highX - lowX) / 2;
    const std::int32_t shiftY = lowY + (highY - lowY) / 2;
    for (TStampStar& s : stamp.stars) {
        s.x -= shiftX;
        s.y -= shiftY;
    }
    stamp.size = (highY - lowY < highX - lowX ? highX - lowX : highY - lowY) + 20;
    return stamp;
}

} // namespace starloom
