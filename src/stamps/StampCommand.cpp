/*
 * Carries out the stamp operations of the command line: describing a stamp file, copying map stars
 * into one, and placing one on a map. Input is read and checked first, so a bad file, index or
 * point throws before a stamp is written or the map changes.
 */
#include "stamps/StampCommand.h"

#include "map/MapFile.h"
#include "stamps/StampPlacement.h"
#include "util/Errors.h"
#include "util/Json.h"
#include "util/Numbers.h"

#include <array>
#include <limits>

#include <unordered_set>

namespace starloom {

std::string stampInfoJson(const std::string& path) {
    return namingMemory("describe the stamp file \"" + path + "\"", [&] {
        const Stamp stamp = readStampFile(path);
        JsonWriter json;
        json.beginObject().field("size", stamp.size).key("stars").beginArray();
        for (const TStampStar& star : stamp.stars)
            json.array(std::array<std::int64_t, 2>{star.x, star.y});
        json.endArray().endObject();
        return json.text();
    });
}

void copyStamp(const std::string& mapPath, const std::string& stampPath,
               const std::vector<std::int32_t>& indices) {
    namingMemory("copy stars of \"" + mapPath + "\" into \"" + stampPath + "\"", [&] {
        const MapContent map = readMapFile(mapPath);
        if (indices.empty())
            throw FormatError("--ids names no star");
        // Indices count from 0 but the messages give IDs from 1, so index 0 is reported as ID 1.
        // The whole list is checked before writing, and stampFromStars relies on that, since it
        // looks the stars up unchecked.
        std::unordered_set<std::int32_t> seen;
        for (const std::int32_t i : indices) {
            if (i < 0 || static_cast<std::size_t>(i) >= map.stars.size())
                throw FormatError("there is no star with the ID " + std::to_string(i + 1) + " in \"" +
                                  mapPath + "\" (it has " + std::to_string(map.stars.size()) +
                                  " stars)");
            if (!seen.insert(i).second)
                throw FormatError("the ID " + std::to_string(i + 1) + " is given twice");
        }
        writeStampFile(stampPath, stampFromStars(map.stars, indices));
    });
}

PlacementResult placeStampOperation(StarMap& map, NamePool& pool, const std::string& value) {
    // The file's own name may hold "@" or ",": the point comes after the last "@".
    const auto at = value.rfind('@');
    const auto point = at == std::string::npos || at == 0
                           ? std::nullopt
                           : parseIntegerTuple(std::string_view(value).substr(at + 1), ",",
                                               std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max());
    if (!point)
        throw ConversionError("\"" + value + "\" is not FILE.sls@X,Y");
    const Stamp stamp = readStampFile(value.substr(0, at));
    // Has to come before the placement, which draws a name for each star it adds.
    pool.initFreeNames(false, map.stars);
    // Only the counts are kept; the edit that placeStamp also returns is dropped here, so this
    // placement enters no history.
    return placeStamp(map, pool, stamp.stars, static_cast<std::int32_t>((*point)[0]),
                      static_cast<std::int32_t>((*point)[1]))
        .result;
}

} // namespace starloom
