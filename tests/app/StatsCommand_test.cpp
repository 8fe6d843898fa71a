/*
 * Checks the text that the command line returns for a map's statistics and for its starts. Each
 * test writes a small map into a temporary folder, passes the path on and searches the reply for
 * literal pieces, so member order and number format count as well. The starts test sends its
 * options through readCommandLine first, which makes refused options part of what it covers.
 */
#include "app/CommandLine.h"
#include "map/MapFile.h"
#include "support/MapMaking.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace starloom::test {
namespace {

TEST(StatsCommand, TheExtentOfTheFileIsFresh) {
    TempDir dir;
    const std::string path = dir.file("m.txt");
    StarMap map = mapOf({{10, 10}, {30, 10}});
    writeMapFile(path, "h", map.stars);
    const std::string json = mapStatsJson(path);
    // The size is the difference of the extremes, 30 - 10 = 20, and the centre their middle, (10 +
    // 30) / 2 = 20.
    EXPECT_NE(json.find("\"minX\":10,\"maxX\":30,\"sizeX\":20"), std::string::npos) << json;
    EXPECT_NE(json.find("\"geometricCenter\":[20,10]"), std::string::npos) << json;
}

} // namespace
} // namespace starloom::test

namespace starloom::test {
namespace {

TEST(StatsCommand, ARangeAddsTheReachCounts) {
    TempDir dir;
    const std::string path = dir.file("m.txt");
    // A chain of three 50 ly apart, a pair 80 ly apart, one alone.
    StarMap map = mapOf({{0, 0}, {50, 0}, {100, 0}, {1000, 0}, {1080, 0}, {5000, 5000}});
    writeMapFile(path, "h", map.stars);
    EXPECT_EQ(mapStatsJson(path).find("reach"), std::string::npos);
    const struct {
        std::int32_t range;
        const char* reach;
    } cases[] = {
        {50, R"("reach":{"range":50,"groups":4,"largestGroup":3,"isolated":3,"deadEnds":2}})"},
        {80, R"("reach":{"range":80,"groups":3,"largestGroup":3,"isolated":1,"deadEnds":4}})"},
        {49, R"("reach":{"range":49,"groups":6,"largestGroup":1,"isolated":6,"deadEnds":0}})"},
    };
    // A distance equal to the range still connects: at 50 the chain holds together and its two
    // ends are the dead ends, at 49 all six stars are isolated. At 80 the pair joins too and adds
    // two dead ends. Matching the end of the text also fixes reach as the last member.
    for (const auto& c : cases) {
        const std::string json = mapStatsJson(path, c.range);
        EXPECT_TRUE(json.ends_with(c.reach)) << json;
    }
}

} // namespace
} // namespace starloom::test

#include "app/BatchArguments.h"
#include "tools/Starts.h"
#include "util/Errors.h"

namespace starloom::test {
namespace {

std::string startsOf(const std::string& path, std::vector<std::string> options) {
    options.insert(options.begin(), {"--starts", path});
    return mapStartsJson(path, readCommandLine(options).parsed);
}

TEST(StartsCommand, ChoosesMeasuresAndRefuses) {
    TempDir dir;
    const std::string path = dir.file("Karte Straße.txt");
    // Four corners of a square and its centre.
    writeMapFile(path, "h", mapOf({{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {500, 500}}).stars);

    // Each corner is 707.1 from the centre, so a range of 800 links all five stars, while four
    // corners as homes are 1000 apart.
    const std::string chosen = startsOf(path, {"--players", "4", "--range", "800", "--seed", "9"});
    EXPECT_NE(chosen.find("\"players\":4,\"range\":800,\"method\":"), std::string::npos) << chosen;
    EXPECT_NE(chosen.find("\"seed\":9,\"groupStars\":5,\"leastDistance\":1000.0,"), std::string::npos) << chosen;
    EXPECT_NE(chosen.find("\"worstSpread\":1.00}"), std::string::npos) << chosen;

    const std::string given = startsOf(path, {"--players", "2", "--homes", "1,5"});
    EXPECT_NE(given.find("\"method\":\"given\",\"leastDistance\":707.1,"), std::string::npos)
        << given;
    EXPECT_EQ(given.find("\"seed\""), std::string::npos) << given;

    // The CSV gives its homes back, as --render --starts reads them.
    const std::string csv = startsOf(path, {"--players", "2", "--homes", "4,2", "--csv"});
    // Homes count from 1 in the option and from 0 in the result, and keep their order.
    EXPECT_EQ(readStartsCsv(csv, 5), (std::vector<std::int32_t>{3, 1}));

    EXPECT_THROW(startsOf(path, {}), UsageError);
    EXPECT_THROW(startsOf(path, {"--players", "2", "--homes", "1"}), UsageError);
    EXPECT_THROW(startsOf(path, {"--players", "31"}), ConversionError);
    EXPECT_THROW(startsOf(path, {"--players", "2", "--range", "0"}), ConversionError);
    // The range itself is valid here, but no two stars lie within 10 of each other.
    EXPECT_THROW(startsOf(path, {"--players", "4", "--range", "10"}), StartsRefused);
    EXPECT_THROW(startsOf(dir.file("missing.txt"), {"--players", "2"}), IoError);
}

} // namespace
} // namespace starloom::test
