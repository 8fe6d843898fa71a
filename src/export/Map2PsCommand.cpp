/*
 * Turns a map2ps argument list into one EPS file written beside its map. The list is parsed into
 * options and a map path, the output path is derived from these, and the run then reads the map,
 * renders it and writes the result. No state is kept between the steps: the parsed struct carries
 * everything. The help check is separate from the parser, which knows no help option, so it has to
 * come before parsing.
 */
#include "export/Map2PsCommand.h"

#include "map/MapFile.h"
#include "util/Errors.h"
#include "util/Files.h"
#include "util/Numbers.h"

#include <algorithm>

namespace starloom {

std::string map2PsHelp() {
    return std::string(kMap2PsUsage) +
           "\n"
           "Writes the map file MAP.map as an EPS page beside it: MAP.eps, or MAPK.eps\n"
           "for the region cell K.\n"
           "\n"
           "  -aN         paper DIN A N, 0 to 6 (default 4)\n"
           "  -qK         only the quarter-size cell K, 1 to 9, numbered like a keypad\n"
           "  -nK         only the ninth K, 1 to 9, numbered like a keypad\n"
           "  -pN         font size of the names, 1 to 100 pt (default 7)\n"
           "  -l          a legend of the star-heat letters\n"
           "  -gN         grid lines every N ly, 1 to 30000 (default none)\n"
           "  MAP         the map's path without \".map\", last\n"
           "  -h, --help  this text\n";
}

// Looks at the last argument too, which the parser would take as a map named "-h".
bool asksForHelp(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

Map2PsArguments parseMap2PsArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        throw ConversionError(kMap2PsUsage);
    Map2PsArguments result;
    EpsOptions& options = result.options;
    // Stops one short of the end: the last argument is the map even when it starts with a dash. A
    // repeated option overwrites the earlier one.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The min keeps substr from throwing out_of_range on an empty or one-character argument,
        // since the length is checked only afterwards.
        const std::string_view value = std::string_view(argument).substr(std::min<std::size_t>(2, argument.size()));
        if (argument.size() < 2 || argument[0] != '-')
            throw ConversionError(argument + ": unexpected argument; the map comes last");
        switch (argument[1]) {
        case 'a': {
            const auto n = parseDecimal(value, 0, 6);
            if (!n)
                throw notA(argument, value, "a paper of DIN A 0 to 6");
            options.paper = static_cast<int>(*n);
            break;
        }
        case 'q':
        case 'n': {
            const auto cell = parseDecimal(value, 1, 9);
            if (!cell)
                throw notA(argument, value, "a region cell of 1 to 9");
            // Kind and cell are set together, so after "-q3 -n5" the region is ninth 5.
            options.regionKind = argument[1] == 'q' ? RegionKind::Quarter : RegionKind::Ninth;
            options.cell = static_cast<int>(*cell);
            break;
        }
        case 'p': {
            const auto size = parseReal(value);
            if (!size || *size < 1 || *size > 100)
                throw notA(argument, value, "a font size of 1 to 100 pt");
            options.fontSize = *size;
            break;
        }
        case 'l':
            // Takes no value, so "-l1" is refused.
            if (!value.empty())
                throw ConversionError(argument + ": unknown option");
            options.legend = true;
            break;
        case 'g': {
            const auto step = parseDecimal(value, 1, 30000);
            if (!step)
                throw notA(argument, value, "a grid of 1 to 30000 ly");
            options.grid = static_cast<std::int32_t>(*step);
            break;
        }
        default:
            throw ConversionError(argument + ": unknown option");
        }
    }
    result.map = arguments.back();
    if (result.map.empty())
        throw ConversionError(kMap2PsUsage);
    return result;
}

// With map "maps/core" and cell 7 this gives "maps/core7.eps", for -q7 and -n7 alike; without a
// region, "maps/core.eps".
std::string epsPathOf(const Map2PsArguments& arguments) {
    std::string path = arguments.map;
    if (arguments.options.regionKind)
        path += std::to_string(arguments.options.cell);
    return path + ".eps";
}

std::string runMap2Ps(const Map2PsArguments& arguments) {
    const std::string path = epsPathOf(arguments);
    return namingMemory("render \"" + arguments.map + ".map\" to \"" + path + "\"", [&] {
        const MapContent map = readMapFile(arguments.map + ".map");
        // The page is rendered in full before the write begins, so a failed read or render leaves
        // an existing EPS as it was.
        writeFileAtomically(path, writeEps(map.header, map.stars, arguments.options));
        return path;
    });
}

} // namespace starloom
