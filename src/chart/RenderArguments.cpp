/*
 * Holds the table of --render's options and turns their parsed texts into a RenderRequest. Each
 * numeric or word value is checked as it is read, and the first wrong one ends the work with an
 * exception. An absent value option leaves the request's default in place, while the switches are
 * written whether given or not. The size is read before the scale, because the scale's limit
 * depends on it.
 */
#include "chart/RenderArguments.h"

#include "chart/DeviceScale.h"
#include "util/Errors.h"
#include "util/Numbers.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace starloom {

namespace {

// A chart bigger than this is a typing error, not a picture.
constexpr int kMaxSide = 16384;

// Parses one whole number within low..high. Both limits must fit in 32 bits, since the accepted
// value is narrowed without a further check.
std::int32_t number(const char* option, const std::string& text, std::int64_t low,
                    std::int64_t high, const std::string& expected) {
    const auto value = parseDecimal(text, low, high);
    if (!value)
        throw notA(std::string("--") + option, text, expected);
    return static_cast<std::int32_t>(*value);
}

// Two numbers joined by `separator`; the message quotes the whole argument.
std::pair<std::int32_t, std::int32_t> pair(const char* option, const std::string& text,
                                           const char* separator, std::int64_t low,
                                           std::int64_t high, const std::string& expected) {
    // Both numbers share one range, which must also fit in 32 bits. "1024x768" with the separator
    // "x" gives 1024 and 768.
    const auto values = parseIntegerTuple(text, separator, low, high);
    if (!values)
        throw notA(std::string("--") + option, text, expected);
    return {static_cast<std::int32_t>((*values)[0]), static_cast<std::int32_t>((*values)[1])};
}

// The value of a word option, such as --snap center.
template <class T>
T oneOf(const char* option, const std::string& text,
        std::initializer_list<std::pair<const char*, T>> choices, const char* expected) {
    // The comparison is exact, so "Paper" is refused where "paper" is a choice.
    for (const auto& [word, value] : choices)
        if (text == word)
            return value;
    throw notA(std::string("--") + option, text, expected);
}

} // namespace

const ModeRow& renderMode() {
    // Built at the first call and kept until the program ends, so pointers to its rows, as
    // renderRequest() stores them in ParsedArguments, stay valid. A row holds the option's name,
    // the name of its value and the help text; the value name is empty for a switch.
    static const ModeRow mode{
        "render",
        {"IN", "OUT"},
        "--render IN OUT",
        "Draw the map chart of IN into OUT, in the format its extension names: .png, .jpg, "
        ".bmp, .pdf or .svg.",
        {
            {"size", "WxH", "Chart size in px (default 815x650)."},
            {"zoom", "Z", "Zoom 1..1000 (default 1)."},
            {"scale", "F",
             "F times the size, drawn as a screen of that pixel ratio shows it, 1 to 4 "
             "(default 1)."},
            {"view", "X,Y", "The ly point at the centre (default: the map's centre)."},
            {"style", "STYLE",
             "screen (the editor's black chart, the default) or paper (white background, "
             "black names and grid)."},
            {"names", "", "Star names, each where it covers no other name and no star; those that fit nowhere are left out."},
            {"all-names", "", "Every star name right of its star, even where names cover each other."},
            {"ids", "", "Star IDs, with the names or alone, placed as the names are."},
            {"temperatures", "", "Stars coloured by type."},
            {"no-grid", "", "No grid."},
            {"grid", "SIZE",
             "Grid spacing: auto, 10000, 5000, 2500, 1000, 500, 250 or 100 (default auto)."},
            {"snap", "ORIGIN", "Grid origin: origin or center (default origin)."},
            {"starts", "FILE.csv",
             "The player starts of a list saved by \"player starts ..\": a ring and the "
             "player's number at each home, each territory in a faint colour."},
        }};
    return mode;
}

RenderRequest renderRequestOf(const ParsedArguments& parsed) {
    RenderRequest request;
    // The order is fixed: the first argument is the map to read, the second the picture to write.
    if (parsed.arguments.size() != 2)
        throw ConversionError("--render needs IN and OUT.png");
    request.in = parsed.arguments[0];
    request.out = parsed.arguments[1];
    // std::tie assigns width and height together, and only after both have passed the check.
    if (const auto size = parsed.value("size"))
        std::tie(request.width, request.height) =
            pair("size", *size, "x", 1, kMaxSide,
                 "WxH with sides of 1 to " + std::to_string(kMaxSide) + " px");
    if (const auto zoom = parsed.value("zoom"))
        request.zoom = number("zoom", *zoom, kMinZoom, kMaxZoom, "a zoom of 1 to 1000");
    if (const auto text = parsed.value("scale")) {
        const auto scale = parseReal(*text);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!scale || !(*scale >= 1.0 && *scale <= 4.0))
            throw notA("--scale", *text, "a scale of 1 to 4");
        const DeviceScale device{*scale};
        // Each side was within kMaxSide before scaling, but need not be after it: 5000 px at a
        // scale of 4 comes to about 20000 and is refused. This needs the final width and height,
        // so --size must be handled above.
        if (device.side(request.width) > kMaxSide || device.side(request.height) > kMaxSide)
            throw ConversionError("--scale " + *text + ": the picture would be more than " +
                                  std::to_string(kMaxSide) + " px across");
        request.scale = *scale;
    }
    if (const auto view = parsed.value("view")) {
        // A limit of 1,000,000,000 either way stays below the 2,147,483,647 that pair()'s
        // narrowing allows.
        constexpr std::int64_t limit = 1'000'000'000;
        request.view = pair("view", *view, ",", -limit, limit, "X,Y in ly");
    }

    if (const auto style = parsed.value("style"))
        request.style = oneOf("style", *style,
                              {std::pair{"screen", ChartStyle::Screen},
                               std::pair{"paper", ChartStyle::Paper}},
                              "screen or paper");

    if (const auto starts = parsed.value("starts"))
        request.startsFile = *starts;

    ChartOptions& options = request.options;
    // --all-names turns names on by itself and switches off the fitting, so it wins when given
    // together with --names. With --ids alone, names stays false and only the IDs are asked for.
    options.names = parsed.has("names") || parsed.has("all-names");
    options.namesThatFit = !parsed.has("all-names");
    options.ids = parsed.has("ids");
    options.temperatures = parsed.has("temperatures");
    options.showGrid = !parsed.has("no-grid");
    if (const auto grid = parsed.value("grid")) {
        const std::string expected = "auto, 10000, 5000, 2500, 1000, 500, 250 or 100";
        constexpr std::array<int, 7> kSizes{10000, 5000, 2500, 1000, 500, 250, 100};
        if (*grid == "auto") {
            options.gridSize = kAutoGrid;
        } else {
            // number() refuses what is no number or out of range; the list then refuses sizes in
            // between. 300 passes the first check and fails the second, with the same message for
            // both.
            options.gridSize = number("grid", *grid, 1, 10000, expected);
            if (std::find(kSizes.begin(), kSizes.end(), options.gridSize) == kSizes.end())
                throw notA("--grid", *grid, expected);
        }
    }
    // Without --snap the grid origin keeps the default of ChartOptions.
    if (const auto snap = parsed.value("snap"))
        options.gridOrigin = oneOf("snap", *snap,
                                   {std::pair{"origin", GridOrigin::Origin},
                                    std::pair{"center", GridOrigin::ScreenCenter}},
                                   "origin or center");
    return request;
}

} // namespace starloom
