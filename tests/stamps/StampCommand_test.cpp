/*
 * Checks the stamp work of the command line through real files in a temporary directory. Stamp
 * files are reported as JSON, and map stars picked by ID become a stamp file that is read back.
 * For placing, arguments go through parseEditArguments into runEdit, whose returned notes are
 * compared word for word. Refused input is told apart by exception type: FormatError for bad
 * content or IDs, ConversionError for a malformed value, IoError for an absent file.
 */
#include "stamps/StampCommand.h"

#include "app/EditBatch.h"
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
              "{\"size\":40,\"stars\":[[0,0],[-10,5],[10,-5]]}");
    writeStampFile(dir.file("e.sls"), {500, {}});
    EXPECT_EQ(stampInfoJson(dir.file("e.sls")), "{\"size\":500,\"stars\":[]}");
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
    // The box of the three stars is x 1000..1100 and y 1000..1201, so its middle is (1050, 1100)
    // with the half dropped, and star 3 at (1050, 1201) becomes (0, 101). The size is the wider
    // span plus 20: 201 + 20 = 221.
    EXPECT_EQ(readStampFile(dir.file("out.sls")), (Stamp{221, {{0, 101}, {-50, -100}, {50, -60}}}));

    // No ID, one past the last of the four stars, a negative one and a repeated one. A refusal
    // must not leave an output file behind.
    const std::vector<std::int32_t> refused[] = {{}, {4}, {-1}, {0, 2, 0}};
    for (const auto& ids : refused) {
        EXPECT_THROW(copyStamp(map, dir.file("no.sls"), ids), FormatError);
        EXPECT_FALSE(std::filesystem::exists(dir.file("no.sls")));
    }
}

TEST(EditStamp, PlacesTheFileAtThePointAndNamesFromThePool) {
    TempDir dir;
    // The file name holds an @ itself, so the point has to be split off at the last one.
    writeStampFile(dir.file("pair@2.sls"), {10, {{0, 0}, {10, 0}, {-3000, 0}}});
    TStars old;
    old.x = 2010;
    old.y = 3000;
    old.name = "Vega";
    const std::string in = dir.write("in.map", encodeBinaryMap("m", {old}));
    const std::string names = dir.write("names.txt", "");
    NamePool pool;
    // The map's star is already called Vega, which leaves only Rigel for the new one.
    pool.addName("Vega", true);
    pool.addName("Rigel", true);
    pool.saveNames(names);

    EditRequest request =
        parseEditArguments({in, dir.file("out.txt"), "--names", names, "--stamp",
                            dir.file("pair@2.sls") + "@2000,3000", "--seed", "5"});
    EXPECT_EQ(runEdit(request),
              std::vector<std::string>{"--stamp " + dir.file("pair@2.sls") +
                                       "@2000,3000: 1 star placed, 2 left out (1 on a taken "
                                       "position, 1 outside 0..30000 ly)"});
    const MapContent out = readMapFile(dir.file("out.txt"));
    ASSERT_EQ(out.stars.size(), 2u); // (2010, 3000) is taken, (-1000, 3000) outside
    EXPECT_EQ(out.stars[1].x, 2000);
    EXPECT_EQ(out.stars[1].y, 3000);
    EXPECT_EQ(out.stars[1].name.str().substr(0, 5), "Rigel");

    // The test writes none of these files, yet expects ConversionError and not IoError: the value
    // is checked before the file is read. The last number does not fit 32 bits.
    for (const char* value :
         {"a.sls", "a.sls@1", "a.sls@1,", "@1,2", "a.sls@x,2", "a.sls@1,99999999999"}) {
        StarMap map;
        EXPECT_THROW(placeStampOperation(map, pool, value), ConversionError) << value;
    }
    StarMap map;
    EXPECT_THROW(placeStampOperation(map, pool, dir.file("none.sls") + "@1,2"), IoError);
}

TEST(EditStamp, TellsOnStderrWhatWasPlacedAndLeftOut) {
    TempDir dir;
    const std::string stamp = dir.file("pair.sls");
    writeStampFile(stamp, {10, {{0, 0}, {10, 0}}});
    TStars old;
    old.x = 100;
    old.y = 100;
    const std::string in = dir.write("in.map", encodeBinaryMap("m", {old}));
    // One --stamp for each point, each with the note it writes.
    const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
        {{"500,500", "2 stars placed"}},
        {{"90,100", "1 star placed, 1 left out (1 on a taken position)"}},
        {{"70000,0", "0 stars placed, 2 left out (2 outside 0..30000 ly)"}},
        {{"29995,100", "1 star placed, 1 left out (1 outside 0..30000 ly)"}},
        {{"100,100", "1 star placed, 1 left out (1 on a taken position)"},
         {"100,100", "0 stars placed, 2 left out (2 on taken positions)"}},
    };
    // The steps of a case share one run, so a later stamp meets the stars of an earlier one: at
    // 100,100 the first adds only (110, 100) and the second finds both points taken.
    for (const auto& steps : cases) {
        std::vector<std::string> args{in, dir.file("out.txt"), "--seed", "3"};
        std::vector<std::string> expected;
        for (const auto& [point, counts] : steps) {
            const std::string value = stamp + "@" + point;
            args.insert(args.end(), {"--stamp", value});
            expected.push_back("--stamp " + value + ": " + counts);
        }
        EXPECT_EQ(runEdit(parseEditArguments(args)), expected) << steps.front().first;
    }
}

} // namespace
