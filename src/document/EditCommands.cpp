/*
 * Carries out the edits of stars and returns each as a MapEdit for the history. Each command first
 * refuses bad input by throwing EditRefused, then builds its edit from the unchanged map, changes
 * the map, and lets finished() complete the edit from the result. Nothing is pushed here: the
 * caller has to hand the edit on, or the change cannot be undone.
 */
#include "document/EditCommands.h"

#include "names/NamePool.h"
#include "util/Random.h"
#include "util/Numbers.h"

#include <algorithm>

namespace starloom {

namespace {

std::string starLabel(std::size_t index) {
    return "Star " + std::to_string(index + 1);
}

// The first star whose mirrored coordinate leaves the 16-bit field.
void checkMirror(const StarMap& map, MirrorAxis axis) {
    const Extent& e = map.extent;
    // Takes 32-bit values, so a mirrored coordinate below 0 or above 65535 is caught before it is
    // stored in 16 bits.
    auto fits = [](std::int32_t v) { return v >= 0 && v <= 65535; };
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const TStars& s = map.stars[i];
        std::string bad;
        // Axis X leaves x alone and axis Y leaves y alone; any other value changes both, so both
        // are tested. When both fail, x is the one reported.
        if (axis != MirrorAxis::X && !fits(mirrored(e.minX, e.maxX, s.x)))
            bad = "x = " + std::to_string(mirrored(e.minX, e.maxX, s.x));
        else if (axis != MirrorAxis::Y && !fits(mirrored(e.minY, e.maxY, s.y)))
            bad = "y = " + std::to_string(mirrored(e.minY, e.maxY, s.y));
        if (!bad.empty())
            throw EditRefused(starLabel(i) + " would move to " + bad +
                              ", outside 0..65535: the map's extent (x " + std::to_string(e.minX) +
                              ".." + std::to_string(e.maxX) + ", y " + std::to_string(e.minY) +
                              ".." + std::to_string(e.maxY) +
                              ") no longer holds the stars. In the editor \"View\" > "
                              "\"refresh mapSize\" fits it to them.");
    }
}

void checkIndex(const StarMap& map, std::int32_t index) {
    // Indices count from 0 and IDs from 1, so index 7 on a map of seven stars is reported as ID 8.
    if (index < 0 || index >= map.starCount())
        throw EditRefused("there is no star with the ID " + std::to_string(index + 1));
}

// A position field left at the stored value keeps it, even one beyond the
// game's plane (from a generated or an outside map): only a changed field is
// checked.
std::uint16_t updatedCoordinate(const char* field, const std::string& text, std::uint16_t stored) {
    // Compares the number, not the text. A star stored at 40000 may keep 40000, while 40001 goes
    // on to the range check and is refused.
    if (const auto typed = parseDecimal(text); typed && *typed == stored)
        return stored;
    const auto value = planetCoordinate(text);
    if (!value)
        throw EditRefused(std::string(field) + ": " + invalidCoordinateMessage(text));
    return static_cast<std::uint16_t>(*value);
}

template <class Edit>
std::unique_ptr<MapEdit> finished(std::unique_ptr<Edit> edit, const StarMap& map) {
    // Must run after the change: the edit was constructed from the map before it and now gets to
    // see the map after it.
    edit->finish(map);
    return edit;
}

} // namespace

std::unique_ptr<MapEdit> mirrorStars(StarMap& map, MirrorAxis axis) {
    // Comes before the edit and the first write, so a refusal leaves the map as it was. Check and
    // mirroring use the same stored extent.
    checkMirror(map, axis);
    auto edit = std::make_unique<MirrorEdit>(map, axis);
    mirrorPositions(map, axis, map.extent);
    return finished(std::move(edit), map);
}

std::unique_ptr<MapEdit> rerollTemps(StarMap& map) {
    auto edit = std::make_unique<TypesEdit>(map);
    Randomize();
    // The draw ends at 20, so type 21, which updateStar accepts, does not come up here.
    for (TStars& s : map.stars)
        s.starType = static_cast<std::uint16_t>(Random(20) + 1);
    return finished(std::move(edit), map);
}

std::unique_ptr<MapEdit> rerollNames(StarMap& map, NamePool& pool) {
    auto edit = std::make_unique<NamesEdit>(map);
    // Once, before the loop: freeing the names again between draws would let stars share a name.
    pool.initFreeNames(true, map.stars);
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        map.stars[i].name = pool.drawName(static_cast<std::int32_t>(i));
    return finished(std::move(edit), map);
}

std::unique_ptr<MapEdit> deleteSelection(StarMap& map) {
    // MapHistory::push ignores a null edit, so a caller may pass this result straight on.
    if (map.selection().empty())
        return nullptr;
    // A copy, because the list is still needed while the stars and the selection change.
    std::vector<std::int32_t> indices = map.selection();
    auto edit = std::make_unique<RemoveStarsEdit>(map, indices);
    removeStars(map, indices);
    map.clearSelection();
    return finished(std::move(edit), map);
}

std::unique_ptr<MapEdit> deletePlanet(StarMap& map, std::int32_t index) {
    checkIndex(map, index);
    auto edit = std::make_unique<RemoveStarsEdit>(map, std::vector<std::int32_t>{index});
    // The selection is not cleared here, unlike in deleteSelection, since the other selected stars
    // stay selected.
    removeStars(map, {index});
    return finished(std::move(edit), map);
}

std::optional<std::int32_t> planetCoordinate(const std::string& text) {
    const auto value = parseDecimal(text);
    if (!value || *value < 0 || *value > kMaxPlanetCoordinate)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string invalidCoordinateMessage(const std::string& text) {
    return text + " is not a valid entry (0..30000)";
}

std::unique_ptr<MapEdit> updateStar(StarMap& map, std::int32_t index, const PlanetFields& fields) {
    checkIndex(map, index);
    // Counts bytes, which equal characters because the name is in Windows-1252.
    if (fields.name.size() > kMaxPlanetName)
        throw EditRefused("A name has at most 40 characters: " + fields.name);
    const TStars& stored = map.stars[static_cast<std::size_t>(index)];
    // The fields are parsed into locals and the map is written only after the last check, so a bad
    // type also leaves name and position untouched.
    const auto x = updatedCoordinate("x-pos", fields.x, stored.x);
    const auto y = updatedCoordinate("y-pos", fields.y, stored.y);
    const auto type = parseDecimal(fields.type);
    if (!type || *type < 1 || *type > 21)
        throw EditRefused(fields.type + " is not a valid star type (1..21)");

    auto edit = std::make_unique<StarEdit>(map, index);
    TStars& s = map.stars[static_cast<std::size_t>(index)];
    s.name = fields.name;
    s.x = x;
    s.y = y;
    s.starType = static_cast<std::uint16_t>(*type);
    return finished(std::move(edit), map);
}

std::unique_ptr<MapEdit> moveStar(StarMap& map, std::int32_t index, std::int32_t x,
                                  std::int32_t y) {
    checkIndex(map, index);
    // Tested in 32 bits before the narrowing below: -1 is refused here, where a cast would have
    // made it 65535.
    for (const std::int32_t v : {x, y})
        if (v < 0 || v > kMaxPlanetCoordinate)
            throw EditRefused(invalidCoordinateMessage(std::to_string(v)));
    auto edit = std::make_unique<StarEdit>(map, index);
    TStars& s = map.stars[static_cast<std::size_t>(index)];
    s.x = static_cast<std::uint16_t>(x);
    s.y = static_cast<std::uint16_t>(y);
    return finished(std::move(edit), map);
}

} // namespace starloom
