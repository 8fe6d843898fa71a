/*
 * Tests the --resize operation of --edit and the --replace option that says what happens to stars
 * landing on an occupied place. One test looks at parsing alone, where a --replace is attached to
 * a neighbouring --resize step. The others write a map, run the edit with a fixed seed and check
 * both the notes runEdit returns and the stars in the written file.
 */
#include "app/EditBatch.h"
#include "map/MapFile.h"
#include "support/MapMaking.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace starloom::test {
namespace {

// Splits at single spaces. Without a further space, the length given to substr reaches past the
// end, which substr cuts off, so the last word is taken whole. Two spaces in a row would give an
// empty word, and a path with a space in it would fall apart.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto space = line.find(' ', at);
        out.push_back(line.substr(at, space - at));
        if (space == std::string::npos)
            break;
        at = space + 1;
    }
    return out;
}

TEST(EditResize, ReplaceBelongsToTheResizeNextToIt) {
    struct Case {
        const char* args;
        std::vector<std::string> attached; // of each step; "-" for none
    };
    // A --replace goes to the resize before it if that one has none yet, otherwise to the one
    // after it. In the last row keep is taken by 5,5, so random goes on to 10,10.
    for (const Case& c :
         {Case{"in out --resize 50,50", {"-"}},
          Case{"in out --resize 50,50 --replace keep", {"keep"}},
          Case{"in out --replace keep --resize 50,50", {"keep"}},
          Case{"in out --resize 50,50 --replace keep --resize 10,10", {"keep", "-"}},
          Case{"in out --resize 5,5 --replace keep --replace random --resize 10,10",
               {"keep", "random"}}}) {
        const EditRequest r = parseEditArguments(split(c.args));
        // The sizes must agree before the loop indexes both lists; equality also shows that
        // --replace makes no step of its own.
        ASSERT_EQ(r.steps.size(), c.attached.size()) << c.args;
        for (std::size_t i = 0; i < r.steps.size(); ++i)
            EXPECT_EQ(r.steps[i].attached.value_or("-"), c.attached[i]) << c.args;
    }
    // Refused are a --replace with no resize at all, one cut off from its resize by another
    // operation on either side, and two that compete for a single resize.
    for (const char* bad :
         {"in out --replace keep", "in out --resize 50,50 --mirror x --replace keep",
          "in out --replace keep --mirror x --resize 50,50",
          "in out --replace keep --replace random --resize 50,50"}) {
        EXPECT_THROW(parseEditArguments(split(bad)), EditUsageError) << bad;
    }
}

struct EditRun {
    std::string out;
    std::vector<std::string> notes;
};

// OUT from an earlier call is removed first, so a file found afterwards comes from this run. The
// fixed seed keeps random placing the same from run to run.
EditRun edit(const TempDir& dir, const StarMap& map, const std::string& ops) {
    const std::string in = dir.file("in.txt");
    writeMapFile(in, "h", map.stars);
    const std::string out = dir.file("out.txt");
    std::filesystem::remove(out);
    EditRun run{out, runEdit(parseEditArguments(split(in + " " + out + " --seed 5 " + ops)))};
    return run;
}

TEST(EditResize, StarsThatMeetArePlacedAtRandomOrKept) {
    TempDir dir;
    // At 50 % stars 1 and 2 land on star 0.
    const StarMap map = mapOf({{1000, 1000}, {1001, 1000}, {1000, 1001}, {1100, 1100}});
    {
        // Scaling starts from the low corner of the extent: 1001 becomes 1000.5 and ends on 1000,
        // where star 0 already is. Stars 1 and 2 therefore both wait for a place.
        const EditRun run = edit(dir, map, "--resize 50,50");
        EXPECT_EQ(run.notes, std::vector<std::string>{"--resize 50,50: 2 stars waited, 2 placed"});
        const auto at = readMapFile(run.out).stars;
        // The new places are random, so no coordinates are expected, just that the three stars lie
        // apart from each other.
        EXPECT_NE(std::pair(at[1].x, at[1].y), std::pair(at[0].x, at[0].y));
        EXPECT_NE(std::pair(at[2].x, at[2].y), std::pair(at[0].x, at[0].y));
        EXPECT_NE(std::pair(at[1].x, at[1].y), std::pair(at[2].x, at[2].y));
    }
    {
        // With keep the waiting stars stay where the scaling put them, on top of star 0, so none
        // counts as placed. Star 3 goes to 1000 + 100 / 2 = 1050.
        const EditRun run = edit(dir, map, "--replace keep --resize 50,50");
        EXPECT_EQ(run.notes, std::vector<std::string>{"--resize 50,50: 2 stars waited, 0 placed"});
        const auto at = readMapFile(run.out).stars;
        EXPECT_EQ(at[1].x, 1000);
        EXPECT_EQ(at[2].y, 1000);
        EXPECT_EQ(at[3].x, 1050);
    }
    // One star that meets another is one star, and none is no stars.
    const struct {
        StarMap map;
        const char* note;
    } counts[] = {
        {mapOf({{1000, 1000}, {1001, 1000}, {1100, 1100}}),
         "--resize 50,50: 1 star waited, 1 placed"},
        {mapOf({{1000, 1000}, {1100, 1100}}), "--resize 50,50: 0 stars waited, 0 placed"},
    };
    for (const auto& c : counts)
        EXPECT_EQ(edit(dir, c.map, "--resize 50,50").notes, std::vector<std::string>{c.note});
}

TEST(EditResize, BadFactorsAndRefusedScalingsWriteNothing) {
    TempDir dir;
    const StarMap map = mapOf({{0, 0}, {30000, 30000}});
    // Some of these fail on their factors, one on the word after --replace, and the last on the
    // map: 300 % would carry the star at 30000 to 90000. The exceptions differ in type, so the
    // common base class is expected.
    for (const char* ops : {"--resize 52,50", "--resize 0,50", "--resize 505,100", "--resize 50",
                            "--resize 50,50 --replace maybe", "--resize 300,100"}) {
        EXPECT_THROW(edit(dir, map, ops), std::exception) << ops;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))) << ops;
    }
}

} // namespace
} // namespace starloom::test
