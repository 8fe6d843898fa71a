/*
 * Writes small maps to a temporary text file and looks for pieces of the JSON that the statistics
 * function returns for that path. The first test covers the extent and centre, the second the
 * counts that come only with a range.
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
    // The stars lie at x = 10 and 30, so the width is 30 - 10 = 20 and the centre (10 + 30) / 2 =
    // 20.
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
    // At 50 the chain is one group and the other three stars stand alone: four groups, with the
    // chain's two ends as dead ends. At 80 the pair joins too, adding two more. At 49 nothing
    // connects, so a distance equal to the range counts.
    const struct {
        std::int32_t range;
        const char* reach;
    } cases[] = {
        {50, R"("reach":{"range":50,"groups":4,"largestGroup":3,"isolated":3,"deadEnds":2}})"},
        {80, R"("reach":{"range":80,"groups":3,"largestGroup":3,"isolated":1,"deadEnds":4}})"},
        {49, R"("reach":{"range":49,"groups":6,"largestGroup":1,"isolated":6,"deadEnds":0}})"},
    };
    for (const auto& c : cases) {
        const std::string json = mapStatsJson(path, c.range);
        // Matching the end, closing brace included, requires the counts to come last.
        EXPECT_TRUE(json.ends_with(c.reach)) << json;
    }
}

} // namespace
} // namespace starloom::test
