/*
 * Drives the map check window as a user would, from the menu to its table, range fields and mend
 * button. The fixture loads a map with two known faults, a repeated name and a star off the plane,
 * and the tests read the findings back as lines of text. A finding describes the map as it was
 * when checked, so several tests follow how the list, the button and the undo history behave once
 * the map changes.
 */
#include "document/EditCommands.h"
#include "planets/uPlanetView.h"
#include "support/German.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "tools/uCheckMap.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

// Starts the program for each test with the same map. Findings and the table show star IDs, which
// are one higher than the indices used on map().stars.
class CheckMapTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        // Names twice, one star off the plane and far from the others.
        std::vector<TStars> stars{star(1000, 1000, 1, "Vega"), star(1100, 1000, 2, "VEGA"),
                                  star(1000, 1100, 3, "Deneb"), star(31000, 2000, 4, "Far"),
                                  star(1100, 1100, 5, "Rigel")};
        // A row of stars 100 ly apart continues from the first group out to x = 3100, leaving star
        // 4 as the only one far from its neighbours.
        for (int i = 0; i < 20; ++i)
            stars.push_back(star(1200 + 100 * i, 1000, 6, "G" + std::to_string(i)));
        map().replaceContent(std::move(stars), "Test");
        map().getGalaxyStats();
        // Done after the map is filled, so that the undo steps seen in a test are those the test
        // itself makes.
        program->history.reset(false);
    }
    TCheckMap& check() { return *program->checkMap; }
    // Joins the three columns of each row into one string. Every cell must hold an item, since the
    // pointers are used directly.
    QStringList rows() {
        QStringList out;
        QTableWidget* t = check().lvFindings;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, 0)->text() + " | " + t->item(r, 1)->text() + " | " +
                       t->item(r, 2)->text();
        return out;
    }
};

TEST_F(CheckMapTest, TheMenuShowsTheFindingsAsATable) {
    main().actCheckMap->trigger();
    EXPECT_TRUE(check().isVisible());
    // The star column in one form for every kind: the IDs, their names in
    // its tooltip.
    EXPECT_EQ(rows(), QStringList({"same name | 1, 2 | the name \"Vega\" 2 times (letter case "
                                   "ignored)",
                                   "off the plane | 4 | at 31000,2000, off the game's plane (0 "
                                   "to 30000 ly)"}));
    EXPECT_EQ(check().lvFindings->item(0, 1)->toolTip(), "1 Vega\n2 VEGA");
    EXPECT_EQ(check().lvFindings->item(1, 1)->toolTip(), "4 Far");
    EXPECT_EQ(check().lSummary->text(), "2 findings");
    // A range finds the star that the mend will not move near the others.
    check().inRange->setValue(500);
    // Changing the range is enough to renew the list; no button is pressed. Star 4 now has two
    // findings, one for its position and one for its isolation.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows().back().startsWith("unreached | 4 | isolated: no star within 500 ly"));
}

TEST_F(CheckMapTest, ADoubleClickShowsTheStarAndCentresTheChart) {
    main().actCheckMap->trigger();
    // Row 1 is the off-plane finding for ID 4, so index 3 becomes current and the view moves to
    // its coordinates.
    check().lvFindingsDblClick(1);
    EXPECT_EQ(map().currentStar, 3);
    EXPECT_EQ(map().viewX, 31000);
    EXPECT_EQ(map().viewY, 2000);
    ASSERT_TRUE(program->planetView.ifMade());
    EXPECT_TRUE(program->planetView->isVisible());
}

TEST_F(CheckMapTest, EachMendIsOneUndoStepAndTheListFollows) {
    main().actCheckMap->trigger();
    check().lvFindings->selectRow(0);
    ASSERT_TRUE(check().bbMend->isEnabled());
    check().bbMend->click();
    // The second holder of the name is the one renamed.
    EXPECT_NE(map().stars[1].name, "VEGA");
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(map().mapModified);
    EXPECT_TRUE(main().actUndo->text().startsWith("&Undo mend"));
    // The mended finding has left the list, so row 0 is now the off-plane star.
    check().lvFindings->selectRow(0);
    check().bbMend->click();
    // The mend brings the star back only as far as the plane's edge, from 31000 to 30000.
    EXPECT_EQ(map().stars[3].x, 30000);
    EXPECT_EQ(check().lSummary->text(),
              "Nothing found: players will find no fault of these kinds.");
    EXPECT_FALSE(check().bbMend->isEnabled());
    // Undo runs backwards: the position returns first and the name second. With both undone, the
    // map counts as unmodified again.
    main().actUndo->trigger();
    EXPECT_EQ(map().stars[3].x, 31000);
    main().actUndo->trigger();
    EXPECT_EQ(map().stars[1].name, "VEGA");
    EXPECT_FALSE(map().mapModified);
}

TEST_F(CheckMapTest, AChangeMarksTheListOldUntilCheckedAgain) {
    main().actCheckMap->trigger();
    check().lvFindings->selectRow(1);
    // Moved back by hand: the finding is gone, its mend is refused.
    program->history.push("move", moveStar(map(), 3, 2000, 2000));
    EXPECT_EQ(check().lSummary->text(), "The map has changed: check again");
    EXPECT_EQ(rows().size(), 2);
    check().bbMend->click();
    // Stops the test here if no message came up, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text,
              "The map has changed since the check; it is checked again.");
    EXPECT_EQ(rows().size(), 1);
    // Had the old mend been applied, x would have become 30000.
    EXPECT_EQ(map().stars[3].x, 2000);
}

TEST_F(CheckMapTest, KindsWithoutAMendHaveTheButtonOff) {
    map().replaceContent({star(1000, 1000, 1, "A"), star(1000, 1000, 2, "B")}, "Test");
    main().actCheckMap->trigger();
    ASSERT_EQ(rows(), QStringList({"same position | 1, 2 | 2 stars on the position 1000,1000"}));
    EXPECT_FALSE(check().bbMend->isEnabled());
    // Switches on the check for stars too close together. Two stars at distance 0 would match it
    // as well, yet they must be reported once only.
    check().inMinDistance->setValue(10);
    EXPECT_EQ(check().inMinDistance->text(), "10 ly");
    EXPECT_EQ(rows().size(), 1); // stars on one spot are not too close as well
    check().inMinDistance->setValue(0);
    EXPECT_EQ(check().inMinDistance->text(), "off");
}

// The distances read in the unit of the window's other texts.
TEST_F(CheckMapTest, InGermanTheDistancesAreInLichtjahre) {
    // A named object, so it lasts until the end of the test; a temporary would be gone before the
    // window opens.
    const starloom::test::InGerman german;
    ASSERT_TRUE(german.installed());
    main().actCheckMap->trigger();
    check().inRange->setValue(500);
    check().inMinDistance->setValue(10);
    EXPECT_EQ(check().inRange->text(), "500 Lj");
    EXPECT_EQ(check().inMinDistance->text(), "10 Lj");
}

} // namespace
