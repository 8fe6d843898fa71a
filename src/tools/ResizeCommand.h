// The resize as one batch step: scale, then deal with the stars that landed
// on others, by random placement or by leaving them stacked.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <string>

namespace starloom {

enum class ReplaceChoice { Random, Keep };

struct ResizeOutcome {
    std::int32_t waited = 0;
    std::int32_t placed = 0;
    // Random: the stars still waiting when the free positions ran out. Keep:
    // none; `sharing` stars then stand on `shared` positions held twice or more.
    std::int32_t left = 0;
    std::int32_t sharing = 0;
    std::int32_t shared = 0;
};

// "PX,PY": factors in percent, multiples of 5 from 5 to 500, as the track
// bars give them; ConversionError otherwise.
std::pair<double, double> parseResizeFactors(const std::string& text);
// "random" or "keep"; ConversionError otherwise.
ReplaceChoice parseReplaceChoice(const std::string& text);

// "2 stars waited, 2 placed", for the batch note; with stars kept on others
// also how many share a position.
std::string resizeCounts(const ResizeOutcome& outcome);
// Why a random resize that left stars waiting is not written.
std::string resizeRoomMessage(const ResizeOutcome& outcome);

// Random: "random replace"; the stars it found no free position for are
// counted in `left` and stay on the stars they met. Keep: "Clear all" at
// once. Throws ResizeRefused before anything moves.
ResizeOutcome resizeAndReplace(StarMap& map, double factorX, double factorY, ReplaceChoice choice);

} // namespace starloom
