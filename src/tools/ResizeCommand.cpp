/*
 * Reads the two text arguments of a batch resize into factors and a choice, runs the resize on the
 * map and words its outcome. resizeAndReplace scales first; the stars that the scaling reports as
 * collided become the waiting list of a Replacement, which either places them at random or is
 * cleared with the stars left stacked. The counts gathered on the way fill a ResizeOutcome, which
 * the two message functions turn into text.
 */
#include "tools/ResizeCommand.h"

#include "stamps/Replacement.h"
#include "tools/Resize.h"
#include "util/Errors.h"
#include "util/PositionCounts.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace starloom {

std::pair<double, double> parseResizeFactors(const std::string& text) {
    const auto percents = parseIntegerTuple(text, ",", 5, 500);
    if (!percents || (*percents)[0] % 5 != 0 || (*percents)[1] % 5 != 0)
        throw ConversionError("\"" + text +
                              "\" is not PX,PY: percentages from 5 to 500 in steps of 5");
    // One track-bar position is 5 percent, so 150 becomes position 30 and the factor 30 / 20 =
    // 1.5.
    return {factorOfPosition(static_cast<int>((*percents)[0] / 5)),
            factorOfPosition(static_cast<int>((*percents)[1] / 5))};
}

ReplaceChoice parseReplaceChoice(const std::string& text) {
    if (text == "random")
        return ReplaceChoice::Random;
    if (text == "keep")
        return ReplaceChoice::Keep;
    throw ConversionError("\"" + text + "\" is not random or keep");
}

std::string resizeCounts(const ResizeOutcome& outcome) {
    std::string text = countOf(outcome.waited, "star", "stars") + " waited, " +
                       std::to_string(outcome.placed) + " placed";
    if (outcome.sharing > 0)
        text += "; " + std::to_string(outcome.sharing) + " stars share " +
                countOf(outcome.shared, "position", "positions");
    return text;
}

std::string resizeRoomMessage(const ResizeOutcome& outcome) {
    return "the resized map has room for " + std::to_string(outcome.placed) + " of the " +
           std::to_string(outcome.waited) + " stars that met; nothing written";
}

ResizeOutcome resizeAndReplace(StarMap& map, double factorX, double factorY, ReplaceChoice choice) {
    Replacement replacement;
    for (const std::int32_t index : resizeMap(map, factorX, factorY))
        replacement.addToReplace(index);
    ResizeOutcome outcome;
    // Taken before the random placement, because afterwards size() tells only how many are still
    // waiting.
    outcome.waited = replacement.size();
    replacement.showReplace(map);
    if (choice == ReplaceChoice::Random && !replacement.empty()) {
        const RandomReplaceResult result = replacement.randomReplace(map);
        outcome.placed = result.placed;
        outcome.left = replacement.size();
    } else if (!replacement.empty()) {
        // A position adds one to `shared` however many stars stand on it, while `sharing` counts
        // every star there, the one that was met included: three stars on one spot give 1 and 3.
        PositionCounts stacks(map.stars.size());
        for (const TStars& s : map.stars)
            if (stacks.add(s.x, s.y) == 1)
                ++outcome.shared;
        for (const TStars& s : map.stars)
            if (stacks.count(s.x, s.y) > 1)
                ++outcome.sharing;
    }
    replacement.clearAll();
    return outcome;
}

} // namespace starloom
