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
    EXPECT_NE(json.find("\"minX\":10,\"maxX\":30,\"sizeX\":20"), std::string::npos) << json;
    EXPECT_NE(json.find("\"geometricCenter\":[20,10]"), std::string::npos) << json;
}

} // namespace
} // namespace starloom::test
