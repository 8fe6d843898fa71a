// The stars that wait for a new position after a rescale put them onto other
// stars: the list, the entry shown, and the placing by hand or at random.
#pragma once

#include "map/StarMap.h"
#include "util/PositionCounts.h"

#include <cstdint>
#include <vector>

namespace starloom {

inline constexpr std::int32_t kRandomTriesPerStar = 5000;

// How a candidate spot is checked; both give the same answers.
enum class SpotCheck { Hashed, Scan };

struct RandomReplaceResult {
    std::int32_t placed = 0;
    // True when no free spot was left in the extent for a star: it and the
    // stars after it are still listed.
    bool stopped = false;
};

class Replacement {
public:
    const std::vector<std::int32_t>& replaceList() const { return list_; }
    std::int32_t replaceCursor() const { return cursor_; }
    bool replaceMode() const { return mode_; }
    bool empty() const { return list_.empty(); }
    std::int32_t size() const { return static_cast<std::int32_t>(list_.size()); }
    // The star of the shown entry; -1 when the list is empty.
    std::int32_t currentIndex() const;

    // Appends the star unless it is listed already.
    void addToReplace(std::int32_t index);
    bool isListed(std::int32_t index) const;
    bool isNotListed(std::int32_t index) const { return !isListed(index); }

    // Starts working the list off on `map`: the first entry is shown and
    // clicks place it. May be called again; it starts over.
    void showReplace(const StarMap& map);

    // True when no star outside the list stands exactly on (x, y). A point
    // that a star's coordinates cannot hold is never free.
    bool isFreeSpot(std::int32_t x, std::int32_t y) const;
    // The same answer by going through every star, as the list was once
    // checked; for comparison only.
    bool isFreeSpotByScan(const StarMap& map, std::int32_t x, std::int32_t y) const;

    void next();
    void previous();

    // Drops the shown entry once its star has a position: the last entry
    // takes its slot. The list running empty ends the replacement.
    void removeCurrent(const StarMap& map);

    // A click at ly (x, y): places the shown star there when the spot is
    // free; false, and nothing changed, when it is not.
    bool placeCurrent(StarMap& map, std::int32_t x, std::int32_t y);

    // "random replace": reseeds the generator and gives the first entry,
    // again and again, a random free spot inside the stored extent, until
    // the list or the extent's free spots run out.
    RandomReplaceResult randomReplace(StarMap& map, SpotCheck check = SpotCheck::Hashed);

    // Cursor back to the first entry, as after a random pass that stopped.
    void rewind() { cursor_ = 0; }

    // "Clear all": the listed stars keep their positions, on other stars.
    void clearAll();

private:
    std::vector<std::int32_t> list_;
    std::vector<char> listed_; // by star index, so the chart's test is O(1)
    std::int32_t cursor_ = 0;
    bool mode_ = false;
    // Positions of the stars outside the list.
    PositionCounts free_;

    // The entry leaves the list; its star now blocks its position.
    void unlist(const StarMap& map, std::int32_t index);
    void place(StarMap& map, std::int32_t index, std::int32_t x, std::int32_t y);
};

} // namespace starloom
