// The batch modes that need no window: --info, --convert, --stats, --starts.
#pragma once

#include "util/ArgumentTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace starloom {

// The JSON object that --info prints for a map file (header as read, star
// count, extent after the read). Throws the reader's errors.
std::string mapInfoJson(const std::string& path);

// --stats: the statistics dialog's figures of a map file as JSON, with the
// extent computed after the read.
// --range's value 0..60000, none when not given; ConversionError otherwise.
std::optional<std::int32_t> reachRange(const std::optional<std::string>& text);
// With a range, also how far a ship of that range gets ("reach").
std::string mapStatsJson(const std::string& path, std::optional<std::int32_t> range = {});

// --check: the findings of a map file as JSON, and whether there are any.
// --min-distance's value 0..60000 (0 when not given); ConversionError otherwise.
std::int32_t checkDistance(const std::optional<std::string>& text);
struct CheckReport {
    std::string json;
    bool findings = false;
};
CheckReport mapCheckJson(const std::string& path, std::optional<std::int32_t> range,
                         std::int32_t minDistance);
// --starts: the homes for --players N chosen (or, with --homes, measured)
// on a map file, as JSON (or with --csv as the table's CSV). UsageError or ConversionError for a bad option,
// StartsRefused for a request the map cannot meet.
std::string mapStartsJson(const std::string& path, const ParsedArguments& options);

// Reads `in` as the open command does and writes `out` as a save does,
// replacing it without a question.
void convertMap(const std::string& in, const std::string& out);

} // namespace starloom
