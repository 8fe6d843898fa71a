/*
 * Runs the map's editing commands on small generated maps and checks what they leave behind. A
 * command changes the StarMap at once and hands back a MapEdit, whose undo and redo are compared
 * with snapshots taken around the command. Further tests compare one-pass deletion with deletion
 * star by star, read packed names back, and pin the values, index shifts and messages of single
 * commands. A refused command throws EditRefused, and the stars are then compared with a copy made
 * beforehand.
 */
#include "document/EditCommands.h"
#include "map/MapEdit.h"
#include "names/NamePool.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace starloom;

namespace {

// The seed fixes the whole map, so a failing round can be repeated. Coordinates run from 1000 to
// 3999 and types from 1 to 21, which updateStar accepts as well.
StarMap randomMap(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    StarMap map;
    for (std::size_t i = 0; i < count; ++i) {
        TStars s;
        s.x = static_cast<std::uint16_t>(1000 + rng() % 3000);
        s.y = static_cast<std::uint16_t>(1000 + rng() % 3000);
        s.starType = static_cast<std::uint16_t>(1 + rng() % 21);
        // Padded, short and long names.
        s.name = i % 3 == 0   ? std::string("Star " + std::to_string(i)).append(30, ' ')
                 : i % 3 == 1 ? "S" + std::to_string(i)
                              : std::string(150, static_cast<char>('a' + i % 26));
        map.stars.push_back(s);
    }
    // Sets the extent from the stars just added; mirrorStars reflects about the stored extent, so
    // without this the default one would be used.
    map.getGalaxyStats();
    return map;
}

// Everything an undo must give back.
struct Snapshot {
    std::vector<TStars> stars;
    std::vector<std::int32_t> selection;
    std::int32_t currentStar;
    Extent extent;
    // The defaulted comparison takes in each member above, so a field added here is checked
    // without further code. visibleStars is not part of a snapshot.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const StarMap& map) {
    return {map.stars, map.selection(), map.currentStar, map.extent};
}

} // namespace

TEST(MapEdit, UndoAndRedoGiveBackEachStateExactly) {
    // The pool is declared before the cases because the lambda for new names holds a reference to
    // it.
    NamePool pool;
    pool.addName("Vega", true);
    pool.addName("Rigel", true);
    const struct {
        const char* what;
        std::function<std::unique_ptr<MapEdit>(StarMap&)> command;
    } cases[] = {
        {"x-axis", [](StarMap& m) { return mirrorStars(m, MirrorAxis::X); }},
        {"y-axis", [](StarMap& m) { return mirrorStars(m, MirrorAxis::Y); }},
        {"both", [](StarMap& m) { return mirrorStars(m, MirrorAxis::Both); }},
        {"reroll temps", [](StarMap& m) { return rerollTemps(m); }},
        {"reroll Names", [&pool](StarMap& m) { return rerollNames(m, pool); }},
        {"delete Selection", [](StarMap& m) { return deleteSelection(m); }},
        {"del of the current star", [](StarMap& m) { return deletePlanet(m, m.currentStar); }},
        {"del of a selected star", [](StarMap& m) { return deletePlanet(m, 7); }},
        {"Update",
         [](StarMap& m) {
             return updateStar(m, 3, {"Nova", "12", "30000", "21"});
         }},
        {"move", [](StarMap& m) { return moveStar(m, 0, 0, 0); }},
    };
    for (const auto& c : cases) {
        StarMap map = randomMap(40, 7);
        // Star 7 is selected and is also deleted by itself in one case, star 9 is current but not
        // selected, and 39 is the last index, so deletions meet entries of different kinds.
        map.setSelection({2, 5, 7, 20, 39});
        map.currentStar = 9;
        map.visibleStars = {0, 5, 9, 39};
        const Snapshot before = snap(map);
        std::unique_ptr<MapEdit> edit = c.command(map);
        // A null edit, as deleteSelection gives with nothing selected, must stop the test before
        // undo is called through it.
        ASSERT_NE(edit, nullptr) << c.what;
        const Snapshot after = snap(map);
        // Without a change here the comparisons below would hold even if undo did nothing.
        EXPECT_NE(after, before) << c.what;
        edit->undo(map);
        EXPECT_EQ(snap(map), before) << c.what;
        edit->redo(map);
        EXPECT_EQ(snap(map), after) << c.what;
        // The second undo shows that the edit still has its old state after a full undo and redo.
        edit->undo(map);
        EXPECT_EQ(snap(map), before) << c.what;
        // The drawn stars never point past the end.
        for (const std::int32_t v : map.visibleStars)
            EXPECT_LT(v, map.starCount()) << c.what;
    }
}

// The edit has to keep the extent it mirrored about. Say the stars span x 1100 to 3900: with minX
// at 0 the mirror takes x to 3900 - x, giving 0 to 2800, and the refresh stores that span. An undo
// using the map's extent would send the star from 1100, now at 2800, to 0. The snapshot holds the
// stale extent too, so undo must also bring that back.
TEST(MapEdit, MirrorUndoUsesItsOwnExtentAfterARefresh) {
    StarMap map = randomMap(10, 3);
    map.extent.minX = 0; // stale, as after a move
    const Snapshot before = snap(map);
    auto edit = mirrorStars(map, MirrorAxis::Y);
    map.getGalaxyStats();
    edit->undo(map);
    EXPECT_EQ(snap(map), before);
}

TEST(MapEdit, OnePassDeletionEqualsDeletingStarByStar) {
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        StarMap fast = randomMap(60, static_cast<std::uint32_t>(round));
        std::vector<std::int32_t> selection;
        for (std::int32_t i = 0; i < 60; ++i)
            if (rng() % 3 == 0)
                selection.push_back(i);
        fast.setSelection(selection);
        // Gives -1 to 59, where -1 stands for no current star; the current star may be among those
        // deleted.
        fast.currentStar = static_cast<std::int32_t>(rng() % 61) - 1;
        for (std::int32_t i = 0; i < 60; i += 2)
            fast.visibleStars.push_back(i);
        // The copy must come after selection, current star and visible stars are set, so that both
        // ways start from the same state.
        StarMap slow = fast;

        deleteSelection(fast);
        for (const std::int32_t entry : slow.selection())
            slow.deleteStar(entry);
        slow.clearSelection();

        EXPECT_EQ(fast.stars, slow.stars) << round;
        EXPECT_EQ(fast.currentStar, slow.currentStar) << round;
        EXPECT_EQ(fast.visibleStars, slow.visibleStars) << round;
        EXPECT_TRUE(fast.selection().empty());
    }
}

TEST(MapEdit, PackedNamesKeepEveryByte) {
    PackedNames packed;
    const std::vector<std::string> names{
        "",       "Vega",     std::string("Vega").append(36, ' '), std::string(300, 'x') + "  ",
        "  lead", "\xe9t\xe9"};
    for (const auto& n : names)
        packed.append(n);
    packed.compact();
    PackedNames::Reader reader(packed);
    for (const auto& n : names)
        EXPECT_EQ(reader.next(), n);
    // The names themselves hold 0 + 4 + 40 + 302 + 6 + 3 = 355 bytes, so the limit allows little
    // beyond the text.
    EXPECT_LT(packed.bytes(), 400u);
}

// A mirrored x is minX + maxX - x, here 5000 - x: 1200 goes to 3800, 2500 stays, 5000 goes to 0.
// An extent taken from the stars would reach to 5000 and give 6000 - x instead.
TEST(EditCommands, MirrorAboutTheStoredExtent) {
    StarMap map;
    for (const int x : {1200, 2500, 5000, 1000})
        map.stars.push_back({StarName("s"), 1, static_cast<std::uint16_t>(x), 2000});
    map.extent = Extent{}; // 1000..4000, as before a refresh
    auto edit = mirrorStars(map, MirrorAxis::Y);
    EXPECT_EQ(map.stars[0].x, 3800);
    EXPECT_EQ(map.stars[1].x, 2500);
    EXPECT_EQ(map.stars[2].x, 0);
    EXPECT_EQ(map.stars[3].x, 4000);
    EXPECT_EQ(map.stars[0].y, 2000);
    // The same mirror again gives the old values back, 5000 - 3800 = 1200, as long as the stored
    // extent still adds up to 5000.
    mirrorStars(map, MirrorAxis::Y);
    EXPECT_EQ(map.stars[0].x, 1200);
    EXPECT_EQ(map.stars[2].x, 5000);
}

// 5000 - 5001 is -1, which a 16-bit coordinate would store as 65535. The first star would fit, at
// 3800, so the check must cover the stars before one is stored, or the first would be left
// mirrored.
TEST(EditCommands, MirrorThatWouldWrapIsRefusedAndChangesNothing) {
    StarMap map;
    map.stars.push_back({StarName("a"), 1, 1200, 2000});
    map.stars.push_back({StarName("b"), 1, 5001, 2000});
    map.extent = Extent{};
    const auto before = map.stars;
    for (const MirrorAxis axis : {MirrorAxis::Y, MirrorAxis::Both}) {
        try {
            mirrorStars(map, axis);
            ADD_FAILURE() << "not refused";
        } catch (const EditRefused& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("Star 2"), std::string::npos) << text;
            EXPECT_NE(text.find("x = -1"), std::string::npos) << text;
            EXPECT_NE(text.find("\"refresh mapSize\""), std::string::npos) << text;
        }
        EXPECT_EQ(map.stars, before);
    }
    // The other axis stays within 0..65535 and is stored.
    EXPECT_NO_THROW(mirrorStars(map, MirrorAxis::X));
}

TEST(EditCommands, RerollTempsGivesOneToTwenty) {
    StarMap map = randomMap(10000, 1);
    rerollTemps(map);
    // Slots 0 and 21 catch values just outside the range, and at() throws beyond them. The
    // starting map has types up to 21, so an empty slot 21 also shows that the old types are gone.
    std::array<int, 22> seen{};
    for (const TStars& s : map.stars)
        ++seen.at(s.starType);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[21], 0);
    for (int t = 1; t <= 20; ++t)
        EXPECT_GT(seen[t], 0) << t;
}

// An empty pool gives numbered names, the index plus one. A pool with three names in use serves
// the first three stars, and the rest take the number of their own place, hence Planet 4 and not
// Planet 1.
TEST(EditCommands, RerollNamesFromThePool) {
    StarMap map = randomMap(5, 2);
    NamePool empty;
    rerollNames(map, empty);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(map.stars[i].name, "Planet " + std::to_string(i + 1));

    NamePool pool;
    for (const char* n : {"Ares", "Bia", "Cetus"})
        pool.addName(n, true);
    // The false flag keeps this name out of the draw, though two stars go without a pool name.
    pool.addName("Dormant", false);
    rerollNames(map, pool);
    std::vector<std::string> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.push_back(map.stars[i].name.str());
    // The order in which the pool hands out its names is free, so they are compared sorted.
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree,
              (std::vector<std::string>{poolName("Ares"), poolName("Bia"), poolName("Cetus")}));
    EXPECT_EQ(map.stars[3].name, "Planet 4");
    EXPECT_EQ(map.stars[4].name, "Planet 5");
}

TEST(EditCommands, DeleteSelectionLeavesTheOthersInOrder) {
    StarMap map = randomMap(8, 4);
    const auto before = map.stars;
    map.setSelection({2, 5, 6});
    deleteSelection(map);
    ASSERT_EQ(map.starCount(), 5);
    const int kept[] = {0, 1, 3, 4, 7};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(map.stars[i], before[kept[i]]);
    EXPECT_TRUE(map.selection().empty());
    // With the selection now empty there is nothing to undo, which the command reports with a null
    // pointer.
    EXPECT_EQ(deleteSelection(map), nullptr);
}

// Indices above the deleted star move down by one. Deleting 3 from the selection 1, 3, 6 leaves 1
// and 5, and the current star 3 becomes -1; deleting 0 then turns those into 0 and 4, and current
// star 6 into 5.
TEST(EditCommands, DelKeepsExactlyTheOtherSelectedStars) {
    StarMap map = randomMap(8, 5);
    map.setSelection({1, 3, 6});
    map.currentStar = 3;
    deletePlanet(map, 3);
    EXPECT_EQ(map.selection(), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(map.currentStar, -1);
    map.currentStar = 6;
    deletePlanet(map, 0);
    EXPECT_EQ(map.currentStar, 5);
    EXPECT_EQ(map.selection(), (std::vector<std::int32_t>{0, 4}));
}

// Blanks around the number and a plus sign are taken, 30000 is the last valid value, and what
// cannot be read gives no value. 65536 would wrap to 0 in 16 bits, so the range has to be tested
// before the number is narrowed.
TEST(EditCommands, PositionFields) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {{"30000", 30000},
                 {"0", 0},
                 {" 17 ", 17},
                 {"+5", 5},
                 {"30001", {}},
                 {"-1", {}},
                 {"65536", {}},
                 {"word", {}},
                 {"", {}},
                 {"1e3", {}},
                 {"99999999999999999999", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(planetCoordinate(c.text), c.value) << c.text;
    EXPECT_EQ(invalidCoordinateMessage("30001"), "30001 is not a valid entry (0..30000)");
}

// Stars beyond the game's plane come from generated and outside maps: a field
// left at the stored value is no change and passes, a changed one is checked.
TEST(EditCommands, UpdateChecksOnlyChangedPositions) {
    // Positions are compared by value and not by spelling: +30857 after a blank equals the stored
    // x and passes, while 30858 typed for y differs from 31000 and meets the limit of 30000.
    const struct {
        const char* what;
        PlanetFields fields;
        const char* message; // nullptr: stored
        std::uint16_t x, y;
    } cases[] = {
        {"renamed, both beyond", {"Far", "30857", "31000", "3"}, nullptr, 30857, 31000},
        {"same value spelt otherwise", {"Far", " +30857", "031000", "3"}, nullptr, 30857, 31000},
        {"x moved inside", {"Far", "100", "31000", "3"}, nullptr, 100, 31000},
        {"x moved beyond", {"Far", "40000", "31000", "3"}, "x-pos: 40000 is not a valid entry (0..30000)", 0, 0},
        {"y moved beyond", {"Far", "30857", "30858", "3"}, "y-pos: 30858 is not a valid entry (0..30000)", 0, 0},
        {"x emptied", {"Far", "", "31000", "3"}, "x-pos:  is not a valid entry (0..30000)", 0, 0},
    };
    for (const auto& c : cases) {
        StarMap map = randomMap(3, 6);
        map.stars[1].x = 30857;
        map.stars[1].y = 31000;
        const auto before = map.stars;
        try {
            updateStar(map, 1, c.fields);
            EXPECT_EQ(c.message, nullptr) << c.what;
            EXPECT_EQ(map.stars[1].name, "Far") << c.what;
            EXPECT_EQ(map.stars[1].x, c.x) << c.what;
            EXPECT_EQ(map.stars[1].y, c.y) << c.what;
        } catch (const EditRefused& e) {
            // Comes before the text comparison because a std::string must not be compared with a
            // null pointer.
            ASSERT_NE(c.message, nullptr) << c.what << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
            EXPECT_EQ(map.stars, before) << c.what;
        }
    }
}

// With x, y and type wrong together, the message is the one for x. Fields that are good on their
// own, such as the name New, must not be stored either when another one is refused.
TEST(EditCommands, UpdateStoresAllOrNothing) {
    const struct {
        const char* what;
        PlanetFields fields;
        const char* message;
    } bad[] = {
        {"x wraps", {"New", "70000", "5", "3"}, "x-pos: 70000 is not a valid entry (0..30000)"},
        {"y negative", {"New", "5", "-1", "3"}, "y-pos: -1 is not a valid entry (0..30000)"},
        {"y a word", {"New", "5", "abc", "3"}, "y-pos: abc is not a valid entry (0..30000)"},
        {"type zero", {"New", "5", "5", "0"}, "0 is not a valid star type (1..21)"},
        {"type 22", {"New", "5", "5", "22"}, "22 is not a valid star type (1..21)"},
        {"type empty", {"New", "5", "5", ""}, " is not a valid star type (1..21)"},
        {"name too long", {std::string(41, 'n'), "5", "5", "3"}, nullptr},
        {"first bad field wins", {"New", "x", "y", "0"}, "x-pos: x is not a valid entry (0..30000)"},
    };
    for (const auto& c : bad) {
        StarMap map = randomMap(3, 6);
        const auto before = map.stars;
        try {
            updateStar(map, 1, c.fields);
            ADD_FAILURE() << c.what;
        } catch (const EditRefused& e) {
            // Without a message in the table, as for the name of 41 bytes, the wording is left
            // open and just the refusal and the unchanged stars are checked.
            if (c.message) {
                EXPECT_EQ(std::string(e.what()), c.message) << c.what;
            }
        }
        EXPECT_EQ(map.stars, before) << c.what;
    }
    StarMap map = randomMap(3, 6);
    // The ends of the ranges are still valid: 0 and 30000 for positions, 21 for the type.
    updateStar(map, 1, {"Nova", "0", "30000", "21"});
    EXPECT_EQ(map.stars[1].name, "Nova");
    EXPECT_EQ(map.stars[1].x, 0);
    EXPECT_EQ(map.stars[1].y, 30000);
    EXPECT_EQ(map.stars[1].starType, 21);
}
