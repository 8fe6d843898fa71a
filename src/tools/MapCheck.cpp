/*
 * Checks a star map for faults in its positions, names, types, reach and header, and mends some of
 * them. checkMap runs its checks in a fixed order, each appending findings to one list; a finding
 * holds star indices, not copies, so it is good only for the map as it was checked. mendFinding
 * therefore tests the fault again before it edits and refuses a finding that no longer fits.
 * mendFindings joins the two, for the kinds that parseMendKinds reads from a text.
 */
#include "tools/MapCheck.h"

#include "document/EditCommands.h"
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "tools/Reach.h"
#include "util/Errors.h"
#include "util/Json.h"
#include "util/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <set>
#include <unordered_set>

namespace starloom {

namespace {

// Indexed by the value of FindingKind, so the order must follow the enum. A kind added there
// without a name here would leave a null pointer at the end, which the comparison in
// findingKindFromName cannot take.
constexpr std::array<const char*, kFindingKinds> kKindNames = {
    "same-position", "too-close", "same-name", "empty-name",   "blank-name",  "unshown-name",
    "off-plane",     "bad-type",  "unreached", "empty-header", "long-header",
};

constexpr std::int32_t kMinType = 1;
constexpr std::int32_t kMaxType = 21;
// More IDs than this are summed up in a message.
constexpr std::size_t kListedIds = 6;

Finding finding(FindingKind kind, std::vector<std::int32_t> stars = {}) {
    Finding f;
    f.kind = kind;
    f.stars = std::move(stars);
    return f;
}

std::string shownName(const TStars& s) {
    return trimControl(s.name.view());
}

// IDs are indices plus one. Index 4 alone gives "ID 5"; indices 0, 1, 2 give "IDs 1, 2 and 3";
// eight stars from index 0 give "IDs 1, 2, 3, 4, 5, 6 and 2 more", where the last listed ID gets a
// comma because the "and" belongs to the rest.
std::string idsText(const std::vector<std::int32_t>& stars) {
    if (stars.size() == 1)
        return "ID " + std::to_string(stars[0] + 1);
    const std::size_t listed = std::min(stars.size(), kListedIds);
    std::string text = "IDs ";
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0)
            text += i + 1 == listed && listed == stars.size() ? " and " : ", ";
        text += std::to_string(stars[i] + 1);
    }
    if (listed < stars.size())
        text += " and " + std::to_string(stars.size() - listed) + " more";
    return text;
}

std::string lyText(double ly) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", ly);
    return buf;
}

// Puts x in the upper and y in the lower 16 bits, so (2, 3) becomes 131075. Two positions share a
// key only if they are equal, as long as both coordinates lie within 0 to 65535.
std::uint32_t positionKey(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
}

bool offPlane(const TStars& s) {
    return s.x > kMaxPlanetCoordinate || s.y > kMaxPlanetCoordinate;
}

bool badType(const TStars& s) {
    return s.starType < kMinType || s.starType > kMaxType;
}

// An empty name is left to the EmptyName check, so a star never gets both findings.
bool blankName(const TStars& s) {
    return !s.name.empty() && trimControlView(s.name.view()).empty();
}

// A byte the game's text cannot show: a control character, or one of the
// code page's five unassigned bytes.
bool unshownByte(char c) {
    // The cast keeps bytes from 0x80 up positive where char is signed. The test is on the code
    // point, not the byte: 0x80 is the euro sign, U+20AC, and passes.
    const char32_t cp = cp1252ToCodePoint(static_cast<unsigned char>(c));
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// What the trim takes off the ends does not count; a control character between two letters does.
bool unshownName(const TStars& s) {
    const std::string_view name = trimControlView(s.name.view());
    return std::any_of(name.begin(), name.end(), unshownByte);
}

// Groups of two or more indices that `same` puts together once `less` has
// sorted them (stably, so each group stays ascending), ordered by their
// first index.
template <class Less, class Same>
std::vector<std::vector<std::int32_t>> groupsOf(std::vector<std::int32_t> indices, Less less,
                                                Same same) {
    // `less` and `same` must agree: indices that are the same have to sort next to each other, or
    // their group falls apart. With the keys A B A C B the indices sort to 0 2 1 4 3, giving the
    // groups {0, 2} and {1, 4}, while 3 is dropped as a run of one.
    std::stable_sort(indices.begin(), indices.end(), less);
    std::vector<std::vector<std::int32_t>> groups;
    for (std::size_t i = 0; i < indices.size();) {
        std::size_t j = i + 1;
        while (j < indices.size() && same(indices[i], indices[j]))
            ++j;
        if (j - i > 1)
            groups.emplace_back(indices.begin() + static_cast<std::ptrdiff_t>(i),
                                indices.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    // The groups come out in key order. No index is in two groups, so the first indices differ and
    // settle the order completely.
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return groups;
}

std::vector<std::int32_t> allIndices(const StarMap& map) {
    std::vector<std::int32_t> all(map.stars.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

void samePositions(const StarMap& map, std::vector<Finding>& out) {
    const auto key = [&](std::int32_t i) {
        const TStars& s = map.stars[static_cast<std::size_t>(i)];
        return positionKey(s.x, s.y);
    };
    for (auto& group : groupsOf(
             allIndices(map), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); },
             [&](std::int32_t a, std::int32_t b) { return key(a) == key(b); })) {
        // The star is looked up before the group is moved into the finding, since the group cannot
        // be relied on to hold indices afterwards.
        const TStars& s = map.stars[static_cast<std::size_t>(group.front())];
        Finding f = finding(FindingKind::SamePosition, std::move(group));
        f.message = idsText(f.stars) + " stand on the same position " + std::to_string(s.x) + "," +
                    std::to_string(s.y);
        out.push_back(std::move(f));
    }
}

// A distance of 0 or less switches the check off. Each close pair is a finding of its own, so
// three stars near each other can give three.
void tooClose(const StarMap& map, std::int32_t minDistance, std::vector<Finding>& out) {
    if (minDistance <= 0)
        return;
    // Widened before multiplying: a distance of 50000 squared is 2,500,000,000, more than 32
    // signed bits hold.
    const std::int64_t limit2 = std::int64_t{minDistance} * minDistance;
    auto links = reachLinks(map.stars, minDistance);
    std::sort(links.begin(), links.end());
    for (const auto& [a, b] : links) {
        const TStars& s = map.stars[static_cast<std::size_t>(a)];
        const TStars& t = map.stars[static_cast<std::size_t>(b)];
        // Squares are compared as whole numbers, so no rounding decides at the limit. With a
        // minimum of 5, an offset of (3, 4) gives 25 and is far enough; (3, 3) gives 18 and is
        // reported as 4.2 ly.
        const std::int64_t dx = std::int64_t{s.x} - t.x, dy = std::int64_t{s.y} - t.y;
        const std::int64_t d2 = dx * dx + dy * dy;
        // Stars on one position are their own finding.
        if (d2 == 0 || d2 >= limit2)
            continue;
        Finding f = finding(FindingKind::TooClose, {a, b});
        f.distance = distance(s.x, s.y, t.x, t.y);
        f.count = minDistance;
        f.message = idsText(f.stars) + " are " + lyText(f.distance) + " ly apart, closer than " +
                    std::to_string(minDistance) + " ly";
        out.push_back(std::move(f));
    }
}

void sameNames(const StarMap& map, std::vector<Finding>& out) {
    // Stars whose trimmed name is empty stay out, or all of them together would be reported as
    // sharing one name.
    std::vector<std::int32_t> named;
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (!trimControlView(map.stars[i].name.view()).empty())
            named.push_back(static_cast<std::int32_t>(i));
    // Sorting, comparing and the message all use the trimmed name, so blanks at the ends do not
    // tell two names apart. The message shows the spelling of the group's first star.
    const auto name = [&](std::int32_t i) {
        return trimControlView(map.stars[static_cast<std::size_t>(i)].name.view());
    };
    for (auto& group : groupsOf(
             std::move(named),
             [&](std::int32_t a, std::int32_t b) {
                 return compareNamesIgnoringCase(name(a), name(b)) < 0;
             },
             [&](std::int32_t a, std::int32_t b) {
                 return equalNamesIgnoringCase(name(a), name(b));
             })) {
        Finding f = finding(FindingKind::SameName, std::move(group));
        f.message =
            idsText(f.stars) + " have the same name \"" + std::string(name(f.stars.front())) + "\"";
        out.push_back(std::move(f));
    }
}

// A finding of one star for each star that `holds`.
template <class Holds, class Message>
void eachStar(const StarMap& map, FindingKind kind, Holds holds, Message message,
              std::vector<Finding>& out) {
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (holds(map.stars[i])) {
            Finding f = finding(kind, {static_cast<std::int32_t>(i)});
            // The message text is joined directly to the ID, so each one passed in has to begin
            // with a space.
            f.message = idsText(f.stars) + message(map.stars[i]);
            out.push_back(std::move(f));
        }
}

void unreached(const StarMap& map, std::int32_t range, std::vector<Finding>& out) {
    if (map.stars.empty())
        return;
    // The result numbers the groups from 0 and holds one group number per star. Stars are handed
    // out in ascending order, so the front of each group is its lowest index, which the tie-break
    // and the sorting below rely on.
    const Reach reach = computeReach(map.stars, range);
    std::vector<std::vector<std::int32_t>> groups(static_cast<std::size_t>(reach.groups));
    for (std::size_t i = 0; i < reach.group.size(); ++i)
        groups[static_cast<std::size_t>(reach.group[i])].push_back(static_cast<std::int32_t>(i));
    // The first of the largest groups, by its first star.
    std::size_t largest = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].size() > groups[largest].size() ||
            (groups[g].size() == groups[largest].size() &&
             groups[g].front() < groups[largest].front()))
            largest = g;
    const auto total = static_cast<std::int64_t>(map.stars.size());
    std::vector<std::vector<std::int32_t>> small;
    // Multiplying instead of dividing keeps the test exact, and a group at just the percentage is
    // not small. If the limit were 10 percent, a group of 4 in 50 stars would count (400 < 500)
    // and one of 5 would not. Small groups are moved out of `groups`; the largest is passed over,
    // so its size can still be read afterwards.
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (g != largest &&
            static_cast<std::int64_t>(groups[g].size()) * 100 < kSmallGroupPercent * total)
            small.push_back(std::move(groups[g]));
    const std::size_t largestSize = groups[largest].size();
    std::sort(small.begin(), small.end(),
              [](const auto& a, const auto& b) { return a.front() < b.front(); });
    for (auto& group : small) {
        Finding f = finding(FindingKind::Unreached, std::move(group));
        // The two number fields depend on the kind: here they hold the ship's range and the size
        // of the largest group, in tooClose the measured distance and the required minimum.
        f.distance = range;
        f.count = static_cast<std::int32_t>(largestSize);
        const std::string ly = std::to_string(range) + " ly";
        if (f.stars.size() == 1)
            f.message = idsText(f.stars) + " \"" +
                        shownName(map.stars[static_cast<std::size_t>(f.stars[0])]) +
                        "\" is isolated: no star within " + ly;
        else
            f.message = idsText(f.stars) + " form a group of " + std::to_string(f.stars.size()) +
                        " stars that a ship of " + ly + " cannot reach from the largest group (" +
                        countOf(f.count, "star", "stars") + ")";
        out.push_back(std::move(f));
    }
}

// Counts without trailing blanks and control characters; leading ones stay in the count. The cast
// matters where char is signed: an accented letter would be negative there, pass as 32 or less and
// be cut off.
std::size_t keptHeaderLength(const std::string& header) {
    std::size_t n = header.size();
    while (n > 0 && static_cast<unsigned char>(header[n - 1]) <= 32)
        --n;
    return n;
}

// An empty header ends the check, so there is at most one header finding. A header of exactly
// kHeaderLength characters is not too long.
void headerFindings(const StarMap& map, std::vector<Finding>& out) {
    if (trimControlView(map.mapHeader).empty()) {
        Finding f = finding(FindingKind::EmptyHeader);
        f.message = "The header is empty";
        out.push_back(std::move(f));
        return;
    }
    const std::size_t length = keptHeaderLength(map.mapHeader);
    if (length > kHeaderLength) {
        Finding f = finding(FindingKind::LongHeader);
        f.count = static_cast<std::int32_t>(length);
        f.message = "The header has " + std::to_string(length) +
                    " characters; a binary map keeps the first " + std::to_string(kHeaderLength);
        out.push_back(std::move(f));
    }
}

std::string typeText(const TStars& s) {
    return std::to_string(s.starType);
}

} // namespace

const char* findingKindName(FindingKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// The match is exact, including letter case; an unknown name gives nullopt rather than an error,
// which the caller has to turn into one.
std::optional<FindingKind> findingKindFromName(std::string_view name) {
    for (std::size_t k = 0; k < kKindNames.size(); ++k)
        if (name == kKindNames[k])
            return static_cast<FindingKind>(k);
    return std::nullopt;
}

// One star can appear in several findings, for instance with a bad type and a shared name. The
// reach check runs only when a range is given.
std::vector<Finding> checkMap(const StarMap& map, const CheckOptions& options) {
    std::vector<Finding> out;
    samePositions(map, out);
    tooClose(map, options.minDistance, out);
    sameNames(map, out);
    eachStar(
        map, FindingKind::EmptyName, [](const TStars& s) { return s.name.empty(); },
        [](const TStars&) { return std::string(" has no name"); }, out);
    eachStar(
        map, FindingKind::BlankName, blankName,
        [](const TStars&) { return std::string(" has a name of blanks only"); }, out);
    eachStar(
        map, FindingKind::UnshownName, unshownName,
        [](const TStars& s) {
            return " \"" + shownName(s) +
                   "\" has a character in its name that the game cannot show";
        },
        out);
    eachStar(
        map, FindingKind::OffPlane, offPlane,
        [](const TStars& s) {
            return " lies off the game's plane at " + std::to_string(s.x) + "," +
                   std::to_string(s.y) + " (0 to 30000 ly)";
        },
        out);
    eachStar(
        map, FindingKind::BadType, badType,
        [](const TStars& s) { return " has the star type " + typeText(s) + " (1 to 21)"; }, out);
    if (options.range)
        unreached(map, *options.range, out);
    headerFindings(map, out);
    return out;
}

// Positions and names are read from the map by index without a bounds check, so it must be the map
// the findings came from, unchanged. Header findings have no stars and get an empty array.
std::string checkJson(const StarMap& map, const std::vector<Finding>& findings) {
    JsonWriter json;
    json.beginObject().field("stars", map.starCount()).key("findings").beginArray();
    for (const Finding& f : findings) {
        json.beginObject().field("kind", findingKindName(f.kind)).key("stars").beginArray();
        for (const std::int32_t i : f.stars) {
            const TStars& s = map.stars[static_cast<std::size_t>(i)];
            json.beginObject()
                .field("id", i + 1)
                .field("x", s.x)
                .field("y", s.y)
                .field("name", shownName(s))
                .endObject();
        }
        json.endArray().field("message", f.message).endObject();
    }
    json.endArray().endObject();
    return json.text();
}

// Has to match the cases of mendFinding: a kind that is true here but has no case there would be
// offered to the user and then yield no edit.
bool hasMend(FindingKind kind) {
    switch (kind) {
    case FindingKind::SameName:
    case FindingKind::EmptyName:
    case FindingKind::BlankName:
    case FindingKind::OffPlane:
    case FindingKind::BadType:
        return true;
    default:
        return false;
    }
}

namespace {

[[noreturn]] void stale() {
    throw EditRefused("The map has changed since the check: check it again");
}

// Proves only that the index exists, not that the same star still stands there. That is why
// mendFinding tests the fault itself as well.
const TStars& starOf(const StarMap& map, const Finding& finding, std::size_t k) {
    if (k >= finding.stars.size() || finding.stars[k] < 0 || finding.stars[k] >= map.starCount())
        stale();
    return map.stars[static_cast<std::size_t>(finding.stars[k])];
}

// New names for the stars from the pool, each unlike every name of the map
// (letter case ignored); one step.
std::unique_ptr<MapEdit> rename(StarMap& map, NamePool& pool,
                                const std::vector<std::int32_t>& indices) {
    const auto less = [](std::string_view a, std::string_view b) {
        return compareNamesIgnoringCase(a, b) < 0;
    };
    // Names are compared trimmed and without regard to case. The old names of the stars to be
    // renamed are in the set too, so no star is given its own name back.
    std::set<std::string, decltype(less)> taken(less);
    for (const TStars& s : map.stars)
        taken.insert(trimControl(s.name.view()));
    pool.initFreeNames(false, map.stars);
    auto edit = std::make_unique<SequenceEdit>(map, MapChange::NamesOrTypes);
    for (const std::int32_t i : indices) {
        std::string name = pool.drawName(i);
        // Without free names the pool hands out "Planet n": count on until one is free.
        for (std::int32_t n = i; taken.contains(trimControl(name));)
            name = pool.drawName(pool.freeNames().empty() ? ++n : i);
        // Entered at once, so that the next star of the same call cannot draw this name.
        taken.insert(trimControl(name));
        // The name is written between making the edit and finishing it; keep that order, as the
        // edit brackets the change.
        auto part = std::make_unique<StarEdit>(map, i);
        map.stars[static_cast<std::size_t>(i)].name = name;
        part->finish(map);
        edit->add(std::move(part));
    }
    edit->finish(map);
    return edit;
}

// The free position nearest to (x, y) within the plane, ring by ring.
std::pair<std::int32_t, std::int32_t> freeSpotNear(const StarMap& map, std::int32_t x,
                                                   std::int32_t y) {
    std::unordered_set<std::uint32_t> taken;
    taken.reserve(map.stars.size());
    for (const TStars& s : map.stars)
        taken.insert(positionKey(s.x, s.y));
    const auto free = [&](std::int32_t px, std::int32_t py) {
        return px >= 0 && py >= 0 && px <= kMaxPlanetCoordinate && py <= kMaxPlanetCoordinate &&
               !taken.contains(positionKey(px, py));
    };
    // A ring is made of the points with |dx| + |dy| = r, so nearness is the sum of both offsets,
    // not the straight line. Ring 0 is the point itself; ring 1 tries (-1, 0), (0, 1), (0, -1) and
    // (1, 0). Points off the plane fail in `free`, so a ring may reach past the edge.
    for (std::int32_t r = 0; r <= kMaxPlanetCoordinate; ++r)
        for (std::int32_t dx = -r; dx <= r; ++dx)
            for (const std::int32_t dy : {r - std::abs(dx), std::abs(dx) - r})
                if (free(x + dx, y + dy))
                    return {x + dx, y + dy};
    throw EditRefused("There is no free position left on the game's plane");
}

} // namespace

// Returns nullptr for a kind without a mend and throws EditRefused for a finding that no longer
// fits. Every test comes before the first write, so a stale finding leaves the map unchanged.
std::unique_ptr<MapEdit> mendFinding(StarMap& map, NamePool& pool, const Finding& finding) {
    switch (finding.kind) {
    case FindingKind::SameName: {
        if (finding.stars.size() < 2)
            stale();
        const std::string_view first = trimControlView(starOf(map, finding, 0).name.view());
        for (std::size_t k = 1; k < finding.stars.size(); ++k)
            if (first.empty() || !equalNamesIgnoringCase(
                                     first, trimControlView(starOf(map, finding, k).name.view())))
                stale();
        // The first star keeps the name: for the indices 3, 8 and 12 only 8 and 12 are renamed.
        return rename(map, pool, {finding.stars.begin() + 1, finding.stars.end()});
    }
    case FindingKind::EmptyName:
    case FindingKind::BlankName: {
        const TStars& s = starOf(map, finding, 0);
        if (finding.kind == FindingKind::EmptyName ? !s.name.empty() : !blankName(s))
            stale();
        return rename(map, pool, finding.stars);
    }
    case FindingKind::OffPlane: {
        const TStars& s = starOf(map, finding, 0);
        if (!offPlane(s))
            stale();
        // The search starts from the closest point on the plane: with an edge at 30000, a star at
        // 31000,500 looks around 30000,500. If that point is free, it is taken.
        const auto [x, y] = freeSpotNear(map, std::min<std::int32_t>(s.x, kMaxPlanetCoordinate),
                                         std::min<std::int32_t>(s.y, kMaxPlanetCoordinate));
        return moveStar(map, finding.stars[0], x, y);
    }
    case FindingKind::BadType: {
        const TStars& s = starOf(map, finding, 0);
        if (!badType(s))
            stale();
        auto edit = std::make_unique<StarEdit>(map, finding.stars[0]);
        // Takes the nearest valid type: 0 becomes 1 and 40 becomes 21.
        map.stars[static_cast<std::size_t>(finding.stars[0])].starType =
            static_cast<std::uint16_t>(std::clamp<std::int32_t>(s.starType, kMinType, kMaxType));
        edit->finish(map);
        return edit;
    }
    default:
        return nullptr;
    }
}

// Checks once and works through that list. Default options are enough, since the two kinds that
// depend on them, TooClose and Unreached, have no mend. The result counts findings, not stars:
// five stars sharing a name add 1. The returned edits are dropped, so this function keeps nothing
// to undo the mends with.
std::int32_t mendFindings(StarMap& map, NamePool& pool, const std::vector<FindingKind>& kinds) {
    std::int32_t mended = 0;
    for (const Finding& f : checkMap(map, {}))
        if (std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end() && hasMend(f.kind) &&
            mendFinding(map, pool, f))
            ++mended;
    return mended;
}

std::vector<FindingKind> parseMendKinds(const std::string& text) {
    std::vector<FindingKind> kinds;
    std::string mendable;
    for (int k = 0; k < kFindingKinds; ++k)
        if (hasMend(static_cast<FindingKind>(k)))
            mendable += std::string(mendable.empty() ? "" : ", ") +
                        findingKindName(static_cast<FindingKind>(k));
    // "all" counts only as the whole text; within a list it is refused like any unknown name.
    if (text == "all") {
        for (int k = 0; k < kFindingKinds; ++k)
            if (hasMend(static_cast<FindingKind>(k)))
                kinds.push_back(static_cast<FindingKind>(k));
        return kinds;
    }
    // Without another comma, min turns npos into the text's length, and `from` then passes the end
    // and stops the loop. Empty entries are refused, so an empty text or a comma at the end
    // throws. Blanks are not trimmed, and a kind named twice is kept twice.
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, comma - from);
        const auto kind = findingKindFromName(name);
        if (!kind || !hasMend(*kind))
            throw ConversionError("\"" + name + "\" is no kind of finding with a mend (all, " +
                                  mendable + ")");
        kinds.push_back(*kind);
        from = comma + 1;
    }
    return kinds;
}

} // namespace starloom
