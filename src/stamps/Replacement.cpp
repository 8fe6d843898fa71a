/*
 * Keeps a list of stars waiting for new coordinates and moves them to free spots, singly at a
 * cursor or all at random. Stars are listed first; showReplace then records where the unlisted
 * ones stand, and isFreeSpot relies on that record. Despite its name `free_` holds the occupied
 * spots. `listed_` mirrors `list_` as one flag per star index, so both must change together. A
 * star is moved in the map before it is unlisted, so that its new spot counts as taken.
 */
#include "stamps/Replacement.h"

#include "util/Random.h"

#include <algorithm>
#include <utility>

namespace starloom {

namespace {

// The range of the 16-bit coordinates; a larger value would be cut by the casts and match some
// other spot.
bool holdsCoordinate(std::int32_t v) {
    return v >= 0 && v <= 65535;
}

} // namespace

std::int32_t Replacement::currentIndex() const {
    if (list_.empty())
        return -1;
    return list_[static_cast<std::size_t>(std::clamp(cursor_, 0, size() - 1))];
}

// Negative indexes and stars already listed are ignored, so an index stands in the list once at
// most. The flags grow only as far as the highest index needs.
void Replacement::addToReplace(std::int32_t index) {
    if (index < 0 || isListed(index))
        return;
    if (static_cast<std::size_t>(index) >= listed_.size())
        listed_.resize(static_cast<std::size_t>(index) + 1, 0);
    listed_[static_cast<std::size_t>(index)] = 1;
    list_.push_back(index);
}

bool Replacement::isListed(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < listed_.size() &&
           listed_[static_cast<std::size_t>(index)];
}

void Replacement::showReplace(const StarMap& map) {
    free_ = PositionCounts(map.stars.size());
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (!isListed(static_cast<std::int32_t>(i)))
            free_.add(map.stars[i].x, map.stars[i].y);
    cursor_ = 0;
    mode_ = !list_.empty();
}

bool Replacement::isFreeSpot(std::int32_t x, std::int32_t y) const {
    if (!holdsCoordinate(x) || !holdsCoordinate(y))
        return false;
    return !free_.contains(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

// Answers from the map and the list alone, without `free_`. A listed star does not block its spot,
// since it is going to leave it.
bool Replacement::isFreeSpotByScan(const StarMap& map, std::int32_t x, std::int32_t y) const {
    if (!holdsCoordinate(x) || !holdsCoordinate(y))
        return false;
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& s = map.stars[i];
        if (s.x == x && s.y == y &&
            std::find(list_.begin(), list_.end(), static_cast<std::int32_t>(i)) == list_.end())
            return false;
    }
    return true;
}

void Replacement::next() {
    if (!list_.empty())
        cursor_ = cursor_ + 1 >= size() ? 0 : cursor_ + 1;
}

void Replacement::previous() {
    if (!list_.empty())
        cursor_ = cursor_ <= 0 ? size() - 1 : cursor_ - 1;
}

// Takes the coordinates from the map as they are now, so place() has to come first when the star
// moves. Removing the index from `list_` is left to the caller.
void Replacement::unlist(const StarMap& map, std::int32_t index) {
    listed_[static_cast<std::size_t>(index)] = 0;
    const TStars& s = map.stars[static_cast<std::size_t>(index)];
    free_.add(s.x, s.y);
}

// Also serves to drop a star without moving it: the spot where it stands then counts as taken
// again.
void Replacement::removeCurrent(const StarMap& map) {
    if (list_.empty())
        return;
    const auto at = static_cast<std::size_t>(std::clamp(cursor_, 0, size() - 1));
    unlist(map, list_[at]);
    // The last entry fills the gap, which saves shifting but changes the order: removing the first
    // of 4, 7, 9 leaves 9, 7. When the last entry itself goes, the cursor steps back instead.
    if (at + 1 == list_.size()) {
        --cursor_;
    } else {
        list_[at] = list_.back();
    }
    list_.pop_back();
    if (list_.empty())
        clearAll();
    else
        cursor_ = std::max(cursor_, 0);
}

void Replacement::place(StarMap& map, std::int32_t index, std::int32_t x, std::int32_t y) {
    TStars& s = map.stars[static_cast<std::size_t>(index)];
    s.x = static_cast<std::uint16_t>(x);
    s.y = static_cast<std::uint16_t>(y);
}

bool Replacement::placeCurrent(StarMap& map, std::int32_t x, std::int32_t y) {
    const std::int32_t index = currentIndex();
    if (index < 0 || index >= map.starCount() || !isFreeSpot(x, y))
        return false;
    place(map, index, x, y);
    removeCurrent(map);
    return true;
}

// Places the listed stars inside the map's extent until the list is empty or no spot can be found.
// `stopped` reports the second case, and the stars not placed remain listed.
RandomReplaceResult Replacement::randomReplace(StarMap& map, SpotCheck check) {
    Randomize();
    const Extent& e = map.extent;
    const std::int32_t w = e.maxX - e.minX;
    const std::int32_t h = e.maxY - e.minY;
    const auto isFree = [&](std::int32_t x, std::int32_t y) {
        return check == SpotCheck::Hashed ? isFreeSpot(x, y) : isFreeSpotByScan(map, x, y);
    };
    // Once a star misses kRandomTriesPerStar times the extent is nearly
    // full: its free spots are listed once and the rest drawn from them, so
    // that the pass stops only when no free spot is left.
    std::vector<std::pair<std::int32_t, std::int32_t>> spots;
    bool spotsListed = false;
    std::size_t spotsUsed = 0;
    const auto listSpots = [&] {
        spotsListed = true;
        // Random(0) gives 0: an extent 0 wide has one column.
        const std::int64_t columns = std::max(w, 1);
        // 64-bit counts keep the product below from overflowing. With 500 stars the limit is 2000
        // + 1048576 = 1050576 spots, so an extent of 2000 by 2000 is not listed.
        const std::int64_t rows = std::max(h, 1);
        // Far more room than stars and the random draws would not have
        // missed: there is nothing to list then.
        if (columns * rows > 4 * static_cast<std::int64_t>(map.stars.size()) + (1 << 20))
            return;
        for (std::int32_t x = e.minX; x < e.minX + columns; ++x)
            for (std::int32_t y = e.minY; y < e.minY + rows; ++y)
                if (isFree(x, y))
                    spots.emplace_back(x, y);
    };
    RandomReplaceResult result;
    // The first entry goes each time; the rest keep their order. The entries
    // placed are dropped together at the end.
    std::size_t done = 0;
    while (done < list_.size()) {
        // The scan asks the list itself, so a placed entry leaves it at once.
        const std::size_t at = check == SpotCheck::Scan ? 0 : done;
        const std::int32_t index = list_[at];
        bool found = false;
        // Once the spots have been listed, later stars skip the random tries and draw from the
        // list directly.
        for (std::int32_t tries = 0; !spotsListed && tries < kRandomTriesPerStar && !found;
             ++tries) {
            const std::int32_t x = Random(w) + e.minX;
            const std::int32_t y = Random(h) + e.minY;
            found = isFree(x, y);
            if (found)
                place(map, index, x, y);
        }
        if (!found && !spotsListed)
            listSpots();
        // The listed spots need no second check: from here on stars are placed only on spots of
        // this list, and used ones are not drawn again.
        if (!found && spotsUsed < spots.size()) {
            // Used spots gather at the front. With three spots and one used, the draw is among
            // positions 1 and 2, and the swap brings the pick to position 1.
            const std::size_t pick =
                spotsUsed + static_cast<std::size_t>(
                                Random(static_cast<std::int32_t>(spots.size() - spotsUsed)));
            std::swap(spots[spotsUsed], spots[pick]);
            place(map, index, spots[spotsUsed].first, spots[spotsUsed].second);
            ++spotsUsed;
            found = true;
        }
        if (!found) {
            result.stopped = true;
            break;
        }
        unlist(map, index);
        if (check == SpotCheck::Scan)
            list_.erase(list_.begin());
        else
            ++done;
        ++result.placed;
    }
    // Dropping the placed entries in one go avoids shifting the list for each star; `done` counts
    // just those.
    if (check == SpotCheck::Hashed)
        list_.erase(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(done));
    cursor_ = 0;
    if (list_.empty())
        clearAll();
    return result;
}

// `free_` is left as it is; showReplace builds it anew for the next list.
void Replacement::clearAll() {
    list_.clear();
    listed_.clear();
    cursor_ = 0;
    mode_ = false;
}

} // namespace starloom
