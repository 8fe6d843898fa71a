/*
 * Answers the batch modes that open no window: four functions turn a map file into the JSON or CSV
 * text to print, and one converts a file. The summary of --info comes from a reader that keeps no
 * stars, while statistics, check and starts build a whole StarMap through readFresh. The option
 * texts of --range and --min-distance are converted by separate functions whose results the caller
 * passes in; --starts reads its own from the parsed arguments. Failures leave as exceptions, so a
 * returned text is a complete answer.
 */
#include "app/CommandLine.h"
#include "tools/Reach.h"

#include "map/MapFile.h"
#include "tools/MapCheck.h"
#include "app/EditBatch.h"
#include "tools/Starts.h"
#include "tools/Stats.h"
#include "util/Errors.h"
#include "util/Json.h"
#include "util/Numbers.h"
#include "util/Text.h"

#include <random>

namespace starloom {

namespace {

// The map as an open leaves it: read whole, extent fresh.
StarMap readFresh(const std::string& path) {
    StarMap map;
    MapContent content = readMapFile(path);
    map.replaceContent(std::move(content.stars), std::move(content.header));
    // Comes after replaceContent because it measures the stars the map holds at that moment.
    map.getGalaxyStats();
    return map;
}

std::string infoJson(const std::string& path) {
    // Counted and measured as read: no star record is kept.
    const MapSummary map = readMapSummary(path);
    const Extent& e = map.extent;
    JsonWriter json;
    // A binary map pads its header to the field; the text form holds it trimmed.
    json.beginObject()
        .field("header", trimControl(map.header))
        .field("stars", map.stars)
        .field("minX", e.minX)
        .field("minY", e.minY)
        .field("maxX", e.maxX)
        .field("maxY", e.maxY)
        .field("sizeX", e.sizeX)
        .field("sizeY", e.sizeY)
        .field("maxSize", e.maxSize)
        .field("centerX", e.centerX)
        .field("centerY", e.centerY)
        .endObject();
    return json.text();
}

} // namespace

std::string mapInfoJson(const std::string& path) {
    return namingMemory("describe \"" + path + "\"", [&] { return infoJson(path); });
}

// A missing option stays none instead of becoming 0, because 0 is a valid range: "0" makes
// mapStatsJson compute a reach, none leaves the reach out.
std::optional<std::int32_t> reachRange(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    const auto range = parseDecimal(*text, 0, kMaxReachRange);
    if (!range)
        throw notA("--range", *text, "a range in ly from 0 to 60000");
    // parseDecimal has already held the value to 0..kMaxReachRange, so the narrowing loses
    // nothing.
    return static_cast<std::int32_t>(*range);
}

std::string mapStatsJson(const std::string& path, std::optional<std::int32_t> range) {
    return namingMemory("compute the statistics of \"" + path + "\"", [&] {
        const StarMap map = readFresh(path);
        if (!range)
            return statsJson(computeStats(map));
        const Reach reach = computeReach(map.stars, *range);
        return statsJson(computeStats(map), &reach);
    });
}

// Here a missing option and a given 0 mean the same, so the result is a plain number, unlike
// reachRange's.
std::int32_t checkDistance(const std::optional<std::string>& text) {
    if (!text)
        return 0;
    const auto d = parseDecimal(*text, 0, kMaxReachRange);
    if (!d)
        throw notA("--min-distance", *text, "a distance in ly from 0 to 60000");
    return static_cast<std::int32_t>(*d);
}

CheckReport mapCheckJson(const std::string& path, std::optional<std::int32_t> range,
                         std::int32_t minDistance) {
    return namingMemory("check \"" + path + "\"", [&] {
        const StarMap map = readFresh(path);
        const std::vector<Finding> findings = checkMap(map, {range, minDistance});
        // The flag is taken from the same list as the JSON, so a caller learns whether there are
        // findings without parsing the text.
        return CheckReport{checkJson(map, findings), !findings.empty()};
    });
}

std::string mapStartsJson(const std::string& path, const ParsedArguments& options) {
    // Reads one numeric option: none when it is absent, so each use below decides between a
    // default and an error, and an exception naming the option when the text is no number in
    // low..high. For example, "--players 31" fails here, while a missing --players fails at the
    // test after the call.
    const auto number = [&](const char* name, std::int64_t low, std::int64_t high,
                            const char* expected) -> std::optional<std::int32_t> {
        const auto text = options.value(name);
        if (!text)
            return std::nullopt;
        const auto value = parseDecimal(*text, low, high);
        if (!value)
            throw notA(std::string("--") + name, *text, expected);
        return static_cast<std::int32_t>(*value);
    };
    const auto players = number("players", kMinPlayers, kMaxPlayers, "a number of players from 2 to 30");
    if (!players)
        throw UsageError("--starts needs --players N");
    const std::int32_t range =
        number("range", 1, kMaxReachRange, "a range in ly from 1 to 60000").value_or(kDefaultStartRange);
    const StarMap map = readFresh(path);
    const auto shown = [&](const StartsResult& result) {
        if (!options.has("csv"))
            return startsJson(result, map.stars);
        // Names as UTF-8, as the JSON has them; the last line break is print's.
        std::string table = cp1252ToUtf8(startsTable(result, map.stars, ','));
        table.pop_back();
        return table;
    };
    // Given homes are measured as they stand, and their count must equal --players: "1,2,3" with
    // --players 4 is refused. parseStarIds has already made the IDs 0-based.
    if (const auto homes = options.value("homes")) {
        std::vector<std::int32_t> given = parseStarIds(*homes);
        if (given.size() != static_cast<std::size_t>(*players))
            throw UsageError("--homes names " + std::to_string(given.size()) + " stars for " +
                             std::to_string(*players) + " players");
        return shown(measureStarts(map.stars, given, range));
    }
    StartsRequest request;
    request.players = *players;
    request.range = range;
    request.apart = number("apart", 0, 42427, "a distance in ly from 0 to 42427");
    // Without --seed the seed is drawn from random_device, so two runs on the same map may choose
    // different homes.
    request.seed = options.value("seed") ? seedValue(*options.value("seed"))
                                         : std::random_device{}();
    return shown(chooseStarts(map.stars, request));
}

void convertMap(const std::string& in, const std::string& out) {
    namingMemory("convert \"" + in + "\" to \"" + out + "\"", [&] {
        // The input is read completely before writing starts, so a read error leaves `out` as it
        // was.
        const MapContent content = readMapFile(in);
        writeMapFile(out, content.header, content.stars);
    });
}

} // namespace starloom
