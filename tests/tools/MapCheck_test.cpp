/*
 * Builds small maps from lists of stars, runs checkMap over them and compares the kinds and star
 * indexes of the findings with what each fault should give. The mend tests pass such a finding to
 * mendFinding, which changes the map at once and returns the edit that can undo and redo the
 * change, and then check the map again. Findings hold star indexes counted from 0, while messages
 * and JSON give IDs counted from 1, so index 4 reads as ID 5. The last tests go through the text
 * arguments of an edit, as parsed by parseEditArguments and carried out by applyEdits.
 */
#include "tools/MapCheck.h"

#include "app/EditBatch.h"
#include "document/EditCommands.h"
#include "generate/GalaxyGenerator.h"
#include "generate/GenerateCommand.h"
#include "map/MapEdit.h"
#include "names/NamePool.h"
#include "support/Stars.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starloom::test {
namespace {

using Kind = FindingKind;

// Takes both arguments by value and moves them into the map, so a case table's own list stays
// whole when it is passed by name. The default header is neither empty nor too long; without it
// every map built here would carry a header finding besides the one under test.
StarMap mapWith(std::vector<TStars> stars, std::string header = "Test map") {
    StarMap map;
    map.replaceContent(std::move(stars), std::move(header));
    map.getGalaxyStats();
    return map;
}

// Four stars far apart with good names: no finding of their own.
std::vector<TStars> clean() {
    // The nearest neighbours are exactly 100 ly apart, which the case with a least distance of 100
    // relies on. Types 1 and 21 are the two ends of the valid range. These stars take the indexes
    // 0 to 3, so moving, adding or removing one shifts the indexes and IDs expected throughout the
    // tests.
    return {star(1000, 1000, 1, "Altair"), star(1100, 1000, 5, "Vega"),
            star(1000, 1100, 21, "Deneb"), star(1100, 1100, 12, "Rigel")};
}

// Appends, so the stars already there keep their indexes: the first extra star after clean() is
// index 4, and a nested second call adds index 5.
std::vector<TStars> with(std::vector<TStars> stars, TStars extra) {
    stars.push_back(std::move(extra));
    return stars;
}

// Leaves out the message and keeps the order of the findings, so that a case can pin down kinds
// and stars without fixing the wording.
std::vector<std::pair<Kind, std::vector<std::int32_t>>> found(const std::vector<Finding>& f) {
    std::vector<std::pair<Kind, std::vector<std::int32_t>>> out;
    for (const Finding& x : f)
        out.emplace_back(x.kind, x.stars);
    return out;
}

TEST(MapCheck, EachKindOfFaultAloneGivesExactlyItsFinding) {
    // A chain of 50 linked stars 100 ly apart, for the reach cases: two stars
    // apart are fewer than 5 %.
    std::vector<TStars> chain;
    // The chain runs from x 5000 to 9900 and takes the indexes 0 to 49, so an added star is index
    // 50, ID 51. Two stars apart are 2 of 52, about 3.8 %, and are reported; three are 3 of 53,
    // about 5.7 %, and are not.
    for (int i = 0; i < 50; ++i)
        chain.push_back(star(5000 + 100 * i, 5000, 3, "C" + std::to_string(i)));
    // Each case must yield its own finding and no other, so the added stars are placed with care.
    // In "too close", the star at 1100,1049 is 49 ly from ID 2 but 51 ly from ID 4, so a least
    // distance of 50 catches just one pair.
    const struct {
        const char* what;
        std::vector<TStars> stars;
        std::string header;
        // The first member is the ship's range and the second the least distance: {100} asks for
        // the reach check, {{}, 50} leaves the range unset and asks for the distance check, and {}
        // asks for neither.
        CheckOptions options;
        std::vector<std::pair<Kind, std::vector<std::int32_t>>> expected; // none: nothing
        // Null where the wording is not compared, either because nothing is found or because only
        // kind and stars matter.
        const char* message;
    } cases[] = {
        {"two on one spot",
         with(clean(), star(1100, 1000, 3, "Spica")),
         "Test",
         {},
         {{Kind::SamePosition, {1, 4}}},
         "IDs 2 and 5 stand on the same position 1100,1000"},
        {"three on one spot",
         with(with(clean(), star(1000, 1000, 3, "Spica")), star(1000, 1000, 3, "Mira")),
         "Test",
         {},
         {{Kind::SamePosition, {0, 4, 5}}},
         "IDs 1, 5 and 6 stand on the same position 1000,1000"},
        {"too close",
         with(clean(), star(1100, 1049, 3, "Spica")),
         "Test",
         {{}, 50},
         {{Kind::TooClose, {1, 4}}},
         "IDs 2 and 5 are 49.0 ly apart, closer than 50 ly"},
        {"exactly the distance is not too close", clean(), "Test", {{}, 100}, {}, nullptr},
        {"the same name in other letters",
         with(clean(), star(3000, 3000, 3, "vEGA  ")),
         "Test",
         {},
         {{Kind::SameName, {1, 4}}},
         "IDs 2 and 5 have the same name \"Vega\""},
        {"accented capitals fold too",
         with(with(clean(), star(3000, 3000, 3, "\xC9ta")), star(3100, 3000, 3, "\xE9TA")),
         "Test",
         {},
         {{Kind::SameName, {4, 5}}},
         nullptr},
        {"no name",
         with(clean(), star(3000, 3000, 3, "")),
         "Test",
         {},
         {{Kind::EmptyName, {4}}},
         "ID 5 has no name"},
        {"a name of blanks",
         with(clean(), star(3000, 3000, 3, std::string(40, ' '))),
         "Test",
         {},
         {{Kind::BlankName, {4}}},
         "ID 5 has a name of blanks only"},
        {"an unassigned byte",
         with(clean(), star(3000, 3000, 3, "Ve\x81ga")),
         "Test",
         {},
         {{Kind::UnshownName, {4}}},
         nullptr},
        {"a control character",
         with(clean(), star(3000, 3000, 3, "Ve\tga")),
         "Test",
         {},
         {{Kind::UnshownName, {4}}},
         nullptr},
        {"off the plane in x",
         with(clean(), star(30001, 3000, 3, "Spica")),
         "Test",
         {},
         {{Kind::OffPlane, {4}}},
         "ID 5 lies off the game's plane at 30001,3000 (0 to 30000 ly)"},
        {"off the plane in y",
         with(clean(), star(3000, 65535, 3, "Spica")),
         "Test",
         {},
         {{Kind::OffPlane, {4}}},
         nullptr},
        {"on the plane's edge",
         with(clean(), star(30000, 30000, 3, "Spica")),
         "Test",
         {},
         {},
         nullptr},
        {"type 0",
         with(clean(), star(3000, 3000, 0, "Spica")),
         "Test",
         {},
         {{Kind::BadType, {4}}},
         "ID 5 has the star type 0 (1 to 21)"},
        {"type 22",
         with(clean(), star(3000, 3000, 22, "Spica")),
         "Test",
         {},
         {{Kind::BadType, {4}}},
         nullptr},
        {"one isolated star",
         with(chain, star(9000, 9000, 3, "Spica")),
         "Test",
         {100},
         {{Kind::Unreached, {50}}},
         "ID 51 \"Spica\" is isolated: no star within 100 ly"},
        {"a small group apart",
         with(with(chain, star(9000, 9000, 3, "Spica")), star(9000, 9050, 3, "Mira")),
         "Test",
         {100},
         {{Kind::Unreached, {50, 51}}},
         "IDs 51 and 52 form a group of 2 stars that a ship of 100 ly cannot reach from the "
         "largest group (50 stars)"},
        {"a group of 5 % is no finding",
         with(with(with(chain, star(9000, 9000, 3, "Spica")), star(9000, 9050, 3, "Mira")),
              star(9000, 9100, 3, "Wega")),
         "Test",
         {100},
         {},
         nullptr},
        {"linked by the range exactly",
         with(chain, star(5000, 5100, 3, "Spica")),
         "Test",
         {100},
         {},
         nullptr},
        {"no range, no reach finding",
         with(chain, star(9000, 9000, 3, "Spica")),
         "Test",
         {},
         {},
         nullptr},
        {"an empty header", clean(), "", {}, {{Kind::EmptyHeader, {}}}, "The header is empty"},
        {"a header of blanks", clean(), "   ", {}, {{Kind::EmptyHeader, {}}}, nullptr},
        {"a header too long",
         clean(),
         std::string(78, 'h'),
         {},
         {{Kind::LongHeader, {}}},
         "The header has 78 characters; a binary map keeps the first 77"},
        {"a binary map's padded header", clean(), "Padded" + std::string(71, ' '), {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Finding> findings = checkMap(mapWith(c.stars, c.header), c.options);
        // The whole list is compared, so an extra finding fails the case as surely as a missing
        // one.
        EXPECT_EQ(found(findings), c.expected) << (findings.empty() ? "none" : findings[0].message);
        // A failed EXPECT does not end the test, so an empty list can get this far and must not be
        // indexed.
        if (c.message && !findings.empty()) {
            EXPECT_EQ(findings[0].message, c.message);
        }
    }
}

// Nine stars on one spot make one finding, not one for each of their 36 pairs. The finding keeps
// all nine indexes; only the message is cut, to six IDs and the number left over, 9 - 6 = 3. The
// names differ so that no second finding joins in.
TEST(MapCheck, ManyIdsAreSummedUpInTheMessage) {
    std::vector<TStars> stars;
    for (int i = 0; i < 9; ++i)
        stars.push_back(star(2000, 2000, 3, "S" + std::to_string(i)));
    const auto findings = checkMap(mapWith(stars), {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].stars.size(), 9u);
    EXPECT_EQ(findings[0].message,
              "IDs 1, 2, 3, 4, 5, 6 and 3 more stand on the same position 2000,2000");
}

TEST(MapCheck, EveryShapeAtTheWizardsSettingsHasNoFinding) {
    for (int s = 0; s < kGalaxyShapes; ++s) {
        SCOPED_TRACE(shapeName(static_cast<GalaxyShape>(s)));
        GalaxyRequest request;
        request.shape = static_cast<GalaxyShape>(s);
        request.width = 3000;
        request.height = 3000;
        request.count = 500;
        // Only the image shape is given a mask to draw from, here 2 by 2 with one value for each
        // cell.
        if (request.shape == GalaxyShape::Image)
            request.mask = {2, 2, {255, 0, 128, 255}};
        StarMap map;
        NamePool pool;
        ASSERT_TRUE(newUniverse(map, pool, request).ok());
        // Makes sure that the check below looks at a full galaxy; a map with fewer stars could
        // pass too easily.
        ASSERT_EQ(map.starCount(), 500);
        // An empty header is a finding of its own, so the map gets a header before the check.
        map.mapHeader = kPrefabHeader;
        const auto findings = checkMap(map, {});
        // The text after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(findings.empty()) << findings.front().message;
    }
}

// Covers what the output does to a name: quotes are escaped, the 30 trailing blanks are dropped,
// and the single byte E9 becomes the UTF-8 pair C3 A9. The line with those bytes is an ordinary
// literal because a raw one would not turn \xC3 into a byte.
TEST(MapCheck, TheJsonListsKindStarsAndMessage) {
    const StarMap map = mapWith(
        {star(10, 20, 1, "Say \"hi\"" + std::string(30, ' ')), star(10, 20, 2, "\xE9t\xE9")},
        "Test");
    EXPECT_EQ(checkJson(map, checkMap(map, {})),
              R"({"stars":2,"findings":[{"kind":"same-position","stars":[)"
              R"({"id":1,"x":10,"y":20,"name":"Say \"hi\""},)"
              "{\"id\":2,\"x\":10,\"y\":20,\"name\":\"\xC3\xA9t\xC3\xA9\"}],"
              R"("message":"IDs 1 and 2 stand on the same position 10,20"}]})");
    // A map with no findings still gives its star count and an empty list.
    const StarMap none = mapWith(clean());
    EXPECT_EQ(checkJson(none, checkMap(none, {})), R"({"stars":4,"findings":[]})");
}

TEST(MapCheck, KindNamesGoBothWays) {
    // The casts need the kinds to be numbered from 0 without gaps, up to kFindingKinds - 1.
    for (int k = 0; k < kFindingKinds; ++k)
        EXPECT_EQ(findingKindFromName(findingKindName(static_cast<Kind>(k))), static_cast<Kind>(k));
    // The lookup minds capitals: "same-name" is a kind, "Same-Name" gives no value.
    EXPECT_FALSE(findingKindFromName("Same-Name"));
}

NamePool poolOf(std::vector<std::string> names) {
    NamePool pool;
    pool.addNames(names, true);
    return pool;
}

// Each case holds one finding, which its mend must remove without causing another, touching other
// stars or changing their number. Undo and redo must then give back exactly the stars before and
// after.
TEST(MapCheck, EachMendIsOneStepThatTakesTheFindingAwayAndUndoes) {
    const struct {
        const char* what;
        std::vector<TStars> stars;
        Kind kind;
    } cases[] = {
        {"names twice",
         with(with(clean(), star(3000, 3000, 3, "VEGA")), star(3100, 3000, 3, "vega")),
         Kind::SameName},
        {"no name", with(clean(), star(3000, 3000, 3, "")), Kind::EmptyName},
        {"blanks", with(clean(), star(3000, 3000, 3, "    ")), Kind::BlankName},
        {"off the plane", with(clean(), star(40000, 50000, 3, "Spica")), Kind::OffPlane},
        {"off the plane onto a taken spot",
         with(with(clean(), star(30000, 30000, 3, "Mira")), star(30500, 30000, 3, "Spica")),
         Kind::OffPlane},
        {"type 0", with(clean(), star(3000, 3000, 0, "Spica")), Kind::BadType},
        {"type 99", with(clean(), star(3000, 3000, 99, "Spica")), Kind::BadType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StarMap map = mapWith(c.stars);
        // "Vega" is taken by a star: the pool must not hand it out again.
        NamePool pool = poolOf({"Vega", "Sirius", "vEga", "Castor", "Pollux"});
        const std::vector<TStars> before = map.stars;
        const auto findings = checkMap(map, {});
        // The later steps read findings[0] and take it for the only fault, so a case with any
        // other number stops here.
        ASSERT_EQ(findings.size(), 1u);
        ASSERT_EQ(findings[0].kind, c.kind);
        ASSERT_TRUE(hasMend(c.kind));
        std::unique_ptr<MapEdit> edit = mendFinding(map, pool, findings[0]);
        ASSERT_TRUE(edit);
        // The whole map is checked again, so a mend that brings in a new fault fails too. Spica at
        // 30500,30000, for example, may not land on 30000,30000, where Mira stands, since that
        // would be a same-position finding.
        EXPECT_TRUE(checkMap(map, {}).empty()) << checkMap(map, {})[0].message;
        EXPECT_EQ(map.starCount(), static_cast<std::int32_t>(before.size()));
        // Stars outside the finding must stay as they were. For a name used twice the first star
        // listed must stay too, hence the start one further on: of the indexes 1, 4 and 5, star 1
        // keeps "Vega" and only 4 and 5 may change.
        for (std::size_t i = 0; i < before.size(); ++i)
            if (std::find(findings[0].stars.begin() + (c.kind == Kind::SameName),
                          findings[0].stars.end(),
                          static_cast<std::int32_t>(i)) == findings[0].stars.end()) {
                EXPECT_EQ(map.stars[i], before[i]) << "star " << i + 1 << " was not to change";
            }
        const std::vector<TStars> after = map.stars;
        edit->undo(map);
        EXPECT_EQ(map.stars, before);
        edit->redo(map);
        EXPECT_EQ(map.stars, after);
        // Mended once, the finding is gone: a second mend is refused.
        EXPECT_THROW(mendFinding(map, pool, findings[0]), EditRefused);
    }
}

// Spica is index 5, and the plane's point nearest to it is the corner 30000,30000, which Mira
// holds. The two offsets from the corner may add up to 1 at most, so a direct neighbour passes,
// while the corner itself and a diagonal step fail.
TEST(MapCheck, TheOffPlaneMendMovesOntoTheNearestFreeSpot) {
    StarMap map =
        mapWith(with(with(clean(), star(30000, 30000, 3, "Mira")), star(30500, 31000, 3, "Spica")));
    NamePool pool;
    mendFinding(map, pool, checkMap(map, {})[0]);
    const TStars& moved = map.stars[5];
    EXPECT_LE(std::abs(moved.x - 30000) + std::abs(moved.y - 30000), 1);
    EXPECT_FALSE(moved.x == 30000 && moved.y == 30000);
}

TEST(MapCheck, RenamesWithoutFreeNamesCountOnPastTakenOnes) {
    StarMap map = mapWith({star(1000, 1000, 1, "Planet 2"), star(1100, 1000, 1, "Planet 3"),
                           star(1200, 1000, 1, "x"), star(1300, 1000, 1, "X")});
    // With an empty pool the new name has to be a numbered one. "Planet 2" and "Planet 3" are
    // taken, so "X" becomes "Planet 4", while "x", listed first, keeps its name.
    NamePool pool;
    mendFinding(map, pool, checkMap(map, {})[0]);
    EXPECT_TRUE(checkMap(map, {}).empty()) << checkMap(map, {})[0].message;
    EXPECT_EQ(map.stars[3].name, "Planet 4");
}

// A kind without a mend gives a null edit and leaves the map alone, unlike a finding that no
// longer holds, which throws EditRefused.
TEST(MapCheck, KindsWithoutAMendGiveNone) {
    StarMap map = mapWith(with(clean(), star(1000, 1000, 3, "Spica")));
    NamePool pool;
    const std::vector<TStars> before = map.stars;
    EXPECT_FALSE(hasMend(Kind::SamePosition));
    EXPECT_EQ(mendFinding(map, pool, checkMap(map, {})[0]), nullptr);
    EXPECT_EQ(map.stars, before);
}

// "all" gives the mendable kinds in a fixed order, while a list keeps the order it was written in.
// Empty text, a trailing comma, an unknown name, a kind without a mend and wrong capitals are all
// refused.
TEST(MapCheck, MendKindsFromText) {
    EXPECT_EQ(parseMendKinds("all"),
              (std::vector<Kind>{Kind::SameName, Kind::EmptyName, Kind::BlankName, Kind::OffPlane,
                                 Kind::BadType}));
    EXPECT_EQ(parseMendKinds("off-plane,same-name"),
              (std::vector<Kind>{Kind::OffPlane, Kind::SameName}));
    for (const char* bad : {"", "same-position", "off-plane,", "names", "ALL"})
        EXPECT_THROW(parseMendKinds(bad), ConversionError) << bad;
}

TEST(MapCheck, EditMendsTheKindsGivenOnly) {
    // Four faults in one map: type 0 on the first star, one name shared by the first two, the
    // third off the plane and the fourth unnamed. The request names two of these kinds, hence the
    // 2 in the note.
    StarMap map = mapWith({star(1000, 1000, 0, "Vega"), star(1100, 1000, 1, "vega"),
                           star(31000, 1000, 1, "Rigel"), star(1200, 1000, 1, "")});
    EditRequest request =
        parseEditArguments({"in.txt", "out.txt", "--mend", "bad-type,empty-name"});
    EditContext context;
    applyEdits(map, request, context);
    EXPECT_EQ(context.notes,
              std::vector<std::string>{"--mend bad-type,empty-name: 2 findings mended"});
    std::vector<Kind> left;
    for (const Finding& f : checkMap(map, {}))
        left.push_back(f.kind);
    // Compared as a list, so checkMap must also report the shared name before the star off the
    // plane.
    EXPECT_EQ(left, (std::vector<Kind>{Kind::SameName, Kind::OffPlane}));
    // The second run starts from the map as the first one left it, so "all" has only the two
    // remaining findings to mend.
    applyEdits(map, parseEditArguments({"in.txt", "out.txt", "--mend", "all"}), context);
    EXPECT_TRUE(checkMap(map, {}).empty());
}

} // namespace
} // namespace starloom::test
