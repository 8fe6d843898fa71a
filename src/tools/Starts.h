// Fair starts: home stars for N players, as far apart as the map allows and
// as alike as possible in what each has near, with the figures that show it.
#pragma once

#include "map/StarMap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace starloom {

inline constexpr std::int32_t kMinPlayers = 2;
inline constexpr std::int32_t kMaxPlayers = 30;
inline constexpr std::int32_t kDefaultStartRange = 100;

// Star types in three classes of seven: cool 1-7, warm 8-14, hot 15-21.
inline constexpr std::size_t kTemperatureClasses = 3;
// The class of a type, or -1 for a type outside 1..21.
int temperatureClass(std::uint16_t starType);

// What a home has near, each a figure whose spread across homes is reported.
enum class StartFigure {
    WithinR,
    Within2R,
    Within3R,
    NearestStar,
    NearestHome,
    Territory,
    Cool2R,
    Warm2R,
    Hot2R,
};
inline constexpr std::size_t kStartFigures = 9;
// Its key in the JSON and the CSV: "withinR", "nearestStar", ...
const char* figureKey(StartFigure figure);

struct HomeFigures {
    std::int32_t star = -1; // index
    // Other stars within R, 2R and 3R ly (at that distance or nearer).
    std::array<std::int32_t, 3> within{};
    double nearestStar = 0; // ly to the nearest other star; 0 for a map of one
    double nearestHome = 0; // ly to the nearest other home
    // Stars whose nearest home this is, itself included; a star as near to
    // several homes counts a like share to each.
    double territory = 0;
    std::array<std::int32_t, kTemperatureClasses> classes2R{}; // other stars within 2R by class

    double figure(StartFigure f) const;
};

struct StartsResult {
    std::int32_t range = kDefaultStartRange;
    std::vector<HomeFigures> homes; // in player order
    // Largest / smallest of each figure across homes: 1 when all are equal,
    // infinity when the smallest is 0 and another is not.
    std::array<double, kStartFigures> spread{};
    double leastDistance = 0; // the smallest home-to-home distance
    // How the homes were found: "orbit" on a map symmetric for the players,
    // "exhaustive" when every choice could be tried, "search" otherwise,
    // "given" when they were only measured.
    std::string method;
    std::optional<std::uint64_t> seed; // of a choice
    // Of a choice: the stars of the largest reach group, where the homes lie.
    std::int32_t groupStars = 0;

    double worstSpread() const;
    // The homes' star indices in player order.
    std::vector<std::int32_t> homeStars() const;
};

// A request that cannot be met; the text says why.
class StartsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StartsRequest {
    std::int32_t players = 0;
    std::int32_t range = kDefaultStartRange;
    std::optional<std::int32_t> apart; // least distance between homes; none: the most the map allows
    std::uint64_t seed = 0;
    double timeLimitSeconds = 2.0;
};

// Chooses the homes: every home in the largest reach group at the range, the
// smallest home-to-home distance as large as can be found (or at least
// `apart`), and among such choices the one whose worst spread is least.
// On a map symmetric for the players, an orbit of the symmetry. Throws
// StartsRefused for a request out of bounds or that the map cannot meet.
StartsResult chooseStarts(const std::vector<TStars>& stars, const StartsRequest& request);

// The figures of homes chosen elsewhere (indices, distinct).
StartsResult measureStarts(const std::vector<TStars>& stars, const std::vector<std::int32_t>& homes,
                           std::int32_t range);

// One JSON object: range, method, least distance, the homes with their
// figures, and the spread.
std::string startsJson(const StartsResult& result, const std::vector<TStars>& stars);

// The table as text, a header row, a row per player and the spread row;
// cells separated by `separator` (a tab for the clipboard, a comma for CSV,
// names quoted there).
std::string startsTable(const StartsResult& result, const std::vector<TStars>& stars,
                        char separator);

// The home IDs (1-based) of a table written by startsTable with commas, in
// player order, as indices. Throws FormatError naming the line.
std::vector<std::int32_t> readStartsCsv(const std::string& text, std::int32_t starCount);

// A spread as shown: "1.00", "1.37", or "-" for infinity.
std::string spreadText(double spread);

} // namespace starloom
