/*
 * Drives the planet view, the star list and the star chooser inside a running program and checks
 * what reaches the map. Tests load the same small star map, then click buttons, type into fields
 * or trigger menu actions as a user would. They compare the map's stars, selection and current
 * star with a copy taken after loading, and read window texts to see that the views follow. The
 * edits that go through commands are also checked for their undo text, for undo and redo, and for
 * the modified flag.
 */
#include "document/MapHistory.h"
#include "chart/MapChart.h"
#include "map/MapFile.h"
#include "planets/uPlanetView.h"
#include "planets/uListOfStars.h"
#include "planets/uSelStar.h"
#include "support/ProgramFixture.h"
#include "util/Random.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// Star i lies at x = 1000 + 300 * i and y = 1000 + 200 * i with type 1 + i, so expected numbers
// follow from the index. Star 4, for example, is at 2200, 1800 with type 5, and the whole map
// spans x 1000..3100.
std::vector<TStars> eightStars() {
    std::vector<TStars> stars(8);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(1000 + 300 * i);
        stars[i].y = static_cast<std::uint16_t>(1000 + 200 * i);
        stars[i].starType = static_cast<std::uint16_t>(1 + i);
        stars[i].name = "Star" + std::to_string(i);
    }
    // Four letters and 36 blanks fill the 40 bytes of a name, so this star shows where the padding
    // is kept and where it is trimmed.
    stars[4].name = std::string("Word").append(36, ' ');
    return stars;
}

// Shared ground for the tests: a loaded map, an untouched copy of its stars, and helpers that act
// on fields through key events.
class PlanetToolsTest : public ProgramTest {
protected:
    TplanetView& view() { return *program->planetView; }

    // A saved map of eight stars, as after an open.
    void startWithStars() {
        start();
        // The stars take the way through a file and not straight into the map, so their names come
        // back padded and the history starts as it does after a real open.
        writeMapFile(dir.file("eight.map"), "Eight", eightStars());
        ASSERT_TRUE(main().loadMap(qpath(dir.file("eight.map"))));
        map().resetMapState();
        // Copied from the map and not from eightStars(), whose short names would differ from the
        // padded ones in every comparison.
        original = map().stars;
    }
    // The stars as read: names padded to 40 bytes.
    std::vector<TStars> original;
    // Selecting the old text first makes the typed keys replace it. Key events also set off the
    // signals of a user's edit, which setText() alone does not do in full.
    void typeInto(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
    QString undoText() const { return program->main->actUndo->text(); }
};

} // namespace

// Star 4 is shown as number 5, since titles count from 1. The title keeps the padded name while
// the edit field shows it trimmed. Update and the view's own undo button stay disabled until
// something is edited.
TEST_F(PlanetToolsTest, ShowStarAndNoStar) {
    startWithStars();
    view().showStar(4);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(view().windowTitle(), "5 | Word" + QString(36, ' '));
    EXPECT_EQ(view().inPlanetName->text(), "Word");
    EXPECT_EQ(view().inXPos->text(), "2200");
    EXPECT_EQ(view().inYPos->text(), "1800");
    EXPECT_EQ(view().cbStar->currentText(), "5");
    EXPECT_FALSE(view().bbUpdate->isEnabled());
    EXPECT_FALSE(view().bbUndo->isEnabled());

    // The index -1 stands for no star: the position and type fields become empty and the name
    // field holds a placeholder.
    view().showStar(-1);
    EXPECT_EQ(view().windowTitle(), "no planet selected");
    EXPECT_EQ(view().inPlanetName->text(), "{ no planet selected }");
    EXPECT_TRUE(view().inXPos->text().isEmpty());
    EXPECT_TRUE(view().cbStar->currentText().isEmpty());
    // Typing with no star viewed, then Update: nothing changes.
    typeInto(view().inPlanetName, "Ghost");
    EXPECT_TRUE(view().bbUpdate->isEnabled());
    view().bbUpdate->click();
    EXPECT_EQ(map().stars, original);
    EXPECT_FALSE(map().mapModified);
}

// Stepping wraps at both ends. With none viewed (-1), next starts at the first star and previous
// at the last, and an empty map must stay at -1 instead of yielding index 0.
TEST_F(PlanetToolsTest, NextAndPreviousWrap) {
    const struct {
        const char* what;
        int stars;
        int viewed;
        bool next;
        int shown;
    } cases[] = {
        {"next", 8, 3, true, 4},
        {"next on the last", 8, 7, true, 0},
        {"previous on the first", 8, 0, false, 7},
        {"previous", 8, 5, false, 4},
        {"next with none viewed", 8, -1, true, 0},
        {"previous with none viewed", 8, -1, false, 7},
        {"single star, next", 1, 0, true, 0},
        {"single star, previous", 1, 0, false, 0},
        {"empty map", 0, -1, true, -1},
    };
    for (const auto& c : cases) {
        startWithStars();
        // The vector is cut directly, without a command, to get the one-star and empty maps from
        // the same file.
        map().stars.resize(static_cast<std::size_t>(c.stars));
        view().showStar(c.viewed);
        c.next ? view().sbNext->click() : view().sbPrev->click();
        EXPECT_EQ(view().viewedStar(), c.shown) << c.what;
        // The view and the map must agree: stepping moves the map's current star along with the
        // viewed one.
        EXPECT_EQ(map().currentStar, c.shown) << c.what;
    }
}

// Both ends of 0..30000 are accepted. 65536 and -1 matter because coordinates are 16-bit: narrowed
// before the range check, they would turn into 0 and 65535, and the first would pass.
TEST_F(PlanetToolsTest, EnterInThePositionFields) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"30000", true}, {"0", true},      {"30001", false},
                 {"-1", false},   {"65536", false}, {"word", false}};
    for (const auto& c : cases) {
        startWithStars();
        view().showStar(2);
        // Cleared so that the counts below cover just the messages caused by Enter.
        dialogs.shown.clear();
        for (QLineEdit* field : {view().inXPos, view().inYPos}) {
            typeInto(field, c.typed);
            enter(field);
        }
        if (c.accepted) {
            EXPECT_TRUE(dialogs.shown.empty()) << c.typed;
            EXPECT_EQ(view().editStar().x, QString(c.typed).toInt()) << c.typed;
            EXPECT_EQ(view().inXPos->text(), c.typed);
        } else {
            // One message for x and one for y, as the same text went into both fields.
            ASSERT_EQ(dialogs.kinds(), (QStringList{"message", "message"})) << c.typed;
            EXPECT_EQ(dialogs.lastText(), QString(c.typed) + " is not a valid entry (0..30000)");
            // A refused entry is replaced by the star's own position, for star 2 that is 1000 +
            // 300 * 2 = 1600 and 1000 + 200 * 2 = 1400.
            EXPECT_EQ(view().inXPos->text(), "1600") << c.typed;
            EXPECT_EQ(view().inYPos->text(), "1400") << c.typed;
            EXPECT_EQ(view().editStar().x, 1600) << c.typed;
        }
        // Enter stores nothing into the star.
        EXPECT_EQ(map().stars, original) << c.typed;
    }
}

// The new name is valid but x is not, so neither may be stored. Checking has to be finished for
// all fields before the first one is written.
TEST_F(PlanetToolsTest, UpdateStoresAllOrNothing) {
    startWithStars();
    view().showStar(1);
    typeInto(view().inPlanetName, "Renamed");
    typeInto(view().inXPos, "70000");
    view().bbUpdate->click();
    EXPECT_EQ(dialogs.lastText(), "x-pos: 70000 is not a valid entry (0..30000)");
    EXPECT_EQ(map().stars, original);
    EXPECT_FALSE(map().mapModified);
    // Update stays enabled after the refusal, so the entry can be corrected and sent again with
    // the name still typed.
    EXPECT_TRUE(view().bbUpdate->isEnabled());

    typeInto(view().inXPos, "123");
    // Type 21 is outside the 1..8 of the loaded stars, so the box must take a typed number as
    // well.
    view().cbStar->setEditText("21");
    view().bbUpdate->click();
    EXPECT_EQ(map().stars[1].name, "Renamed");
    EXPECT_EQ(map().stars[1].x, 123);
    EXPECT_EQ(map().stars[1].starType, 21);
    EXPECT_TRUE(map().mapModified);
    EXPECT_FALSE(view().bbUpdate->isEnabled());
    EXPECT_EQ(undoText(), "&Undo Update");

    // The bbUndo button shows the stored values again.
    typeInto(view().inPlanetName, "Other");
    // This button drops the unsaved typing in the view. It is separate from the Undo action, which
    // would take back the stored update.
    view().bbUndo->click();
    EXPECT_EQ(view().inPlanetName->text(), "Renamed");
    EXPECT_FALSE(view().bbUndo->isEnabled());
}

// A star may already lie outside the range that typing allows. Its unchanged position must not
// block a new name, nor be clamped to 30000.
TEST_F(PlanetToolsTest, RenamingAStarBeyondThePlane) {
    startWithStars();
    // Set in the map directly, because the field would refuse this value.
    map().stars[1].x = 30857;
    view().showStar(1);
    typeInto(view().inPlanetName, "Far away");
    view().bbUpdate->click();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(map().stars[1].name, "Far away");
    EXPECT_EQ(map().stars[1].x, 30857);
}

TEST_F(PlanetToolsTest, ANameTheCodePageLacksIsRefused) {
    startWithStars();
    view().showStar(1);
    // Typed as far as the keyboard helper goes, then the letter it cannot type.
    typeInto(view().inPlanetName, "mega");
    // The typing before this has enabled Update, which counts here: click() on a disabled button
    // does nothing, and the refusal would go untested.
    view().inPlanetName->setText(QStringLiteral("\u03A9mega"));
    view().bbUpdate->click();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("\u03A9mega")));
    EXPECT_EQ(map().stars, original);
    EXPECT_FALSE(map().mapModified);
}

// Follows a picked position through its stages: the click fills the fields, Center moves the map
// view there, and the star itself stays put until Update.
TEST_F(PlanetToolsTest, PickPositionThenCenterThenUpdate) {
    startWithStars();
    main().show();
    // Lets the layout settle, so that the chart has its final size before the viewport is computed
    // from it.
    QApplication::processEvents();
    view().showStar(0);
    view().sbPickPos->click();
    ASSERT_TRUE(view().sbPickPos->isChecked());
    MapChart& chart = *main().Map;
    // Taken before the click, so the expected position comes from the same view of the map that
    // the click is measured in.
    const Viewport vp = Viewport::of(map(), chart.width(), chart.height());
    const QPoint at(200, 150);
    QTest::mousePress(&chart, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, at);
    const int x = vp.PxToLy(at.x(), false);
    const int y = vp.PxToLy(at.y(), true);
    // Picking lasts for one click, after which the button releases itself.
    EXPECT_FALSE(view().sbPickPos->isChecked());
    EXPECT_EQ(view().inXPos->text(), QString::number(x));
    EXPECT_EQ(view().inYPos->text(), QString::number(y));
    auto position = [this] { return std::pair(map().stars[0].x, map().stars[0].y); };
    const auto before = std::pair(original[0].x, original[0].y);
    EXPECT_EQ(position(), before);

    // Center uses the position in the fields, not the stored one, which is still the old position
    // at this point.
    view().bbCenter->click();
    EXPECT_EQ(map().viewX, x);
    EXPECT_EQ(map().viewY, y);
    EXPECT_EQ(position(), before);
    view().bbUpdate->click();
    EXPECT_EQ(map().stars[0].x, x);
    EXPECT_EQ(map().stars[0].y, y);
}

TEST_F(PlanetToolsTest, DelRenumbersHidesAndComesBack) {
    startWithStars();
    program->listOfStars->show();
    map().setSelection({3, 5});
    map().currentStar = 3;
    view().showStar(3);
    view().bbDel->click();
    EXPECT_FALSE(view().isVisible());
    EXPECT_EQ(map().starCount(), 7);
    EXPECT_EQ(map().stars[3].name, "Word" + std::string(36, ' '));
    EXPECT_EQ(map().selection(), std::vector<std::int32_t>{4});
    EXPECT_EQ(program->listOfStars->model->rowCount(), 7);
    EXPECT_EQ(program->listOfStars->line(3), "4 - Word" + QString(36, ' '));
    EXPECT_EQ(undoText(), "&Undo del");

    // One undo has to restore the stars, the selection and the current star together, and it also
    // clears the modified flag.
    main().actUndo->trigger();
    EXPECT_EQ(map().stars, original);
    EXPECT_EQ(map().selection(), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(map().currentStar, 3);
    EXPECT_EQ(program->listOfStars->line(3).trimmed(), "4 - Star3");
    EXPECT_FALSE(map().mapModified);
}

// Both deleted stars lie below the viewed one, so 6 becomes 6 - 2 = 4. The name is checked too,
// since a right index with old fields would still be wrong.
TEST_F(PlanetToolsTest, AVisibleViewFollowsTheStarList) {
    startWithStars();
    map().currentStar = 6;
    view().showStar(6);
    map().setSelection({1, 2});
    main().actDeleteSelection->trigger();
    // The current star moved down by two; the view shows it, not index 6.
    EXPECT_EQ(map().currentStar, 4);
    EXPECT_EQ(view().viewedStar(), 4);
    EXPECT_EQ(view().inPlanetName->text(), "Star6");
    main().actUndo->trigger();
    EXPECT_EQ(view().viewedStar(), 6);
    EXPECT_EQ(view().inPlanetName->text(), "Star6");
}

TEST_F(PlanetToolsTest, ChooserOffersAmbiguousClicks) {
    startWithStars();
    // Two stars 10 px from the click and one 25 px away.
    for (int i : {0, 1, 2})
        map().stars[static_cast<std::size_t>(i)].screenY = 100;
    // Screen positions are set by hand instead of by drawing, which makes the distances from a
    // click at 100, 100 exact: 10, 25 and 10 px.
    map().stars[0].screenX = 110;
    map().stars[1].screenX = 125;
    map().stars[2].screenX = 90;
    // Just the stars listed as visible are candidates for a click.
    map().visibleStars = {0, 1, 2};
    TselStar& chooser = *program->selStar;
    chooser.getNearestStar(100, 100);
    ASSERT_EQ(chooser.nearStars().size(), 3u);
    ASSERT_TRUE(chooser.isVisible());
    ASSERT_EQ(chooser.lbSelStar->count(), 3);
    EXPECT_EQ(chooser.lbSelStar->item(1)->text().trimmed(), "2 | Star1");
    // With two equally good hits nothing is picked yet; the chooser is open and the map has no
    // current star.
    EXPECT_EQ(map().currentStar, -1);
    chooser.lbSelStar->setFocus();
    EXPECT_EQ(map().currentStar, -1); // the focus alone chooses nothing
    // Changing the row is the choice itself: it closes the chooser and makes the star current in
    // both the map and the view.
    chooser.lbSelStar->setCurrentRow(1);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(map().currentStar, 1);
    EXPECT_EQ(view().viewedStar(), 1);

    // A click with one clear hit picks at once and empties the chooser.
    chooser.getNearestStar(90, 100);
    EXPECT_EQ(map().currentStar, 2);
    EXPECT_EQ(chooser.lbSelStar->count(), 0);
}

// A hidden list keeps no rows of the map, so that a big map costs it
// nothing; showing it fills them.
TEST_F(PlanetToolsTest, HiddenListOfStarsHoldsNoRows) {
    startWithStars();
    TlistOfStars& list = *program->listOfStars;
    list.show();
    EXPECT_EQ(list.model->rowCount(), 8);
    list.hide();
    // Loading while the list is hidden must not fill it.
    ASSERT_TRUE(main().loadMap(qpath(dir.file("eight.map"))));
    EXPECT_EQ(list.model->rowCount(), 0);
    list.show();
    EXPECT_EQ(list.model->rowCount(), 8);
    EXPECT_EQ(list.line(0), "1 - Star0" + QString(35, ' '));
}

TEST_F(PlanetToolsTest, ListOfStars) {
    startWithStars();
    TlistOfStars& list = *program->listOfStars;
    main().actListOfStars->trigger();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), "listOfStars");
    EXPECT_EQ(list.model->rowCount(), 8);
    EXPECT_EQ(list.line(0), "1 - Star0" + QString(35, ' '));
    list.lbStars->setCurrentIndex(list.model->index(4));
    // The handler is called directly and works on the current row set just before. It makes star 4
    // current, centres the map on 2200, 1800 and shows the star in the planet view.
    list.lbStarsDblClick();
    EXPECT_EQ(map().currentStar, 4);
    EXPECT_EQ(map().viewX, 2200);
    EXPECT_EQ(map().viewY, 1800);
    EXPECT_TRUE(view().windowTitle().startsWith("5 | "));

    // An empty map: no lines, and a double click does nothing.
    main().NewClick(); // unscripted: the wizard is rejected
    map().replaceContent({}, "");
    program->history.reset(false);
    EXPECT_EQ(list.model->rowCount(), 0);
    // Set to -1 so that a star chosen by mistake on the empty map would show up below.
    map().currentStar = -1;
    list.lbStarsDblClick();
    EXPECT_EQ(map().currentStar, -1);
}

// Puts each command through the same course: run, undo, redo, save, undo, redo. The modified flag
// must tell whether the map equals its saved state, not merely whether something was done.
TEST_F(PlanetToolsTest, EveryCommandUndoesAndRedoesAndModifiedFollowsTheSave) {
    // What a command may change and undo must bring back. The defaulted comparison covers all
    // three members, so a field added here is compared as well.
    struct Snapshot {
        std::vector<TStars> stars;
        std::vector<std::int32_t> selection;
        std::int32_t current;
        bool operator==(const Snapshot&) const = default;
    };
    const struct {
        const char* undo;
        std::function<void()> run;
    } cases[] = {
        {"&Undo x-axis", [this] { main().actTurnX->trigger(); }},
        {"&Undo y-axis", [this] { main().actTurnY->trigger(); }},
        {"&Undo both", [this] { main().actTurnBoth->trigger(); }},
        {"&Undo reroll temps", [this] { main().actRerollTemps->trigger(); }},
        {"&Undo reroll Names", [this] { main().actRerollNames->trigger(); }},
        {"&Undo delete Selection", [this] { main().actDeleteSelection->trigger(); }},
        {"&Undo del", [this] { view().bbDel->click(); }},
        {"&Undo Update",
         [this] {
             view().showStar(2);
             typeInto(view().inPlanetName, "Changed");
             view().bbUpdate->click();
         }},
    };
    for (const auto& c : cases) {
        startWithStars();
        // Several commands need this start: one deletes the selection, and the current star 2 lies
        // inside it, so undo has to restore both.
        map().setSelection({1, 2, 5});
        map().currentStar = 2;
        auto snap = [this] { return Snapshot{map().stars, map().selection(), map().currentStar}; };
        const Snapshot before = snap();
        EXPECT_FALSE(main().actUndo->isEnabled()) << c.undo;
        c.run();
        const Snapshot after = snap();
        // Guards the undo check below, which would prove nothing if the command had left the map
        // as it was.
        EXPECT_NE(after, before) << c.undo;
        EXPECT_TRUE(map().mapModified) << c.undo;
        EXPECT_EQ(undoText(), c.undo);
        main().actUndo->trigger();
        EXPECT_EQ(snap(), before) << c.undo;
        EXPECT_FALSE(map().mapModified) << c.undo;
        EXPECT_EQ(main().actRedo->text(), QString(c.undo).replace("&Undo", "&Redo"));
        main().actRedo->trigger();
        EXPECT_EQ(snap(), after) << c.undo;
        EXPECT_TRUE(map().mapModified) << c.undo;

        // Saved after the step: undoing it makes the map modified again.
        dialogs.modals.push_back(keepHeader());
        dialogs.files.push_back(qpath(dir.file(std::string(c.undo) + ".txt")));
        ASSERT_TRUE(main().saveMap()) << c.undo;
        EXPECT_FALSE(map().mapModified) << c.undo;
        // The save was made after the command, so undo now leads away from the saved state, and
        // redo leads back to it.
        main().actUndo->trigger();
        EXPECT_TRUE(map().mapModified) << c.undo;
        main().actRedo->trigger();
        EXPECT_FALSE(map().mapModified) << c.undo;
    }
}

TEST_F(PlanetToolsTest, OpeningStartsAFreshHistory) {
    startWithStars();
    // The edit leaves the map modified, so opening another one asks about saving; that answer is
    // queued below.
    main().actTurnX->trigger();
    EXPECT_TRUE(main().actUndo->isEnabled());
    dialogs.answers.push_back(false); // do not save
    ASSERT_TRUE(main().loadMap(qpath(dir.file("eight.map"))));
    EXPECT_FALSE(main().actUndo->isEnabled());
    EXPECT_FALSE(main().actRedo->isEnabled());
    // Without a step to undo, the action's text carries no command name.
    EXPECT_EQ(undoText(), "&Undo");
    EXPECT_FALSE(map().mapModified);
}

// A command on a map with no stars still counts as a step: it sets the modified flag and can be
// undone. Undoing each one gives the next action an unmodified map to start from.
TEST_F(PlanetToolsTest, EmptyMapCommandsStillMarkTheMapModified) {
    start();
    for (QAction* a : {main().actTurnX, main().actRerollTemps, main().actRerollNames}) {
        a->trigger();
        EXPECT_TRUE(map().mapModified) << a->text().toStdString();
        main().actUndo->trigger();
        EXPECT_FALSE(map().mapModified);
    }
}

// A single star that cannot be moved stops the whole mirror: no star changes and no undo step is
// left behind. The message counts from 1, so index 7 is named Star 8.
TEST_F(PlanetToolsTest, RefusedMirrorChangesNothing) {
    startWithStars();
    map().stars[7].x = 5001; // the extent is still 1000..3100
    const auto before = map().stars;
    main().actTurnY->trigger();
    EXPECT_EQ(dialogs.kinds(), QStringList{"message"});
    EXPECT_TRUE(dialogs.lastText().startsWith("Star 8 would move to x = "));
    EXPECT_EQ(map().stars, before);
    EXPECT_FALSE(main().actUndo->isEnabled());
}
