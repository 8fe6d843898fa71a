// The edit commands of the menus and the planet view, as functions of the
// document: each makes its change and returns it as an edit for the history.
// The windows and `--edit` call the same functions.
#pragma once

#include "map/MapEdit.h"
#include "map/StarMap.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace starloom {

class NamePool;

// A command that was refused before anything changed; the text says why.
class EditRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::int32_t kMaxPlanetCoordinate = 30000;
inline constexpr std::size_t kMaxPlanetName = 40;

// "turn around": mirrors about the stored extent. EditRefused, naming the
// first star, when a result would leave 0..65535 (a stale extent).
std::unique_ptr<MapEdit> mirrorStars(StarMap& map, MirrorAxis axis);
// "reroll temps": a random type 1..20 for every star; reseeds the generator.
std::unique_ptr<MapEdit> rerollTemps(StarMap& map);
// "reroll Names": every active pool name is free again, then star i gets
// drawName(i).
std::unique_ptr<MapEdit> rerollNames(StarMap& map, NamePool& pool);
// "delete Selection": the selected stars go in one pass; the selection is
// emptied. Null when nothing is selected.
std::unique_ptr<MapEdit> deleteSelection(StarMap& map);
// "del" of the planet view: the star goes; the selection keeps exactly the
// other selected stars.
std::unique_ptr<MapEdit> deletePlanet(StarMap& map, std::int32_t index);

// The planet view's fields as typed.
struct PlanetFields {
    std::string name; // Windows-1252
    std::string x;
    std::string y;
    std::string type;
};

// A position field's value 0..30000, or none.
std::optional<std::int32_t> planetCoordinate(const std::string& text);
// The message for a position field that is no valid entry.
std::string invalidCoordinateMessage(const std::string& text);

// "Update": checks every field first and stores all or nothing. EditRefused
// with the message of the first bad field (name, x, y, type); a position field
// that still holds the star's value is taken as it is.
std::unique_ptr<MapEdit> updateStar(StarMap& map, std::int32_t index, const PlanetFields& fields);

// A new position for one star, checked as "Update" checks it; the extent is
// not recomputed.
std::unique_ptr<MapEdit> moveStar(StarMap& map, std::int32_t index, std::int32_t x, std::int32_t y);

} // namespace starloom
