/*
 * Checks how an edit scales a map with --resize and what --replace does with stars that land on
 * one position. The first test looks only at parsing, where a --replace is attached to a resize
 * step. The others go through edit(), which writes a map, runs the operations on it and hands back
 * the notes; they then look at the notes and the written map, or make sure that there is none. The
 * seed is fixed there, so random placement is repeatable.
 */
#include "app/EditBatch.h"
#include "map/MapFile.h"
#include "support/MapMaking.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace starloom::test {
namespace {

// Cuts at single blanks: two in a row would give an empty word, a blank at the end gives none.
// Paths passed through here must hold no blank.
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
    // A --replace may stand on either side of its resize. Between two resizes a single one goes to
    // the earlier, and two go one to each.
    for (const Case& c :
         {Case{"in out --resize 50,50", {"-"}},
          Case{"in out --resize 50,50 --replace keep", {"keep"}},
          Case{"in out --replace keep --resize 50,50", {"keep"}},
          Case{"in out --resize 50,50 --replace keep --resize 10,10", {"keep", "-"}},
          Case{"in out --resize 5,5 --replace keep --replace random --resize 10,10",
               {"keep", "random"}}}) {
        const EditRequest r = parseEditArguments(split(c.args));
        // Guards the indexing below. A --replace makes no step of its own: "--resize 50,50
        // --replace keep" is one step.
        ASSERT_EQ(r.steps.size(), c.attached.size()) << c.args;
        for (std::size_t i = 0; i < r.steps.size(); ++i)
            EXPECT_EQ(r.steps[i].attached.value_or("-"), c.attached[i]) << c.args;
    }
    // Refused are a --replace with no resize, one parted from it by another step, and a second one
    // for the same resize.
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

EditRun edit(const TempDir& dir, const StarMap& map, const std::string& ops) {
    const std::string in = dir.file("in.txt");
    writeMapFile(in, "h", map.stars);
    const std::string out = dir.file("out.txt");
    // Clears what an earlier run left, so that a file found afterwards was written by this one. It
    // comes before parsing and running, either of which may throw.
    std::filesystem::remove(out);
    EditRun run{out, runEdit(parseEditArguments(split(in + " " + out + " --seed 5 " + ops)))};
    return run;
}

TEST(EditResize, StarsThatMeetArePlacedAtRandomOrKept) {
    TempDir dir;
    // At 50 % stars 1 and 2 land on star 0.
    const StarMap map = mapOf({{1000, 1000}, {1001, 1000}, {1000, 1001}, {1100, 1100}});
    {
        const EditRun run = edit(dir, map, "--resize 50,50");
        EXPECT_EQ(run.notes, std::vector<std::string>{"--resize 50,50: 2 stars waited, 2 placed"});
        const auto at = readMapFile(run.out).stars;
        EXPECT_NE(std::pair(at[1].x, at[1].y), std::pair(at[0].x, at[0].y));
        EXPECT_NE(std::pair(at[2].x, at[2].y), std::pair(at[0].x, at[0].y));
        EXPECT_NE(std::pair(at[1].x, at[1].y), std::pair(at[2].x, at[2].y));
    }
    {
        const EditRun run = edit(dir, map, "--replace keep --resize 50,50");
        EXPECT_EQ(run.notes, std::vector<std::string>{
                                 "--resize 50,50: 2 stars waited, 0 placed; 3 stars share 1 position"});
        const auto at = readMapFile(run.out).stars;
        // Distances from 1000 are halved: the star at 1100 goes to 1050, and 1001 goes to 1000.5,
        // which ends at 1000.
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

// A square block of side n at 1000, 1000, and maybe one star farther out.
StarMap blockOf(int n, std::vector<At> more = {}) {
    std::vector<At> at;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            at.push_back({1000 + i, 1000 + j});
    at.insert(at.end(), more.begin(), more.end());
    return mapOf(at);
}

// Halves round to the even neighbour: offsets 0 to 3 become 0, 0.5, 1 and 1.5 and end on 0, 0, 1
// and 2, hence 3 positions along each side of a block of 4. That is 9 positions for 16 stars, so 7
// wait.
TEST(EditResize, AResizeWithoutRoomForEveryStarWritesNothingUnlessTheyAreKept) {
    TempDir dir;
    struct Case {
        StarMap map;
        const char* replace;
        const char* note;  // empty: refused
        const char* error; // empty: written
    };
    // At 50 % a block of 4 takes 3 x 3 positions (7 wait), a block of 8 takes
    // 5 x 5 (39 wait). Random spots lie in the extent without its last
    // column and row.
    const Case cases[] = {
        // Room for all: a far star widens the extent to 5 x 5 spots, 9 held.
        {blockOf(4, {{1010, 1010}}), "random", "--resize 50,50: 7 stars waited, 7 placed", ""},
        // Room for some: 6 x 4 spots, 20 held.
        {blockOf(8, {{1012, 1000}}), "random", "",
         "--resize 50,50: the resized map has room for 4 of the 39 stars that met; nothing "
         "written"},
        // Room for none: every spot is held.
        {blockOf(4), "random", "",
         "--resize 50,50: the resized map has room for 0 of the 7 stars that met; nothing "
         "written"},
        {blockOf(8, {{1012, 1000}}), "keep",
         "--resize 50,50: 39 stars waited, 0 placed; 55 stars share 16 positions", ""},
        {blockOf(4), "keep", "--resize 50,50: 7 stars waited, 0 placed; 12 stars share 5 positions",
         ""},
    };
    for (const Case& c : cases) {
        // The second pass leaves --replace out and expects the same outcome as with --replace
        // random.
        for (const bool named : {true, false}) {
            if (!named && std::string(c.replace) != "random")
                continue; // random is the default
            const std::string ops =
                std::string("--resize 50,50") + (named ? std::string(" --replace ") + c.replace : "");
            if (*c.error) {
                try {
                    edit(dir, c.map, ops);
                    ADD_FAILURE() << ops << ": written";
                } catch (const std::exception& e) {
                    EXPECT_EQ(std::string(e.what()), c.error) << ops;
                }
                // edit() removed any older output first, so this shows that the refused run wrote
                // nothing.
                EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))) << ops;
                continue;
            }
            const EditRun run = edit(dir, c.map, ops);
            // The notes for kept stars count whole positions: along a side of the block of 4 the
            // positions 0, 1 and 2 take 2, 1 and 1 stars, so 4 of the 9 positions hold one star
            // and the other 5 share 12.
            EXPECT_EQ(run.notes, std::vector<std::string>{c.note}) << ops;
            const auto stars = readMapFile(run.out).stars;
            ASSERT_EQ(stars.size(), c.map.stars.size()) << ops;
            std::set<std::pair<int, int>> spots;
            for (const TStars& s : stars)
                spots.insert({s.x, s.y});
            if (std::string(c.replace) == "random") {
                EXPECT_EQ(spots.size(), stars.size()) << ops << ": stars share a position";
            }
        }
    }
}

TEST(EditResize, BadFactorsAndRefusedScalingsWriteNothing) {
    TempDir dir;
    const StarMap map = mapOf({{0, 0}, {30000, 30000}});
    // The last row would stretch a map 30000 wide to 90000.
    for (const char* ops : {"--resize 52,50", "--resize 0,50", "--resize 505,100", "--resize 50",
                            "--resize 50,50 --replace maybe", "--resize 300,100"}) {
        EXPECT_THROW(edit(dir, map, ops), std::exception) << ops;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))) << ops;
    }
}

} // namespace
} // namespace starloom::test
