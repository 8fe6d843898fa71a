/*
 * Tests the two batch commands that read a map and report or rewrite it: mapInfoJson, which
 * describes a map as one line of JSON, and convertMap, which picks the binary or text form from
 * the target's name. Each test writes its input into a temporary folder and compares exact output,
 * so both file formats are pinned down as well.
 */
#include "app/CommandLine.h"

#include "map/MapFile.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace starloom;

// The three files hold the same map, so they must give the same JSON; the padded header loses its
// outer blanks but keeps the inner tab. The centre is cut to a whole number, (1000 + 1003) / 2 =
// 1001, and maxSize is the larger of 3 and 500.
TEST(CommandLine, InfoGivesTheHeaderTrimmedInBothForms) {
    test::TempDir dir;
    TStars a;
    a.x = 1000;
    a.y = 2000;
    TStars b;
    b.x = 1003;
    b.y = 2500;
    const struct {
        const char* file;
        std::string content;
    } cases[] = {
        {"m.map", encodeBinaryMap("Tab\tand \"quote\"", {a, b})},
        {"m.txt", encodeTextMap("Tab\tand \"quote\"", {a, b})},
        {"padded.txt", "<  Tab\tand \"quote\"\t >\r\n1000,2000,1,\r\n1003,2500,1,\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapInfoJson(dir.write(c.file, c.content)),
                  "{\"header\":\"Tab\\u0009and \\\"quote\\\"\",\"stars\":2,\"minX\":1000,"
                  "\"minY\":2000,\"maxX\":1003,\"maxY\":2500,\"sizeX\":3,\"sizeY\":500,"
                  "\"maxSize\":500,\"centerX\":1001,\"centerY\":2250}")
            << c.file;
}

// With no stars to measure, the extent stays at 1000..4000, hence size 3000 and centre 2500. The
// header byte E9 has to come out as the UTF-8 pair C3 A9.
TEST(CommandLine, InfoOfAnEmptyMapGivesTheStartValues) {
    test::TempDir dir;
    const std::string path = dir.write("e.txt", "<\xE9t\xE9>\r\n");
    EXPECT_EQ(mapInfoJson(path),
              "{\"header\":\"\xC3\xA9t\xC3\xA9\",\"stars\":0,\"minX\":1000,\"minY\":1000,"
              "\"maxX\":4000,\"maxY\":4000,\"sizeX\":3000,\"sizeY\":3000,\"maxSize\":3000,"
              "\"centerX\":2500,\"centerY\":2500}");
}

TEST(CommandLine, ConvertWritesTheFormOfTheTargetName) {
    test::TempDir dir;
    const std::string text = dir.write("in.txt", "<My map>\r\n1,2,3,Vega\r\n");
    convertMap(text, dir.file("out.map"));
    const std::string binary = test::TempDir::read(dir.file("out.map"));
    // One star makes 190 bytes: its name fills the last 40, from offset 150 on, padded with
    // spaces.
    ASSERT_EQ(binary.size(), 190u);
    EXPECT_EQ(binary.substr(150, 40), "Vega" + std::string(36, ' '));
    convertMap(dir.file("out.map"), dir.file("back.txt"));
    EXPECT_EQ(test::TempDir::read(dir.file("back.txt")), "<My map>\r\n1,2,3,Vega\r\n");
    // Replaces without asking; a failed read writes nothing.
    convertMap(text, dir.file("back.txt"));
    // The target is checked after a missing source and after a malformed one, since neither may
    // leave an empty or partial file behind.
    EXPECT_THROW(convertMap(dir.file("nothing.txt"), dir.file("never.map")), IoError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("never.map")));
    const std::string bad = dir.write("bad.txt", "<h>\r\n1,2\r\n");
    EXPECT_THROW(convertMap(bad, dir.file("never.map")), FormatError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("never.map")));
}
