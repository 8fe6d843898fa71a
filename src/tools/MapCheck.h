// What players would trip on in a map: stars on one position or too close
// together, names given twice or that the game cannot show, stars off the
// game's plane or of no type, stars a ship of some range cannot reach, a
// header the binary map cannot hold. Each finding names its stars; the
// kinds with an obvious mend have one, made as one edit.
#pragma once

#include "map/MapEdit.h"
#include "map/StarMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

class NamePool;

enum class FindingKind {
    SamePosition,
    TooClose,
    SameName,
    EmptyName,
    BlankName,
    UnshownName, // a character beyond what Windows-1252 shows
    OffPlane,
    BadType,
    Unreached, // isolated, or in a small group apart from the largest
    EmptyHeader,
    LongHeader,
};
inline constexpr int kFindingKinds = 11;

// The kind's name in the JSON and for --edit --mend: "same-position", ...
const char* findingKindName(FindingKind kind);
std::optional<FindingKind> findingKindFromName(std::string_view name);

// A group apart from the largest counts as unreached below this share of
// the stars, in percent.
inline constexpr std::int32_t kSmallGroupPercent = 5;

struct Finding {
    FindingKind kind = FindingKind::SamePosition;
    std::vector<std::int32_t> stars; // indices, ascending; none for the header
    // TooClose: the distance; Unreached: the range.
    double distance = 0;
    // TooClose: the distance asked for; Unreached: the largest group's size;
    // LongHeader: the header's length.
    std::int32_t count = 0;
    std::string message; // English, fit to show

    bool operator==(const Finding&) const = default;
};

struct CheckOptions {
    std::optional<std::int32_t> range; // unreached stars only with a range
    std::int32_t minDistance = 0;      // 0: no distance is too close
};

// Every finding, kind by kind in the order of FindingKind, each kind's in
// the order of its first star.
std::vector<Finding> checkMap(const StarMap& map, const CheckOptions& options);

// One JSON object: the number of stars and the findings, each with its
// kind, its stars (ID, position, name) and its message.
std::string checkJson(const StarMap& map, const std::vector<Finding>& findings);

// Whether the kind has a mend: names from the pool for names twice, empty or
// blank; a star off the plane moved back onto it; a type outside 1..21 to
// the nearest within.
bool hasMend(FindingKind kind);

// Mends one finding as one edit, or null when its kind has none. EditRefused
// when the map no longer has the finding (changed since the check). Names
// come from the pool's free names, rebuilt without the names the stars carry.
std::unique_ptr<MapEdit> mendFinding(StarMap& map, NamePool& pool, const Finding& finding);

// --edit --mend: checks the map and mends every finding of the kinds given
// that has a mend; returns how many were mended.
std::int32_t mendFindings(StarMap& map, NamePool& pool, const std::vector<FindingKind>& kinds);
// "all" or a comma-separated list of kinds with a mend; ConversionError else.
std::vector<FindingKind> parseMendKinds(const std::string& text);

} // namespace starloom
