/*
 * Reads the arguments of a batch resize, carries it out and words its result. resizeAndReplace
 * hands the stars that collided in resizeMap to a Replacement, which places them at random if
 * asked and is cleared in either case.
 */
#include "tools/ResizeCommand.h"

#include "stamps/Replacement.h"
#include "tools/Resize.h"
#include "util/Errors.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace starloom {

std::pair<double, double> parseResizeFactors(const std::string& text) {
    const auto percents = parseIntegerTuple(text, ",", 5, 500);
    if (!percents || (*percents)[0] % 5 != 0 || (*percents)[1] % 5 != 0)
        throw ConversionError("\"" + text +
                              "\" is not PX,PY: percentages from 5 to 500 in steps of 5");
    // A percentage divided by 5 is the track-bar position: 150 gives position 30, which stands for
    // the factor 1.5.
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
    return countOf(outcome.waited, "star", "stars") + " waited, " + std::to_string(outcome.placed) +
           " placed";
}

ResizeOutcome resizeAndReplace(StarMap& map, double factorX, double factorY, ReplaceChoice choice) {
    Replacement replacement;
    for (const std::int32_t index : resizeMap(map, factorX, factorY))
        replacement.addToReplace(index);
    ResizeOutcome outcome;
    // Read before placing and clearing, so that it counts all the stars that had collided.
    outcome.waited = replacement.size();
    replacement.showReplace(map);
    // With Keep, or with nothing waiting, `placed` stays 0.
    if (choice == ReplaceChoice::Random && !replacement.empty())
        outcome.placed = replacement.randomReplace(map).placed;
    replacement.clearAll();
    return outcome;
}

} // namespace starloom
