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
};

// "PX,PY": factors in percent, multiples of 5 from 5 to 500, as the track
// bars give them; ConversionError otherwise.
std::pair<double, double> parseResizeFactors(const std::string& text);
// "random" or "keep"; ConversionError otherwise.
ReplaceChoice parseReplaceChoice(const std::string& text);

// "2 stars waited, 2 placed", for the batch note.
std::string resizeCounts(const ResizeOutcome& outcome);

// Random: "random replace", then "Clear all" if the pass stops. Keep: "Clear
// all" at once. Throws ResizeRefused before anything moves.
ResizeOutcome resizeAndReplace(StarMap& map, double factorX, double factorY, ReplaceChoice choice);

} // namespace starloom
