/*
 * Drives the resize dialog and the window that places stars which a resize left on top of others.
 * ResizeTest loads a map, queues a script for the modal dialog and triggers the menu action; the
 * script acts while the dialog is open, and the dialog's result comes back. WaitingTest starts
 * from a 50 % resize that leaves two stars waiting, so its tests begin with the replacement window
 * open and undo not available. Placing or clearing the waiting stars ends that wait, and the
 * resize together with its placements then undoes as one step.
 */
#include "chart/MapChart.h"
#include "chart/Viewport.h"
#include "stamps/uReplace.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "tools/uResize.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

class ResizeTest : public ProgramTest {
protected:
    void SetUp() override { start(); }

    void load(std::vector<TStars> stars) {
        map().replaceContent(std::move(stars), "test");
        map().getGalaxyStats();
        // After this the load itself is no undo step and does not count as a change, which the
        // later checks of canUndo() and mapModified rely on.
        program->history.reset(false);
    }
    TResize& dialog() { return *program->resize; }
    Treplace& replace() { return *program->replace; }
    std::vector<std::pair<int, int>> positions() const {
        std::vector<std::pair<int, int>> out;
        for (const TStars& s : program->map.stars)
            out.emplace_back(s.x, s.y);
        return out;
    }

    // "Edit" > "resize ..", with `script` acting on the dialog; the dialog's
    // result.
    int resizeWith(std::function<void(TResize&)> script) {
        // Queued before the action is triggered, because the dialog runs inside trigger(). The
        // cast is unchecked, so the next modal shown has to be the resize dialog.
        dialogs.modals.push_back([script](QDialog& d) {
            script(static_cast<TResize&>(d));
            return d.result();
        });
        // The dialog object outlives its showing. Without this count, a trigger that opened
        // nothing would hand back the result of an earlier run.
        const int before = static_cast<int>(dialogs.shown.size());
        main().actResize->trigger();
        EXPECT_GT(static_cast<int>(dialogs.shown.size()), before);
        return dialog().result();
    }
    static void setBars(TResize& d, int x, int y) {
        // Must come first: while the box is checked, moving one bar moves the other, so 40 and 5
        // would end as 5 and 5.
        d.cbKeepProp->setChecked(false);
        d.tbFactorX->setValue(x);
        d.tbFactorY->setValue(y);
    }
    // Static, so it can be passed as a whole script, as in resizeWith(ok).
    static void ok(TResize& d) { d.bbOK->click(); }
};

TEST_F(ResizeTest, LabelsFollowTheBars) {
    load({star(1000, 1000, 1, "a"), star(4001, 2000, 1, "b")});
    dialog().FormShow();
    // The size is the difference of the outermost coordinates, 4001 - 1000, with no one added for
    // the end point.
    EXPECT_EQ(dialog().lSizeX->text(), "3001");
    EXPECT_EQ(dialog().lSizeY->text(), "1000");
    struct Case {
        int position;
        const char* percent;
        const char* newSizeX;
    };
    dialog().cbKeepProp->setChecked(false);
    // One bar position is 5 %, so the factor is position / 20. For a width of 3001, position 1
    // gives 150.05 and position 10 gives 1500.5; the labels read 150 and 1500, so a half is not
    // rounded up.
    for (const Case& c : {Case{1, "5", "150"}, Case{100, "500", "15005"}, Case{10, "50", "1500"},
                          Case{20, "100", "3001"}}) {
        dialog().tbFactorX->setValue(c.position);
        EXPECT_EQ(dialog().lFactorX->text(), c.percent) << c.position;
        EXPECT_EQ(dialog().lNewSizeX->text(), c.newSizeX) << c.position;
        // With the box unchecked, the y bar has to stay at its 100 % through all four cases.
        EXPECT_EQ(dialog().lFactorY->text(), "100");
    }
}

TEST_F(ResizeTest, KeepProportionLeavesBothBarsTogetherAfterEveryAction) {
    load({star(1000, 1000, 1, "a"), star(2000, 3000, 1, "b")});
    TResize& d = dialog();
    d.FormShow();
    d.cbKeepProp->setChecked(true);
    // Set from code, not by a key: the y bar must follow a plain setValue() too. 30 / 20 is 1.5,
    // so the height of 2000 becomes 3000.
    d.tbFactorX->setValue(30);
    EXPECT_EQ(d.tbFactorY->value(), 30);
    EXPECT_EQ(d.lFactorX->text(), "150");
    EXPECT_EQ(d.lFactorY->text(), "150");
    EXPECT_EQ(d.lNewSizeY->text(), "3000");
    // Keys and steps of either bar, as a user gives them.
    struct Step {
        QSlider* bar;
        Qt::Key key;
    };
    // The keys alternate between the bars, so following is tested in both directions, with single
    // steps, page steps and both ends of the range.
    for (const Step& s : {Step{d.tbFactorY, Qt::Key_Right}, Step{d.tbFactorX, Qt::Key_PageUp},
                          Step{d.tbFactorY, Qt::Key_Home}, Step{d.tbFactorX, Qt::Key_End},
                          Step{d.tbFactorY, Qt::Key_PageDown}}) {
        QTest::keyClick(s.bar, s.key);
        EXPECT_EQ(d.tbFactorX->value(), d.tbFactorY->value()) << s.key;
        EXPECT_EQ(d.lFactorX->text(), d.lFactorY->text()) << s.key;
        EXPECT_DOUBLE_EQ(d.factorX, d.factorY);
    }
    // Decided by the last two keys alone: End takes both bars to the maximum of 100, and PageDown
    // takes one page step of 5 off.
    EXPECT_EQ(d.tbFactorX->value(), 95);
    // Unchecked the bars part; checking again brings y to x.
    d.cbKeepProp->click();
    d.tbFactorX->setValue(7);
    EXPECT_EQ(d.tbFactorY->value(), 95);
    // The y bar takes the value of x, not the other way round: 95 becomes 7, which is 35 %.
    d.cbKeepProp->click();
    EXPECT_EQ(d.tbFactorY->value(), 7);
    EXPECT_EQ(d.lFactorY->text(), "35");
}

TEST_F(ResizeTest, FormShowStartsOverAt100Percent) {
    load({star(1000, 1000, 1, "a"), star(2000, 3000, 1, "b")});
    dialog().FormShow();
    // Both bars are moved away from the start and apart from each other, so a reset that missed
    // one of them would show.
    setBars(dialog(), 3, 70);
    dialog().FormShow();
    EXPECT_EQ(dialog().tbFactorX->value(), 20);
    EXPECT_EQ(dialog().tbFactorY->value(), 20);
    EXPECT_EQ(dialog().lFactorX->text(), "100");
    EXPECT_EQ(dialog().lNewSizeY->text(), "2000");
    EXPECT_DOUBLE_EQ(dialog().factorX, 1.0);
}

TEST_F(ResizeTest, OkAt100PercentMovesNothingYetMarksTheMapModified) {
    load({star(1000, 1000, 1, "a"), star(2000, 3000, 1, "b")});
    const auto before = positions();
    // The bars are not touched here. The action itself has to bring the dialog up at 100 %, as
    // FormShow() does.
    EXPECT_EQ(resizeWith(ok), QDialog::Accepted);
    EXPECT_EQ(positions(), before);
    // An accepted resize counts as a change even when no coordinate differs, and it leaves an undo
    // step of its own.
    EXPECT_TRUE(map().mapModified);
    // No two stars share a position, so nothing waits and undo is available at once.
    EXPECT_FALSE(replace().replaceMode());
    EXPECT_EQ(main().actUndo->text(), "&Undo resize");
}

TEST_F(ResizeTest, CancelChangesNothing) {
    load({star(1000, 1000, 1, "a"), star(2000, 3000, 1, "b")});
    const auto before = positions();
    const Extent extent = map().extent;
    EXPECT_EQ(resizeWith([](TResize& d) {
                  // The bars are moved before cancelling, so the test would notice a dialog that
                  // applied its factors while they are being set.
                  setBars(d, 40, 5);
                  d.BitBtn2->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(map().extent, extent);
    EXPECT_FALSE(map().mapModified);
    EXPECT_FALSE(program->history.canUndo());
}

TEST_F(ResizeTest, ACoordinateBeyond65535IsRefusedAndNothingChanges) {
    load({star(0, 0, 1, "Sol"), star(30000, 100, 1, "Vega")});
    // An arbitrary view position, different from what a recentring would give, so that a moved
    // view would be noticed after the refusal.
    map().viewX = 777;
    const auto before = positions();
    const Extent extent = map().extent;
    EXPECT_EQ(resizeWith([](TResize& d) {
                  // Position 60 is 300 %. Sol holds the origin, so Vega's 30000 would become
                  // 90000, above the limit of 65535.
                  setBars(d, 60, 20);
                  ok(d);
                  // The dialog stays for another choice.
                  EXPECT_EQ(d.result(), QDialog::Rejected);
                  d.BitBtn2->click();
              }),
              QDialog::Rejected);
    // The message comes up while the dialog is still open, hence this order, and neither appears
    // twice.
    EXPECT_EQ(dialogs.kinds(), QStringList({"modal", "message"}));
    // The message counts stars from 1: Vega has index 1 and is called star 2.
    EXPECT_TRUE(dialogs.lastText().contains("Star 2 (Vega) would get x 90000"))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(map().extent, extent);
    EXPECT_EQ(map().viewX, 777);
    EXPECT_FALSE(map().mapModified);
}

// Stars 1 and 2 land on star 0 at 50 %.
class WaitingTest : public ResizeTest {
protected:
    void SetUp() override {
        ResizeTest::SetUp();
        load({star(1000, 1000, 3, "Sol"), star(1001, 1000, 4, "Vega"), star(1000, 1001, 5, "Rigel"),
              star(1100, 1200, 6, "Deneb")});
        // Taken before the resize, since the undo tests compare the map with these positions.
        before = positions();
        resizeWith([](TResize& d) {
            // Coordinates scale from the lowest x and y, here 1000. At 50 %, Vega's x becomes
            // 1000.5 and is stored as 1000, and the same happens to Rigel's y. Deneb goes from
            // (1100, 1200) to (1050, 1100) and meets nobody.
            setBars(d, 10, 10);
            ok(d);
        });
    }
    // The positions as loaded, not those after the resize in SetUp().
    std::vector<std::pair<int, int>> before;
};

TEST_F(WaitingTest, TheWindowShowsTheFirstEntryAndTheListedStarsAreHidden) {
    EXPECT_TRUE(replace().isVisible());
    EXPECT_TRUE(replace().replaceMode());
    // The list holds indices from 0. Star 0 is not in it, because the first star at a position
    // keeps it and the later ones wait.
    EXPECT_EQ(replace().replacement().replaceList(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(replace().windowTitle(), "2 stars need replacement");
    // The label shows the index plus 1, so entry 1 reads 2. The 4 below it is Vega's star type.
    EXPECT_EQ(replace().lID->text(), "2");
    EXPECT_EQ(replace().lStar->text(), "4");
    EXPECT_EQ(replace().lName->text(), "Vega");
    // The position after the resize, not the loaded x of 1001.
    EXPECT_EQ(replace().lX->text(), "1000");
    EXPECT_EQ(replace().lY->text(), "1000");
    // Two negations cancel out: star 1 must be hidden. The next line says that star 0, which holds
    // the position, must not be.
    EXPECT_FALSE(!program->main->Map->tools().hidesStar(1));
    EXPECT_TRUE(!program->main->Map->tools().hidesStar(0));
    EXPECT_TRUE((program->main->Map->tools().active().id() == ChartToolId::Replacement));
    EXPECT_EQ(main().Map->cursor().shape(), Qt::CrossCursor);
    main().resize(800, 600);
    // grab() paints the chart off screen, so the visible list read next comes from a drawing made
    // during the wait.
    main().Map->grab();
    EXPECT_EQ(map().visible(), (std::vector<std::int32_t>{0, 3}));
    // The resize has already changed the map, but its undo step is not offered until the wait
    // ends.
    EXPECT_FALSE(program->history.canUndo());
    EXPECT_FALSE(main().actUndo->isEnabled());
    EXPECT_TRUE(map().mapModified);
    // It cannot be closed by the user.
    EXPECT_FALSE(replace().close());
    EXPECT_TRUE(replace().isVisible());
}

TEST_F(WaitingTest, ACaptionForOneEntryAndNextAndPreviousWrap) {
    // The entries are Vega and Rigel, with Vega shown first. Two steps forward wrap round to Vega,
    // and one step back from there wraps to Rigel.
    replace().sbNextClick();
    EXPECT_EQ(replace().lName->text(), "Rigel");
    replace().sbNext->click();
    EXPECT_EQ(replace().lName->text(), "Vega");
    replace().sbPrev->click();
    EXPECT_EQ(replace().lName->text(), "Rigel");
    // Rigel is the entry shown, so Rigel is placed and leaves the list, and the window falls back
    // to Vega. The spot lies outside the resized map, which ends at (1050, 1100), and is still
    // accepted.
    ASSERT_TRUE(program->replace->placeShown(1300, 1300));
    EXPECT_EQ(replace().windowTitle(), "1 stars need replacement");
    EXPECT_EQ(replace().lName->text(), "Vega");
}

TEST_F(WaitingTest, ClicksPlaceTheShownStarAndUndoPutsEveryStarBackAsBeforeTheResize) {
    // Star 0 holds (1000, 1000): a click there is refused.
    EXPECT_FALSE(program->replace->placeShown(1000, 1000));
    EXPECT_TRUE(program->replace->placeShown(1010, 1010));
    // Now it is Rigel's turn, and Vega has just taken this spot: stars placed during the wait
    // block a position as well.
    EXPECT_FALSE(program->replace->placeShown(1010, 1010));
    EXPECT_TRUE(program->replace->placeShown(1020, 1010));
    EXPECT_FALSE(replace().isVisible());
    EXPECT_FALSE(replace().replaceMode());
    EXPECT_TRUE(!program->main->Map->tools().hidesStar(1));
    EXPECT_EQ(positions()[1], (std::pair{1010, 1010}));
    EXPECT_EQ(positions()[2], (std::pair{1020, 1010}));
    ASSERT_TRUE(main().actUndo->isEnabled());
    EXPECT_EQ(main().actUndo->text(), "&Undo resize");
    // One undo takes back the placements and the resize together, along with the extent and the
    // unmodified state of the loaded map.
    main().actUndo->trigger();
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(map().extent.maxX, 1100);
    EXPECT_EQ(map().extent.maxY, 1200);
    EXPECT_FALSE(map().mapModified);
    main().actRedo->trigger();
    // Redo restores the positions chosen by hand, not the stacked ones the resize first gave.
    EXPECT_EQ(positions()[1], (std::pair{1010, 1010}));
    EXPECT_EQ(positions()[3], (std::pair{1050, 1100}));
}

TEST_F(WaitingTest, AClickOnTheChartPlacesTheShownStarThere) {
    main().resize(800, 600);
    main().show();
    // The chart has its final size only once the window is shown. The viewport below is built from
    // that size and would convert pixels wrongly if it were taken earlier.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    MapChart& chart = *main().Map;
    const Viewport view = Viewport::of(map(), chart.width(), chart.height());
    // Onto star 0: refused, nothing moves.
    const QPoint onStar0(static_cast<int>(view.LyToPx(1000, false)),
                         static_cast<int>(view.LyToPx(1000, true)));
    // Star 0's pixel converts back to its own position, which is taken, so both entries stay.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, onStar0);
    EXPECT_EQ(replace().replacement().size(), 2);
    const QPoint free(chart.width() / 4, chart.height() / 4);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, free);
    EXPECT_EQ(replace().replacement().size(), 1);
    // Expected through the same viewport as the click, because a pixel seldom falls on a round
    // coordinate.
    EXPECT_EQ(positions()[1],
              (std::pair{view.PxToLy(free.x(), false), view.PxToLy(free.y(), true)}));
    // The click neither selected nor picked anything.
    EXPECT_TRUE(map().selection().empty());
}

TEST_F(WaitingTest, ClearAllLeavesTheStarsStackedAndEndsTheWait) {
    replace().bbClearAll->click();
    EXPECT_FALSE(replace().isVisible());
    EXPECT_FALSE(replace().replaceMode());
    EXPECT_TRUE(!program->main->Map->tools().hidesStar(1));
    EXPECT_EQ(main().Map->cursor().shape(), Qt::ArrowCursor);
    main().Map->grab();
    EXPECT_EQ(map().visible(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Clearing moves no star: both keep the position the resize gave them, the one star 0 holds.
    EXPECT_EQ(positions()[1], positions()[0]);
    EXPECT_EQ(positions()[2], positions()[0]);
    EXPECT_TRUE(main().actUndo->isEnabled());
}

TEST_F(WaitingTest, RandomReplacePlacesEveryStarInsideTheExtent) {
    replace().bbRandom->click();
    EXPECT_FALSE(replace().isVisible());
    const auto at = positions();
    for (int i : {1, 2}) {
        EXPECT_GE(at[i].first, 1000);
        // The upper bound is exclusive: the resized map runs from x 1000 to 1050, and random spots
        // stop at 1049.
        EXPECT_LT(at[i].first, 1050);
        EXPECT_NE(at[i], at[0]);
    }
    // The second star has to avoid the spot the first one was just given.
    EXPECT_NE(at[1], at[2]);
    main().actUndo->trigger();
    EXPECT_EQ(positions(), before);
}

TEST_F(WaitingTest, AChangeOfTheStarListEndsTheWaitFirst) {
    // Star 3 selected and deleted while two wait: no entry may name another
    // star afterwards.
    map().setSelection({3});
    main().actDeleteSelection->trigger();
    EXPECT_EQ(map().starCount(), 3);
    EXPECT_FALSE(replace().replaceMode());
    EXPECT_FALSE(replace().isVisible());
    EXPECT_TRUE(replace().replacement().empty());
    // Both steps undo in order, back to the map before the resize.
    main().actUndo->trigger();
    EXPECT_EQ(map().starCount(), 4);
    main().actUndo->trigger();
    EXPECT_EQ(positions(), before);
}

TEST_F(WaitingTest, ANewMapEndsTheWait) {
    // The wait has to end here as well, otherwise the history of the new map would stay locked.
    program->history.reset(false);
    EXPECT_FALSE(replace().replaceMode());
    EXPECT_FALSE(program->history.locked());
}

TEST_F(WaitingTest, AnotherResizeEndsTheFirstWaitAndIsAStepOfItsOwn) {
    resizeWith([](TResize& d) {
        // 100 % moves nothing, so the stars are still stacked and are found again.
        setBars(d, 20, 20);
        ok(d);
    });
    // The stacked stars still meet star 0 and wait again, for the new step.
    EXPECT_TRUE(replace().replaceMode());
    EXPECT_EQ(replace().replacement().replaceList(), (std::vector<std::int32_t>{1, 2}));
    // The first resize was closed as a complete step before the second began, instead of the two
    // being merged.
    EXPECT_EQ(program->history.stack().count(), 2);
    // Undo is not available during a wait, so this one has to end before the two steps can be
    // taken back.
    replace().bbClearAllClick();
    main().actUndo->trigger();
    main().actUndo->trigger();
    EXPECT_EQ(positions(), before);
}

TEST_F(WaitingTest, AStarPlacedAfterASaveMarksTheMapModifiedAgain) {
    // Saving is possible while stars wait. The placement belongs to a step recorded before the
    // save, yet it must set the flag again.
    program->history.markSaved();
    EXPECT_FALSE(map().mapModified);
    ASSERT_TRUE(program->replace->placeShown(1010, 1010));
    EXPECT_TRUE(map().mapModified);
}

TEST_F(ResizeTest, ARandomPassThatRunsOutOfRoomLeavesTheRestWaiting) {
    struct Case {
        std::vector<TStars> stars;
        std::int32_t waitingAfter;
        const char* text;
    };
    // x 1000 to 1001 and y 1000 to 1001 at 100 %: random spots are (1000, 1000)
    // only, which star 0 holds. Equal stars at 100 % stay stacked; the later
    // ones wait.
    for (const Case& c :
         {Case{{star(1000, 1000, 1, "a"), star(1001, 1001, 1, "b"), star(1000, 1000, 1, "c"),
                star(1000, 1000, 1, "d")},
               2,
               "No free position is left in the map for the 2 waiting stars. Place them by "
               "hand, or press \"Clear all\" to leave them on the stars they met."},
          Case{{star(1000, 1000, 1, "a"), star(1001, 1001, 1, "b"), star(1000, 1000, 1, "c")},
               1,
               "No free position is left in the map for the waiting star. Place it by hand, "
               "or press \"Clear all\" to leave it on the star it met."}}) {
        load(c.stars);
        resizeWith(ok);
        ASSERT_TRUE(replace().replaceMode());
        // With two entries this moves on to "d", so the checks below show that a pass that fails
        // goes back to the first entry. With one entry it wraps to the same star.
        replace().sbNextClick();
        replace().bbRandom->click();
        EXPECT_EQ(dialogs.lastText(), c.text);
        EXPECT_TRUE(replace().replaceMode());
        EXPECT_TRUE(replace().isVisible());
        EXPECT_EQ(replace().replacement().size(), c.waitingAfter);
        EXPECT_EQ(replace().replacement().replaceCursor(), 0);
        EXPECT_EQ(replace().lName->text(), "c");
        replace().bbClearAllClick();
    }
}

TEST_F(ResizeTest, ARandomPassTakesTheLastFreeSpotsBeforeItStops) {
    // 2 x 2 spots at 100 %: (1000, 1000) is taken by "a", the three others
    // are free for four waiting stars; three are placed, one waits.
    load({star(1000, 1000, 1, "a"), star(1002, 1002, 1, "b"), star(1000, 1000, 1, "c"),
          star(1000, 1000, 1, "d"), star(1000, 1000, 1, "e"), star(1000, 1000, 1, "f")});
    // The bars are untouched, so this is a 100 % resize: "c" to "f" lie on "a" and wait.
    resizeWith(ok);
    ASSERT_EQ(replace().replacement().size(), 4);
    replace().bbRandom->click();
    EXPECT_EQ(replace().replacement().size(), 1);
    // A set merges equal positions. Of the six stars, "a" and the waiting one count once, "b" at
    // (1002, 1002) once, and the three placed ones once each, which makes five.
    std::set<std::pair<int, int>> spots;
    for (const TStars& s : map().stars)
        spots.insert({s.x, s.y});
    EXPECT_EQ(spots.size(), 5u); // (1000, 1000) holds "a" and the one that waits
    replace().bbClearAllClick();
}

} // namespace
