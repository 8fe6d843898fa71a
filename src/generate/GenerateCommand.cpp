/*
 * Turns the arguments of the galaxy generating mode into a typed request and carries it out. The
 * data passes through three forms: parsed arguments become raw option texts, these become a
 * checked GenerateOptions, and that drives the generator and the map writer. A bad value throws
 * ConversionError during parsing, before any star is made. The picture of an image shape is only
 * named here: its path travels on in maskFile, and the request needs its grid before runGenerate
 * is called.
 */
#include "generate/GenerateCommand.h"

#include "map/MapFile.h"
#include "names/NamePool.h"
#include "util/Errors.h"
#include "util/Files.h"
#include "util/Numbers.h"

#include <limits>
#include <tuple>

namespace starloom {

namespace {

// Takes the option's name without dashes and adds them here, so callers pass "size", not "--size".
ConversionError badValue(const char* option, const std::string& value, const char* expected) {
    return notA("--" + std::string(option), value, expected);
}

// Both limits are held as 64-bit values, the width parseDecimal works in, so that its result fits
// the narrowing casts below.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Accepts the whole 32-bit range; a narrower range is the caller's to check, as with the stars and
// the knots.
std::int32_t parseInt(const char* option, const std::string& text, const char* expected) {
    if (const auto value = parseDecimal(text, kIntMin, kIntMax))
        return static_cast<std::int32_t>(*value);
    throw badValue(option, text, expected);
}

// Serves both the help text and the refusals, so the two cannot differ. It is written by hand: a
// new shape has to be added here as well as to shapeFromName.
constexpr const char* kShapes =
    "rectangle, ellipse, singularities, spiral, ring, clusters or image";

// Throws on an unknown name instead of falling back to a default shape.
GalaxyShape parseShape(const std::string& text) {
    if (const auto shape = shapeFromName(text))
        return *shape;
    throw badValue("shape", text, kShapes);
}

// An optional integer option within its range.
void parseRanged(const char* option, const std::optional<std::string>& text, std::int32_t least,
                 std::int32_t most, const char* what, std::int32_t& value) {
    // An absent option leaves value as it was, so the request keeps its own default.
    if (!text)
        return;
    // With "a hole in percent", 0 and 95 this reads "a hole in percent from 0 to 95", so the
    // message follows the limits that are enforced.
    const std::string expected =
        std::string(what) + " from " + std::to_string(least) + " to " + std::to_string(most);
    const auto parsed = parseDecimal(*text, least, most);
    if (!parsed)
        throw badValue(option, *text, expected.c_str());
    // The limits are 32-bit themselves, so the cast cannot lose anything.
    value = static_cast<std::int32_t>(*parsed);
}

} // namespace

const ModeRow& generateMode() {
    // Built once, at the first call; the reference handed out stays valid until the program ends.
    static const ModeRow mode{
        "generate",
        {"OUT"},
        "--generate OUT",
        "Write a random galaxy to OUT, binary when its name ends in \".map\", else text.",
        {
            {"shape", "SHAPE", std::string(kShapes) + "."},
            {"size", "WxH", "Width and height in ly, at most 30000 each, such as 3000x3000."},
            {"stars", "N", "The number of stars."},
            {"knots", "K", "Knots of the singularities, 1 to 4 (default 1)."},
            {"arms", "N", "Arms of the spiral, 1 to 12 (default 2)."},
            {"hole", "P", "The ring's hole in percent of its size, 0 to 95 (default 50)."},
            {"clusters", "K", "Number of clusters, 1 to 100 (default 8)."},
            {"mask", "FILE",
             "The image shape's picture (PNG, JPEG, BMP), stretched over the size: stars follow "
             "its brightness, none where it is black."},
            {"min-distance", "D",
             "No two stars closer than D ly, 0 to 1000 (default 0: any distance)."},
            {"names", "NAMESFILE",
             "A names file as the editor keeps it (names.sl) to name the stars from; without "
             "it \"Planet \" and the ID."},
            seedOption("Seed every random step, for a reproducible galaxy."),
        }};
    return mode;
}

GenerateArguments generateArguments(const ParsedArguments& parsed) {
    // A missing output, shape, size or number of stars becomes an empty text, which
    // parseGenerateOptions refuses just like one given empty. The other options stay optional, so
    // that absent and empty can still be told apart.
    GenerateArguments args{parsed.arguments.empty() ? std::string() : parsed.arguments.front(),
                           parsed.value("shape").value_or(""),
                           parsed.value("size").value_or(""),
                           parsed.value("stars").value_or(""),
                           parsed.value("knots"),
                           parsed.value("names")};
    args.arms = parsed.value("arms");
    args.hole = parsed.value("hole");
    args.clusters = parsed.value("clusters");
    args.mask = parsed.value("mask");
    args.minDistance = parsed.value("min-distance");
    return args;
}

GenerateOptions parseGenerateOptions(const GenerateArguments& args) {
    if (args.out.empty())
        throw ConversionError("--generate needs the output file");
    // The tuples hold pointers, so the texts are not copied. The first missing option in this
    // order is the one reported.
    for (const auto& [option, value, expected] :
         {std::tuple{"--shape", &args.shape, kShapes},
          std::tuple{"--size", &args.size, "WxH in ly"},
          std::tuple{"--stars", &args.stars, "a number of stars"}})
        if (value->empty())
            throw ConversionError("--generate needs " + std::string(option) + " (" + expected +
                                  ")");
    GenerateOptions options;
    options.out = args.out;
    options.request.shape = parseShape(args.shape);

    constexpr const char* kSize = "a size such as 3000x2000";
    // "3000x2000" gives 3000 and 2000. The parse allows any 32-bit side, so that 40000x100 gets
    // the message about the largest size below and not the one about the form.
    const auto size = parseIntegerTuple(args.size, "x", kIntMin, kIntMax);
    if (!size)
        throw badValue("size", args.size, kSize);
    const std::int32_t width = static_cast<std::int32_t>((*size)[0]);
    const std::int32_t height = static_cast<std::int32_t>((*size)[1]);
    // The galaxy must fit the game's plane; small sides are the shape's to judge.
    if (width > kGamePlaneSize || height > kGamePlaneSize)
        throw badValue("size", args.size, "a size of at most 30000x30000 ly");
    options.request.width = width;
    options.request.height = height;
    options.request.count = parseInt("stars", args.stars, "a number of stars");
    // A negative number such as -5 parses as an integer and is caught only here; 0 is accepted.
    if (options.request.count < 0)
        throw badValue("stars", args.stars, "a number of stars (0 or more)");
    if (args.knots) {
        // The range is checked whatever the shape is; the knots are not tied to a shape as the
        // options in the list below are.
        options.request.knots = parseInt("knots", *args.knots, "a number of knots from 1 to 4");
        if (options.request.knots < kMinKnots || options.request.knots > kMaxKnots)
            throw badValue("knots", *args.knots, "a number of knots from 1 to 4");
    }
    GalaxyRequest& r = options.request;
    // A shape's own option without the shape is a mistake, not a default.
    for (const auto& [option, value, shape] :
         {std::tuple{"--arms", &args.arms, GalaxyShape::Spiral},
          std::tuple{"--hole", &args.hole, GalaxyShape::Ring},
          std::tuple{"--clusters", &args.clusters, GalaxyShape::Clusters},
          std::tuple{"--mask", &args.mask, GalaxyShape::Image}})
        if (*value && r.shape != shape)
            throw ConversionError(std::string(option) + " goes with --shape " + shapeName(shape));
    // Ranges are checked after the shapes: with --shape ring, --arms 99 is told that it goes with
    // the spiral, not that 99 is too many.
    parseRanged("arms", args.arms, kMinArms, kMaxArms, "a number of arms", r.arms);
    parseRanged("hole", args.hole, 0, kMaxHole, "a hole in percent", r.hole);
    parseRanged("clusters", args.clusters, kMinClusters, kMaxClusters, "a number of clusters",
                r.clusters);
    // Not in the list of shape options above, so it is accepted with every shape.
    parseRanged("min-distance", args.minDistance, 0, kMaxMinDistance, "a distance in ly",
                r.minDistance);
    // The counterpart of the check above, which refuses a mask without the image shape. A mask
    // given with an empty name counts as missing.
    if (r.shape == GalaxyShape::Image && (!args.mask || args.mask->empty()))
        throw ConversionError("--shape image needs --mask FILE (a PNG, JPEG or BMP picture)");
    // Only the path is handed on; the picture is not opened during parsing.
    options.maskFile = args.mask;
    options.namesFile = args.names;
    return options;
}

std::string runGenerate(const GenerateOptions& options, const GenerateProgress& progress) {
    return namingMemory("generate \"" + options.out + "\"", [&] {
        NamePool pool;
        if (options.namesFile)
            loadRequestedNames(pool, *options.namesFile);
        StarMap map;
        // Map and pool are local, so a failed run leaves nothing behind in memory.
        const GenerateResult result =
            newUniverse(map, pool, options.request, PositionCheck::Hashed, progress);
        // Has to come before writeMapFile: a refusal is thrown while the output is still
        // untouched, so an existing file survives it.
        if (!result.ok())
            throw GenerateRefused("\"" + options.out + "\": " + result.message);
        writeMapFile(options.out, kPrefabHeader, map.stars);
        return result.note;
    });
}

} // namespace starloom
