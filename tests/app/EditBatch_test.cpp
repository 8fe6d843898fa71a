/*
 * Runs --edit from its words to the written file: parseEditArguments turns the words into an
 * EditRequest with its steps, and runEdit reads IN, applies the steps in order and writes OUT. The
 * fixture supplies a map of four stars and reads the result back, so the expected positions can be
 * worked out by hand. Refusals are tested at both stages, for words that don't parse and for steps
 * that can't be applied to this map.
 */
#include "app/EditBatch.h"
#include "map/MapFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace starloom;
using starloom::test::TempDir;

namespace {

// Four stars whose extent is 1000..4000 both ways.
const char kMap[] = "<Test>\r\n"
                    "1000,1000,1,One\r\n"
                    "4000,4000,2,Two\r\n"
                    "1200,3000,3,Three\r\n"
                    "2500,2500,4,Four\r\n";

std::vector<std::string> words(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

// Each test gets a folder of its own with in.txt written and out.txt merely named, so OUT does not
// exist until a run succeeds.
struct EditRun : ::testing::Test {
    TempDir dir;
    std::string in = dir.write("in.txt", kMap);
    std::string out = dir.file("out.txt");

    // Each call starts again from the untouched in.txt and replaces out.txt, so calls within one
    // test don't build on each other. Operations that shall work together must be passed in one
    // list.
    MapContent run(std::vector<std::string> ops) {
        std::vector<std::string> args{in, out};
        args.insert(args.end(), ops.begin(), ops.end());
        runEdit(parseEditArguments(args));
        return readMapFile(out);
    }
    std::vector<std::pair<int, int>> positions(const MapContent& m) {
        std::vector<std::pair<int, int>> p;
        for (const TStars& s : m.stars)
            p.emplace_back(s.x, s.y);
        return p;
    }
};

} // namespace

TEST_F(EditRun, EachOperationAndChains) {
    using P = std::vector<std::pair<int, int>>;
    // Mirroring y changes x within the extent: new x = 1000 + 4000 - x, so Three goes from 1200 to
    // 3800 and Four, at the centre, stays. Mirroring x does the same to y, taking Three from 3000
    // to 2000.
    EXPECT_EQ(positions(run(words({"--mirror", "y"}))),
              (P{{4000, 1000}, {1000, 4000}, {3800, 3000}, {2500, 2500}}));
    EXPECT_EQ(positions(run(words({"--mirror", "x"}))),
              (P{{1000, 4000}, {4000, 1000}, {1200, 2000}, {2500, 2500}}));
    EXPECT_EQ(positions(run(words({"--mirror", "both", "--mirror", "both"}))),
              (P{{1000, 1000}, {4000, 4000}, {1200, 3000}, {2500, 2500}}));
    EXPECT_EQ(positions(run(words({"--delete", "2,4"}))), (P{{1000, 1000}, {1200, 3000}}));
    // The move keeps the extent: a mirror after it mirrors about 1000..4000.
    EXPECT_EQ(positions(run(words({"--move", "1:5000,2000", "--mirror", "y"}))),
              (P{{0, 2000}, {1000, 4000}, {3800, 3000}, {2500, 2500}}));
    // In the order given: delete first, then the move names the new star 1.
    EXPECT_EQ(positions(run(words({"--delete", "1", "--move", "1:7,8"}))),
              (P{{7, 8}, {1200, 3000}, {2500, 2500}}));
    // Half round about the centre 2500, 2500: the upper half is kept, One
    // goes, the centre star has no copy.
    EXPECT_EQ(positions(run(words({"--symmetry", "2"}))),
              (P{{4000, 4000}, {1200, 3000}, {2500, 2500}, {1000, 1000}, {3800, 2000}}));
    // Without a names file the new names are numbered by place in the map, so the fourth star
    // becomes Planet 4. The header must come through unchanged.
    const MapContent header = run(words({"--reroll-names"}));
    EXPECT_EQ(header.header, "Test");
    EXPECT_EQ(header.stars[3].name, "Planet 4");
}

// Each call of types runs the whole batch anew, so equal results for 42 show that the seed alone
// settles the random types. Two different seeds are not compared, as they could agree by chance.
TEST_F(EditRun, SeedMakesRandomStepsReproducible) {
    auto types = [&](const char* seed) {
        std::vector<int> t;
        for (const TStars& s : run(words({"--seed", seed, "--reroll-temps"})).stars)
            t.push_back(s.starType);
        return t;
    };
    EXPECT_EQ(types("42"), types("42"));
    for (const int t : types("7")) {
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 20);
    }
}

TEST_F(EditRun, NamesFromANamesFile) {
    // A names file: 40-byte names, each followed by its active flag.
    std::string names;
    // Each entry is 41 bytes long: the name filled up with spaces to 40, then the flag byte 1.
    for (const char* n : {"Ares", "Bia", "Cetus", "Dione"}) {
        std::string padded(n);
        padded.resize(40, ' ');
        names += padded + std::string(1, '\x01');
    }
    const std::string pool = dir.write("pool.sl", names);
    // The option stands before IN and OUT here, which shows that the order of options and file
    // names is free.
    std::vector<std::string> args{"--names", pool, in, out, "--reroll-names"};
    ASSERT_NO_THROW(runEdit(parseEditArguments(args)));
    // Numbered names would contain "Planet", so their absence shows that the names came from the
    // file.
    for (const TStars& s : readMapFile(out).stars)
        EXPECT_EQ(s.name.view().find("Planet"), std::string_view::npos) << s.name.str();
}

TEST_F(EditRun, RefusalsWriteNothingAndNameTheOperation) {
    // Each text is the start of the expected message, long enough to name the operation and its
    // value. In the last row the move to 29000 is accepted; the mirror about 1000..4000 would then
    // put star 2 at 5000 - 29000 = -24000, so the mirror is the one refused.
    const struct {
        std::vector<std::string> ops;
        const char* says;
    } cases[] = {
        {words({"--delete", "5"}), "--delete 5: there is no star with the ID 5"},
        {words({"--delete", "0"}), "--delete 0:"},
        {words({"--delete", "1,x"}), "--delete 1,x:"},
        {words({"--move", "1:30001,5"}), "--move 1:30001,5: 30001 is not a valid entry"},
        {words({"--move", "1:5"}), "--move 1:5:"},
        {words({"--move", "9:5,5"}), "--move 9:5,5: there is no star"},
        {words({"--mirror", "z"}), "--mirror z:"},
        {words({"--symmetry", "9"}), "--symmetry 9: \"9\" is not a number of players from 2 to 8"},
        {words({"--symmetry", "1"}), "--symmetry 1:"},
        {words({"--mirror", "y", "--move", "1:-4,5"}), "--move 1:-4,5:"},
        {words({"--move", "2:29000,10", "--mirror", "y"}), "--mirror y: Star 2 would move"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{in, out};
        args.insert(args.end(), c.ops.begin(), c.ops.end());
        try {
            runEdit(parseEditArguments(args));
            ADD_FAILURE() << c.says;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
        // In the rows with two operations the first one succeeds before the second fails. OUT must
        // still be absent, so the file may not be written until all steps are through.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.says;
    }
}

// The file names here belong to no files: these errors come from parsing, before anything is
// opened. Unlike the table above, this one compares the complete message.
TEST(EditArguments, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {words({"in.map"}), "--edit needs IN and OUT"},
        {words({"a", "b", "c"}), "--edit: unexpected argument c"},
        {words({"a", "b", "--zoom", "5"}), "--edit: unknown operation --zoom"},
        {words({"a", "b", "--mirror"}), "--mirror needs a value"},
        {words({"a", "b", "--seed", "x"}), "--seed: \"x\" is not a number"},
    };
    for (const auto& c : cases) {
        try {
            parseEditArguments(c.args);
            ADD_FAILURE() << c.says;
        } catch (const EditUsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
    }
    const EditRequest r =
        parseEditArguments(words({"--seed", "9", "a", "--names", "n.sl", "b", "--reroll-temps"}));
    EXPECT_EQ(r.in, "a");
    EXPECT_EQ(r.out, "b");
    EXPECT_EQ(r.seed, 9u);
    EXPECT_EQ(r.namesFile, "n.sl");
    // --seed and --names set up the request and don't count as steps, so --reroll-temps is the one
    // step left.
    ASSERT_EQ(r.steps.size(), 1u);
    EXPECT_EQ(r.steps[0].operation->option, "--reroll-temps");
}
