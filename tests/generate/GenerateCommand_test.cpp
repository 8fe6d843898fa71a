/*
 * Checks how option texts become a generated map file. parseGenerateOptions turns the texts into a
 * typed request, or throws a ConversionError whose message names the option; runGenerate takes
 * such options, generates the stars and writes the file. The parsing tests run over tables of
 * values, at and just past the limits, and need no file. The writing tests each work in their own
 * TempDir and read the result back with readMapFile, so generator, names file and map format are
 * checked together.
 */
#include "generate/GenerateCommand.h"

#include "map/MapFile.h"
#include "support/TempDir.h"
#include "util/Errors.h"
#include "util/Files.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <set>

using namespace starloom;
using starloom::test::TempDir;

namespace {

// Fills the members by position, so the order in the braces has to follow GenerateArguments.
// Members that are not listed, such as arms, hole and mask, keep their defaults; a test sets them
// afterwards on the returned object.
GenerateArguments args(std::string shape, std::string size, std::string stars,
                       std::optional<std::string> knots = std::nullopt) {
    return {"out.map", std::move(shape), std::move(size), std::move(stars), std::move(knots), {}};
}

// Builds the bytes of a names file: for each entry completeName's text and then one byte, 1 for
// active and 0 for inactive. There is no count and no separator between the records.
std::string names(const std::vector<std::pair<std::string, bool>>& list) {
    std::string bytes;
    // The flag is added as a single char, because a string literal holding only a zero byte would
    // end at once and add nothing.
    for (const auto& [name, active] : list)
        bytes += completeName(name) + (active ? '\1' : '\0');
    return bytes;
}

} // namespace

TEST(GenerateOptions, ParsesTheValues) {
    const GenerateOptions o = parseGenerateOptions(args("singularities", "3000x2000", "500", "3"));
    EXPECT_EQ(o.out, "out.map");
    EXPECT_EQ(o.request.shape, GalaxyShape::Singularities);
    EXPECT_EQ(o.request.width, 3000);
    EXPECT_EQ(o.request.height, 2000);
    EXPECT_EQ(o.request.count, 500);
    EXPECT_EQ(o.request.knots, 3);
    EXPECT_FALSE(o.namesFile);
    // A capital X separates the sides as well, a count of 0 is taken, and without --knots one knot
    // is assumed.
    EXPECT_EQ(parseGenerateOptions(args("ellipse", "10X20", "0")).request.knots, 1);
    // The plane's full side and the smallest sides are taken.
    EXPECT_EQ(parseGenerateOptions(args("ellipse", "30000x30000", "10")).request.width, 30000);
    EXPECT_EQ(parseGenerateOptions(args("rectangle", "1x1", "0")).request.height, 1);
}

TEST(GenerateOptions, TheNewShapesTakeTheirOwnOptions) {
    // Each row holds two member pointers: the text to set in the arguments and the number it has
    // to arrive in. The rows sit on the ends of the ranges, for example 0 and 95 for the hole.
    struct Case {
        const char* shape;
        std::optional<std::string> GenerateArguments::*option;
        const char* value;
        std::int32_t GalaxyRequest::*field;
        std::int32_t expected;
    } cases[] = {
        {"spiral", &GenerateArguments::arms, "12", &GalaxyRequest::arms, 12},
        {"ring", &GenerateArguments::hole, "0", &GalaxyRequest::hole, 0},
        {"ring", &GenerateArguments::hole, "95", &GalaxyRequest::hole, 95},
        {"clusters", &GenerateArguments::clusters, "100", &GalaxyRequest::clusters, 100},
        {"ellipse", &GenerateArguments::minDistance, "1000", &GalaxyRequest::minDistance, 1000},
        {"singularities", &GenerateArguments::minDistance, "0", &GalaxyRequest::minDistance, 0},
    };
    for (const Case& c : cases) {
        GenerateArguments a = args(c.shape, "3000x3000", "10");
        // A plain dot binds tighter than .* does, so this reads as a.*(c.option) and needs no
        // brackets.
        a.*c.option = c.value;
        EXPECT_EQ(parseGenerateOptions(a).request.*c.field, c.expected)
            << c.shape << " " << c.value;
    }
    // The defaults, and the picture's file handed on to be read.
    const GenerateOptions spiral = parseGenerateOptions(args("spiral", "3000x3000", "10"));
    EXPECT_EQ(spiral.request.shape, GalaxyShape::Spiral);
    EXPECT_EQ(spiral.request.arms, 2);
    EXPECT_EQ(parseGenerateOptions(args("ring", "3000x3000", "10")).request.hole, 50);
    EXPECT_EQ(parseGenerateOptions(args("clusters", "3000x3000", "10")).request.clusters, 8);
    EXPECT_EQ(spiral.request.minDistance, 0);
    // The image shape needs a mask, so args() alone is not enough for it. No face.png is created
    // here, so parsing must do without the file.
    GenerateArguments image = args("image", "3000x3000", "10");
    image.mask = "face.png";
    EXPECT_EQ(parseGenerateOptions(image).maskFile, "face.png");
}

TEST(GenerateOptions, RefusesTheNewShapesValuesOutOfRangeOrWithoutTheirShape) {
    // The rows hold a value that is out of range or no number, or an option given with a shape
    // that doesn't use it. The last row differs: its distance of 3 is valid, and what is refused
    // is the image without a mask.
    struct Case {
        const char* shape;
        std::optional<std::string> GenerateArguments::*option;
        const char* value;
        const char* message;
    } cases[] = {
        {"spiral", &GenerateArguments::arms, "0",
         "--arms: \"0\" is not a number of arms from 1 to 12"},
        {"spiral", &GenerateArguments::arms, "13", "--arms"},
        {"ring", &GenerateArguments::hole, "96",
         "--hole: \"96\" is not a hole in percent from 0 to 95"},
        {"ring", &GenerateArguments::hole, "-1", "--hole"},
        {"clusters", &GenerateArguments::clusters, "101", "--clusters"},
        {"clusters", &GenerateArguments::clusters, "many", "--clusters"},
        {"ellipse", &GenerateArguments::minDistance, "1001",
         "--min-distance: \"1001\" is not a distance in ly from 0 to 1000"},
        {"ellipse", &GenerateArguments::minDistance, "-3", "--min-distance"},
        {"ellipse", &GenerateArguments::arms, "3", "--arms goes with --shape spiral"},
        {"spiral", &GenerateArguments::hole, "30", "--hole goes with --shape ring"},
        {"ring", &GenerateArguments::clusters, "3", "--clusters goes with --shape clusters"},
        {"ring", &GenerateArguments::mask, "a.png", "--mask goes with --shape image"},
        {"image", &GenerateArguments::minDistance, "3", "--shape image needs --mask FILE"},
    };
    for (const Case& c : cases) {
        GenerateArguments a = args(c.shape, "3000x3000", "10");
        a.*c.option = c.value;
        try {
            parseGenerateOptions(a);
            ADD_FAILURE() << "accepted " << c.shape << " " << c.value;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(GenerateOptions, RefusesMalformedValuesNamingTheOption) {
    // Rows hold complete arguments here. The last one is written out by hand because args() always
    // sets an output name, and an empty name is refused under --generate. 99999999999 is also past
    // the 32-bit range, which ends at 2147483647.
    struct Case {
        GenerateArguments given;
        const char* mentions;
    } cases[] = {
        {args("circle", "3000x3000", "10"), "--shape"},
        {args("Rectangle", "3000x3000", "10"), "--shape"},
        {args("", "3000x3000", "10"), "--shape"},
        {args("ellipse", "3000", "10"), "--size"},
        {args("ellipse", "3000x", "10"), "--size"},
        {args("ellipse", "x3000", "10"), "--size"},
        {args("ellipse", "3000x2000x1", "10"), "--size"},
        {args("ellipse", "3000 x 2000", "10"), "--size"},
        {args("ellipse", "99999999999x1", "10"), "--size"},
        {args("ellipse", "30001x3000", "10"), "--size: \"30001x3000\" is not a size of at most"},
        {args("rectangle", "3000x40000", "10"), "--size"},
        {args("ellipse", "3000x3000", "-5"),
         "--stars: \"-5\" is not a number of stars (0 or more)"},
        {args("ellipse", "3000x3000", "ten"), "--stars"},
        {args("ellipse", "3000x3000", ""), "--stars"},
        {args("ellipse", "3000x3000", "10", "0"), "--knots"},
        {args("ellipse", "3000x3000", "10", "5"), "--knots"},
        {args("ellipse", "3000x3000", "10", "two"), "--knots"},
        {{"", "ellipse", "3000x3000", "10", {}, {}}, "--generate"},
    };
    for (const auto& c : cases) {
        try {
            parseGenerateOptions(c.given);
            ADD_FAILURE() << "accepted " << c.given.shape << " " << c.given.size << " "
                          << c.given.stars;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(GenerateCommand, WritesThePrefabGalaxy) {
    TempDir dir;
    for (const char* file : {"galaxy.map", "galaxy.txt", "galaxy.MAP"}) {
        SCOPED_TRACE(file);
        const std::string out = dir.file(file);
        // The request lists shape, knots, the two sides and the star count. No names file is
        // given, so the stars get numbered names below.
        runGenerate({out, {GalaxyShape::Ellipse, 1, 3000, 2000, 50}, std::nullopt});
        const MapContent map = readMapFile(out);
        EXPECT_EQ(trimControl(map.header), kPrefabHeader);
        ASSERT_EQ(map.stars.size(), 50u);
        for (std::size_t i = 0; i < map.stars.size(); ++i)
            EXPECT_EQ(trimControl(map.stars[i].name), "Planet " + std::to_string(i + 1));
        // rfind with position 0 can only match at the very start, so this asks whether the raw
        // bytes begin with the binary format's title. The answer has to agree with what
        // isBinaryMapName says of the name.
        const bool binary = TempDir::read(out).rfind("VGA Planets 4 Map File ", 0) == 0;
        EXPECT_EQ(binary, isBinaryMapName(out));
    }
}

TEST(GenerateCommand, NamesStarsFromEveryActiveName) {
    TempDir dir;
    const std::string namesFile =
        dir.write("names.sl", names({{"Vega", true}, {"Sol", false}, {"Rigel", true}}));
    const std::string out = dir.file("named.map");
    runGenerate({out, {GalaxyShape::Rectangle, 1, 500, 500, 4}, namesFile});
    const MapContent map = readMapFile(out);
    ASSERT_EQ(map.stars.size(), 4u);
    // The two active names may be dealt out in either order, so they are compared as a set. Sol is
    // inactive and must not turn up.
    const std::set<std::string> first = {trimControl(map.stars[0].name),
                                         trimControl(map.stars[1].name)};
    EXPECT_EQ(first, (std::set<std::string>{"Rigel", "Vega"}));
    // The number is the star's place in the map, not a count of unnamed stars: the third star is
    // Planet 3 although it is the first without a name.
    EXPECT_EQ(trimControl(map.stars[2].name), "Planet 3");
    EXPECT_EQ(trimControl(map.stars[3].name), "Planet 4");
}

TEST(GenerateCommand, FailuresWriteNothing) {
    TempDir dir;
    // One whole record followed by three more bytes, so the file ends inside its second record.
    const std::string broken = dir.write("broken.sl", names({{"Vega", true}}) + "cut");
    struct Case {
        const char* what;
        GalaxyRequest request;
        std::optional<std::string> namesFile;
        const char* mentions;
    } cases[] = {
        {"too many stars",
         {GalaxyShape::Rectangle, 1, 10, 10, 100},
         std::nullopt,
         "Not enough space for 100 planets"},
        {"no size", {GalaxyShape::Ellipse, 1, 0, 10, 5}, std::nullopt, "out.map"},
        {"missing names file",
         {GalaxyShape::Ellipse, 1, 100, 100, 5},
         dir.file("none.sl"),
         "none.sl"},
        {"names file ending inside a record",
         {GalaxyShape::Ellipse, 1, 100, 100, 5},
         broken,
         "broken.sl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir.file("out.map");
        try {
            runGenerate({out, c.request, c.namesFile});
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fileExists(out));
    }
}
