#include "stamps/StampCommand.h"

#include "map/MapFile.h"
#include "stamps/Stamp.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace starloom;
using starloom::test::TempDir;

namespace {

TEST(StampInfo, SizeAndStarsInFileOrder) {
    TempDir dir;
    writeStampFile(dir.file("a.sls"), {40, {{0, 0}, {-10, 5}, {10, -5}}});
    EXPECT_EQ(stampInfoJson(dir.file("a.sls")),
              "{\"size\": 40, \"stars\": [[0, 0], [-10, 5], [10, -5]]}");
    writeStampFile(dir.file("e.sls"), {500, {}});
    EXPECT_EQ(stampInfoJson(dir.file("e.sls")), "{\"size\": 500, \"stars\": []}");
    dir.write("bad.sls", "12345");
    EXPECT_THROW(stampInfoJson(dir.file("bad.sls")), FormatError);
}

TEST(CopyStamp, StarsOfTheMapInTheGivenOrder) {
    TempDir dir;
    std::vector<TStars> stars(4);
    const std::pair<int, int> at[] = {{1000, 1000}, {5, 5}, {1100, 1040}, {1050, 1201}};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(at[i].first);
        stars[i].y = static_cast<std::uint16_t>(at[i].second);
    }
    const std::string map = dir.write("m.map", encodeBinaryMap("m", stars));
    copyStamp(map, dir.file("out.sls"), {3, 0, 2});
    EXPECT_EQ(readStampFile(dir.file("out.sls")),
              (Stamp{221, {{0, 101}, {-50, -100}, {50, -60}}}));

    const std::vector<std::int32_t> refused[] = {{}, {4}, {-1}, {0, 2, 0}};
    for (const auto& ids : refused) {
        EXPECT_THROW(copyStamp(map, dir.file("no.sls"), ids), FormatError);
        EXPECT_FALSE(std::filesystem::exists(dir.file("no.sls")));
    }
}

} // namespace
