/*
 * Places a stamp's stars into the map and makes a stamp out of map stars. addStampToStars has two
 * ways to find taken positions, a scan of the map's stars or a small table filled from the stamp;
 * both append through appendStar and count what was left out. The table way needs a fixed order:
 * add the stamp's positions, mark those under map stars, then take them one by one. placeStamp
 * wraps the placement in an edit, and the text functions put its counts into words.
 */
#include "stamps/StampPlacement.h"

#include "util/Random.h"
#include "util/Text.h"

#include <algorithm>
#include <vector>

namespace starloom {

namespace {

// x fills the upper 16 bits and y the lower: (1, 2) gives 65538. Both must lie in 0..65535, or y
// would spill into x.
std::uint32_t key(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
}

bool onMap(std::int64_t v) {
    return v >= 0 && v <= kMaxStampPosition;
}

// The position must have passed onMap, as the casts keep just 16 bits. The star is appended before
// its name is drawn, so starCount() - 1 is its own index.
void appendStar(StarMap& map, NewStarNames& names, std::int64_t x, std::int64_t y) {
    TStars& star = map.stars.emplace_back();
    star.x = static_cast<std::uint16_t>(x);
    star.y = static_cast<std::uint16_t>(y);
    star.starType = static_cast<std::uint16_t>(Random(20) + 1);
    star.name = names.draw(map.starCount() - 1);
}

// The positions a stamp asks for, each free or taken: an open-addressing
// table of a few thousand slots, behind one bit per column and per row that
// turns away almost every map star before the table is looked at.
class StampPositions {
public:
    // The slot count is a power of two, so that a mask can stand in for the remainder, and at
    // least twice the stamp's stars: 100 stars get 256 slots. At least half the slots thus stay
    // empty, which is what ends the search in find.
    explicit StampPositions(std::size_t count) : columns_(kBitWords), rows_(kBitWords) {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
    }
    void add(std::uint16_t x, std::uint16_t y) {
        // The upper bits choose the word and the low six the bit: x = 130 sets bit 2 of word 2.
        columns_[x >> 6] |= std::uint64_t{1} << (x & 63);
        rows_[y >> 6] |= std::uint64_t{1} << (y & 63);
        std::uint64_t& s = find(x, y);
        if (s == 0)
            s = tagOf(x, y);
    }
    void markTaken(std::uint16_t x, std::uint16_t y) {
        // Two set bits do not prove a match: a stamp at (1, 2) and (3, 4) also lets (1, 4)
        // through. The table decides, and a position it lacks leaves the empty slot at 0.
        if ((columns_[x >> 6] >> (x & 63) & 1) == 0 || (rows_[y >> 6] >> (y & 63) & 1) == 0)
            return;
        std::uint64_t& s = find(x, y);
        if (s != 0)
            s |= kTaken;
    }
    // Takes an added position: false when it was taken already.
    bool take(std::uint16_t x, std::uint16_t y) {
        std::uint64_t& s = find(x, y);
        if ((s & kTaken) != 0)
            return false;
        s |= kTaken;
        return true;
    }

private:
    static constexpr std::size_t kBitWords = 65536 / 64;
    // A slot holds the position + 1 in its low 33 bits and whether it is
    // taken above them; 0 is an empty slot.
    static constexpr std::uint64_t kTaken = std::uint64_t{1} << 40;
    // Masks the taken flag off, so that a position is still found after it was marked.
    static constexpr std::uint64_t kTagBits = kTaken - 1;
    std::vector<std::uint64_t> columns_, rows_;
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;

    // The 1 keeps position (0, 0) apart from an empty slot. It is added in 64 bits, where the
    // largest key cannot wrap to 0.
    static std::uint64_t tagOf(std::uint16_t x, std::uint16_t y) { return std::uint64_t{key(x, y)} + 1; }
    // The position's slot, or the empty one where it would go.
    std::uint64_t& find(std::uint16_t x, std::uint16_t y) {
        const std::uint64_t tag = tagOf(x, y);
        // The upper half of the product, cut by the mask, is the first slot; a slot held by
        // another position sends the search on to the next, round the end of the table.
        for (std::size_t i = (tag * 0x9E3779B97F4A7C15ull) >> 32 & mask_;; i = (i + 1) & mask_)
            if (slots_[i] == 0 || (slots_[i] & kTagBits) == tag)
                return slots_[i];
    }
};

} // namespace

PlacementResult addStampToStars(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                                std::int32_t x, std::int32_t y, PositionCheck check) {
    Randomize();
    PlacementResult result;
    NewStarNames names(pool, map.stars);
    if (check == PositionCheck::LinearScan) {
        for (const TStampStar& s : stamp) {
            // Summed in 64 bits: a stamp file may hold any 32-bit offset, and the sum could
            // overflow an std::int32_t before onMap sees it.
            const std::int64_t cx = std::int64_t{x} + s.x;
            const std::int64_t cy = std::int64_t{y} + s.y;
            if (!onMap(cx) || !onMap(cy)) {
                ++result.outside;
            } else if (!CheckNewStar(map.stars, static_cast<std::int32_t>(cx),
                                     static_cast<std::int32_t>(cy))) {
                ++result.taken;
            } else {
                appendStar(map, names, cx, cy);
                ++result.added;
            }
        }
        return result;
    }

    // The stamp's positions in a small table, and one pass over the map that
    // marks those a map star stands on: the cost per map star is two bit
    // tests, wherever the stamp lands and however widely it is spread.
    StampPositions positions(stamp.size());
    for (const TStampStar& s : stamp) {
        const std::int64_t cx = std::int64_t{x} + s.x;
        const std::int64_t cy = std::int64_t{y} + s.y;
        if (onMap(cx) && onMap(cy))
            positions.add(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
    }
    // Has to run after the last add and before the first take: a position added later would miss
    // the map star on it.
    for (const TStars& star : map.stars)
        positions.markTaken(star.x, star.y);
    map.stars.reserve(map.stars.size() + stamp.size());
    for (const TStampStar& s : stamp) {
        const std::int64_t cx = std::int64_t{x} + s.x;
        const std::int64_t cy = std::int64_t{y} + s.y;
        if (!onMap(cx) || !onMap(cy)) {
            // Taking marks the position, so a second stamp star on the same spot counts as taken,
            // just as the scan finds the star appended before it.
            ++result.outside;
        } else if (!positions.take(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy))) {
            ++result.taken;
        } else {
            appendStar(map, names, cx, cy);
            ++result.added;
        }
    }
    return result;
}

StampPlaced placeStamp(StarMap& map, NamePool& pool, const std::vector<TStampStar>& stamp,
                       std::int32_t x, std::int32_t y) {
    StampPlaced placed;
    // The edit is created on the map as it was and finished once the stars are in; the placement
    // has to happen between the two.
    auto edit = std::make_unique<AppendStarsEdit>(map);
    placed.result = addStampToStars(map, pool, stamp, x, y);
    edit->finish(map);
    placed.edit = std::move(edit);
    return placed;
}

std::string placementCounts(const PlacementResult& result) {
    std::string text = countOf(result.added, "star", "stars") + " placed";
    // One taken and two outside give ", 3 left out (1 on a taken position, 2 outside 0..30000
    // ly)". With nothing left out the text ends before the bracket.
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
        text += std::to_string(result.outside) + " outside 0.." +
                std::to_string(kMaxStampPosition) + " ly";
    return text + ")";
}

std::string placementSummary(const PlacementResult& result) {
    return "Stamp: " + placementCounts(result);
}

// The indices must be valid for `stars`; they are not checked. An empty list returns early, as
// there is no first star to start the bounds from.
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
    // The division rounds down: x from 100 to 105 gives a shift of 102 and offsets from -2 to 3.
    const std::int32_t shiftX = lowX + (highX - lowX) / 2;
    const std::int32_t shiftY = lowY + (highY - lowY) / 2;
    for (TStampStar& s : stamp.stars) {
        s.x -= shiftX;
        s.y -= shiftY;
    }
    // Bounds of 5 by 40 ly give a size of 60, which leaves about 10 ly free at either end of the
    // longer side.
    stamp.size = (highY - lowY < highX - lowX ? highX - lowX : highY - lowY) + 20;
    return stamp;
}

} // namespace starloom
