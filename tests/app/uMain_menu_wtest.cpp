/*
 * Drives the main window with actions, keys, wheel and mouse events and checks the menu tree, the
 * chart's options, zoom, selection, the status bar and the reach counts. Each test calls start()
 * first, usually puts stars in with replaceContent(), and shows the window where focus or geometry
 * matters. Painting updates much of the state under test, so the tests grab() the chart, which
 * paints at once, before they read its layout or the panels. An answer to a dialog is queued in
 * dialogs.modals before the action that opens it. Reach counts arrive later than the paint that
 * starts them, which is what waitForReach() bridges.
 */
#include "chart/uMiniMap.h"
#include "chart/MapChart.h"
#include "support/German.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "tools/uStats.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

// A menu as one line per item: caption, <shortcut>, [x] or [ ] for a toggle,
// (o) or ( ) for a radio item, (disabled), and submenus in braces.
QString describe(const QList<QAction*>& actions) {
    // Recurses into submenus, so one string pins captions, order, shortcuts and states of the
    // whole tree. Hidden items leave no trace in it.
    QStringList items;
    for (const QAction* a : actions) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            items << "-";
            continue;
        }
        QString s = a->text();
        // shortcut() gives the first key of an action; further ones, such as Ctrl+W on Exit, do
        // not appear.
        if (!a->shortcut().isEmpty())
            s += " <" + a->shortcut().toString() + ">";
        if (a->isCheckable()) {
            // A checkable item counts as a radio item only when its group is exclusive; one
            // without a group is a plain toggle.
            const bool radio = a->actionGroup() && a->actionGroup()->isExclusive();
            s += radio ? (a->isChecked() ? " (o)" : " ( )") : (a->isChecked() ? " [x]" : " [ ]");
        }
        if (!a->isEnabled())
            s += " (disabled)";
        if (a->menu())
            s += " {" + describe(a->menu()->actions()) + "}";
        items << s;
    }
    return items.join("; ");
}

class MainMenuTest : public ProgramTest {
protected:
    MapChart& chart() { return *main().Map; }

    // The reach view's counts in, and painted.
    void waitForReach() {
        // qWaitFor() runs the event loop, without which a result from another thread could not be
        // delivered. The grab() afterwards paints with the counts, so the links and marks can be
        // read. On a timeout the ASSERT leaves this helper only, and the test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main().Map->reach() != nullptr; }, 60000));
        main().Map->grab();
    }

    // Shortcuts reach their actions only in an active window, so tests that press keys call this
    // first.
    void showActive() {
        main().show();
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    // Paints of the chart while `work` runs and the events it posted are
    // handled.
    int paintsDuring(const std::function<void()>& work) {
        // Paints left over from earlier steps are flushed before counting starts. The second
        // processEvents() then delivers what `work` merely posted; several update() calls merge
        // into one paint, so a result of 1 means one repaint for the user.
        QApplication::processEvents();
        int paints = 0;
        const auto connection =
            QObject::connect(&chart(), &MapChart::painted, [&paints] { ++paints; });
        work();
        QApplication::processEvents();
        // The connected lambda refers to the local counter, so the connection must be cut before
        // this function returns.
        QObject::disconnect(connection);
        return paints;
    }

    // A delta of 120 is one notch of a common wheel, positive when turned away from the user.
    // sendEvent() handles the event before it returns, so the zoom can be read at once.
    void wheel(QWidget& target, int delta) {
        QWheelEvent event(QPointF(10, 10), target.mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &event);
    }
};

} // namespace

TEST_F(MainMenuTest, TheWholeMenu) {
    start();
    // The state right after start(): nothing to undo, no selection and no recent maps, so those
    // items are disabled. A new item, a changed caption or another order has to be entered here
    // too.
    const QStringList expected{
        "&File {&New; -; &Open.. <Ctrl+O>; &Save.. <Ctrl+S>; Save &as.. <Ctrl+Shift+S>; "
        "print with &Map2Ps .. <Ctrl+P>; &Export image..; P&rint..; recen&t maps (disabled) "
        "{-; &clear list}; -; E&xit <Ctrl+Q>}",
        "&Edit {&Undo <Ctrl+Z> (disabled); &Redo <Ctrl+Y> (disabled); &history ..; -; "
        "&stamp ..; -; &Names {&names..; &reroll Names}; &turn around {&x-axis; &y-axis; "
        "&both}; r&esize ..; reroll te&mps; s&ymmetry ..; &check map ..; &player starts ..; -; &options}",
        "&Selection {select &all <Ctrl+A>; &copy selection <Ctrl+C> (disabled); "
        "&delete Selection <Del> (disabled)}",
        "&View {&map {&Names <Ctrl+N> [ ]; &IDs <Ctrl+I> [ ]; &Temperatures <Ctrl+T> [ ]; -; "
        "names that &fit [x]}; "
        "&grid {&ShowGrid <Ctrl+G> [x]; -; si&ze .. {&Auto (o); 1&0000 ly ( ); &5000 ly ( ); "
        "&2500 ly ( ); &1000 ly ( ); 500 &ly ( ); 250 l&y ( ); 100 ly ( )}; sna&p to .. "
        "{&origin (o); s&creen center ( ); s&election ( )}}; M&inimap.. <Ctrl+M>; "
        "&list of stars .. ; &windows {&planet view [ ]; &minimap [ ]; &stamp palette [ ]; "
        "&list of stars [ ]}; -; s&tats .. ; r&each ..; -; &refresh mapSize; &fit map <Ctrl+0>}",
        "&Help {&User guide <F1>; &Keyboard shortcuts; -; &About Starloom}",
    };
    EXPECT_EQ(describe(main().menuBar()->actions()).split("; &File").join("&File"),
              expected.join("; "));
    // describe() skips hidden items, so this action would go unnoticed in the text above and is
    // checked by itself.
    EXPECT_FALSE(main().actAbout->isVisible());
    EXPECT_FALSE(main().actAbout->isEnabled());
    for (const QAction* turn : {main().actTurnX, main().actTurnY, main().actTurnBoth})
        EXPECT_FALSE(turn->icon().isNull()) << turn->text().toStdString();
}

TEST_F(MainMenuTest, CtrlLettersFlipTheViewChecks) {
    start();
    showActive();
    QTest::keyClick(&main(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&main(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(&main(), Qt::Key_T, Qt::ControlModifier);
    // The grid starts switched on, unlike the other three, so the same single press turns it off.
    QTest::keyClick(&main(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(main().actShowNames->isChecked());
    EXPECT_TRUE(main().actShowIds->isChecked());
    EXPECT_TRUE(main().actShowTemperatures->isChecked());
    EXPECT_FALSE(main().actShowGrid->isChecked());
    const ChartOptions& options = chart().options();
    EXPECT_TRUE(options.names && options.ids && options.temperatures);
    EXPECT_FALSE(options.showGrid);

    // A second press has to undo the first: the keys toggle and do not just switch on.
    QTest::keyClick(&main(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(main().actShowIds->isChecked());
    EXPECT_FALSE(chart().options().ids);
}

TEST_F(MainMenuTest, GridSizeAndOriginAreRadioGroups) {
    start();
    // Counted in the menu's order from Auto at 0: 10000, 5000, 2500 and 1000 are 1 to 4, so 500 is
    // 5.
    main().actGridSize[5]->trigger(); // "500 ly"
    for (std::size_t i = 0; i < main().actGridSize.size(); ++i)
        EXPECT_EQ(main().actGridSize[i]->isChecked(), i == 5) << i;
    EXPECT_EQ(chart().options().gridSize, 500);

    main().actSnapSelection->trigger();
    EXPECT_FALSE(main().actSnapOrigin->isChecked());
    EXPECT_EQ(chart().options().gridOrigin, GridOrigin::Selection);
    // Without a current star the next paint draws the origin grid and says so.
    chart().grab();
    // The fallback is not confined to the drawing: painting also moves the radio mark and changes
    // the stored option.
    EXPECT_TRUE(main().actSnapOrigin->isChecked());
    EXPECT_FALSE(main().actSnapSelection->isChecked());
    EXPECT_EQ(chart().options().gridOrigin, GridOrigin::Origin);
}

TEST_F(MainMenuTest, SelectionCommandsAndEscape) {
    start();
    // Two stars and no selection, so Delete and copy have something on the map but nothing to act
    // on.
    map().replaceContent({TStars{}, TStars{}}, "two");
    showActive();
    QTest::keyClick(&main(), Qt::Key_Delete);
    QTest::keyClick(&main(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(map().starCount(), 2) << "disabled commands do nothing";

    map().setSelection({0, 1});
    EXPECT_TRUE(main().actCopySelection->isEnabled());
    EXPECT_TRUE(main().actDeleteSelection->isEnabled());
    // Clearing the selection also switches two actions off, yet all of it must end in a single
    // repaint.
    const int paints = paintsDuring([&] { QTest::keyClick(&main(), Qt::Key_Escape); });
    EXPECT_TRUE(map().selection().empty());
    EXPECT_FALSE(main().actCopySelection->isEnabled());
    EXPECT_FALSE(main().actDeleteSelection->isEnabled());
    EXPECT_EQ(paints, 1);
}

TEST_F(MainMenuTest, WheelZoomsAndStopsAtTheLimitsWithoutARepaint) {
    start();
    showActive();
    // Zoom starts at 1, its lower limit, so a notch down must change nothing and cost no paint.
    EXPECT_EQ(paintsDuring([&] { wheel(chart(), -120); }), 0) << "zoom 1, wheel down";
    EXPECT_EQ(map().zoom, 1);
    EXPECT_EQ(paintsDuring([&] { wheel(chart(), 120); }), 1);
    EXPECT_EQ(map().zoom, 2);
    // Written straight into the field to reach the upper limit without a thousand notches.
    map().zoom = 1000;
    // This notch goes to the main window and not to the chart, so the limit is tested on that
    // route as well.
    EXPECT_EQ(paintsDuring([&] { wheel(main(), 120); }), 0) << "zoom 1000, wheel up";
    EXPECT_EQ(map().zoom, 1000);
    // The minimap's wheel zooms the main chart.
    EXPECT_EQ(paintsDuring([&] { wheel(*program->miniMap, -120); }), 1);
    EXPECT_EQ(map().zoom, 999);
}

TEST_F(MainMenuTest, KeypadStartsTheZoomTimer) {
    start();
    showActive();
    QTest::keyClick(&main(), '+');
    EXPECT_EQ(map().zoom, 1) << "a typed + before the timer runs does nothing";
    // The keypad's key zooms at once and starts the timer, while a typed + or - waits for a tick
    // of it.
    QTest::keyClick(&main(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(map().zoom, 2) << "no tick yet: only the key press zooms";
    EXPECT_TRUE(chart().zTimer->isActive());
    EXPECT_EQ(chart().zTimer->interval(), 100);
    // One tick, without waiting for the clock.
    ASSERT_TRUE(QMetaObject::invokeMethod(chart().zTimer, "timeout", Qt::DirectConnection));
    // The tick above lets one typed key through, which brings the zoom from 2 back to 1.
    QTest::keyClick(&main(), '-');
    EXPECT_EQ(map().zoom, 1);
    QTest::keyClick(&main(), '-');
    EXPECT_EQ(map().zoom, 1) << "once per tick";
}

TEST_F(MainMenuTest, StatusBarTexts) {
    start();
    showActive();
    main().repaintMap();
    QApplication::processEvents();
    // The expected numbers are worked out from the chart's actual size, so the test does not
    // depend on how large the window turns out.
    const Viewport vp = Viewport::of(map(), chart().width(), chart().height());
    EXPECT_EQ(main().statusText(1), "screen center @ 2500 / 2500");
    // Light years grow upwards while pixels grow downwards, so the height is the top's value minus
    // the bottom's, and the width is right minus left.
    EXPECT_EQ(main().statusText(2), QString("screen size (ly) -- x.%1  y.%2")
                                        .arg(vp.PxToLy(vp.width, false) - vp.PxToLy(0, false))
                                        .arg(vp.PxToLy(0, true) - vp.PxToLy(vp.height, true)));
    EXPECT_EQ(main().statusText(3), "# of stars: 0");
    // Made by hand at the chart's top left pixel, so the result does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), chart().mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart(), &move);
    EXPECT_EQ(main().statusText(0),
              QString("x: %1 -- y: %2").arg(vp.PxToLy(0, false)).arg(vp.PxToLy(0, true)));
    // Fitting is measured against contentsRect(), the room left inside the frame, and not against
    // the panel's full width.
    for (int i = 0; i < 3; ++i) {
        const QLabel* panel = main().statusPanels[static_cast<std::size_t>(i)];
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()),
                  panel->contentsRect().width())
            << "panel " << i << " shows its whole text";
    }
}

TEST_F(MainMenuTest, CtrlBandDraggedBackwardsSelects) {
    start();
    std::vector<TStars> stars(3);
    stars[0].x = 2500; // px 407, 325 in a chart of 815 x 650
    stars[0].y = 2500;
    stars[1].x = 4000;
    stars[1].y = 4000;
    stars[2].x = 2400;
    stars[2].y = 2400;
    // Star 2 lies a little to the left of and below star 0 on the screen, star 1 far to the upper
    // right. A band around the first two must leave the third out.
    map().replaceContent(stars, "band");
    showActive();
    chart().grab(); // a layout
    map().visible();
    // Screen positions depend on the chart's size and view, so they are read only after the chart
    // has been laid out.
    const int x0 = map().stars[0].screenX;
    const int y0 = map().stars[0].screenY;
    // The drag runs from the upper right of star 0 to its lower left, so x falls while y rises.
    // The band has to be put in order before stars are tested against it.
    const QPoint from(x0 + 5, y0 - 5);
    const QPoint to(x0 - 30, y0 + 30);
    QTest::mousePress(&chart(), Qt::LeftButton, Qt::ControlModifier, from);
    // QTest::mouseMove() takes neither buttons nor modifiers, so the move with the left button and
    // Ctrl held is built by hand.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), chart().mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&chart(), &move);
    EXPECT_TRUE(chart().input().bandDragging());
    const QImage band = chart().grab().toImage();
    // The top edge is 35 pixels long, from x0 - 30 to x0 + 5, at the height where the drag began.
    // A dotted line colours just some of them, so 15 red ones are enough. The mask drops the alpha
    // byte before the comparison.
    int dots = 0;
    for (int x = to.x(); x < from.x(); ++x)
        dots += (band.pixel(x, from.y()) & 0xffffff) == 0xff0000u;
    EXPECT_GE(dots, 15) << "the red dotted band's top edge";
    QTest::mouseRelease(&chart(), Qt::LeftButton, Qt::ControlModifier, to);
    EXPECT_EQ(map().selection(), (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(main().actDeleteSelection->isEnabled());
    EXPECT_FALSE(chart().input().bandDragging());
}

TEST_F(MainMenuTest, MiniMapWindowClickAndFrame) {
    start();
    TMiniMap& mini = *program->miniMap;
    EXPECT_EQ(mini.windowTitle(), "MiniMap");
    EXPECT_TRUE(mini.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt::Tool shares bits with Popup and Dialog, so testing single flags would not tell them
    // apart; the type bits are masked out and compared whole.
    EXPECT_EQ(mini.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(mini.isVisible());
    EXPECT_EQ(mini.MiniMap->size(), QSize(384, 290));

    showActive();
    main().actMinimap->trigger();
    EXPECT_TRUE(mini.isVisible());
    // Make the chart 815 x 650, the size of the original's.
    main().resize(main().size() + QSize(815, 650) - chart().size());
    // The resize adds to the window just what the chart lacks, which keeps the room for the bars
    // around it. The layout settles while events are handled, so the size is checked after that.
    QApplication::processEvents();
    ASSERT_EQ(chart().size(), QSize(815, 650));

    // Moved off the centre first, so that the click has something to change.
    map().viewX = 100;
    // 192, 145 is the middle of the 384 x 290 minimap, which stands for the middle of the map's
    // extent.
    QTest::mouseClick(mini.MiniMap, Qt::LeftButton, Qt::NoModifier, QPoint(192, 145));
    EXPECT_EQ(map().viewX, map().extent.centerX);
    EXPECT_EQ(map().viewY, map().extent.centerY);
    QTest::mouseClick(mini.MiniMap, Qt::MiddleButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(map().viewX, map().extent.centerX) << "the middle button does nothing";

    // The frame keeps the chart's proportions: at the full height of 290 it is 290 * 815 / 650 =
    // 364 pixels wide. Centred in 384 that leaves 10 on each side, so its edges are the columns 10
    // and 373 and the rows 0 and 289.
    const QImage image = mini.MiniMap->grab().toImage();
    for (const QPoint p : {QPoint(10, 100), QPoint(373, 100), QPoint(100, 0), QPoint(100, 289)})
        EXPECT_EQ(image.pixel(p) & 0xffffff, 0xff0000u) << p.x() << "," << p.y();
    // One column outside the frame on either side is still black, so the frame is neither wider
    // nor thicker than expected.
    EXPECT_EQ(image.pixel(9, 100) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(374, 100) & 0xffffff, 0u);
}

TEST_F(MainMenuTest, ChartKeysWorkWhenTheMenuBarHasTheFocus) {
    start();
    std::vector<TStars> stars(3);
    map().replaceContent(stars, "keys");
    showActive();
    // A menu closed with Escape leaves the menu bar with the keyboard.
    main().menuBar()->setFocus();
    map().setSelection({0, 2});
    // The keys go to the menu bar itself and not to the window, so they test how it passes them
    // on.
    QTest::keyClick(main().menuBar(), Qt::Key_Escape);
    EXPECT_TRUE(map().selection().empty());
    EXPECT_FALSE(main().actDeleteSelection->isEnabled());
    // Set again before each key, because handling the last one may have moved the focus.
    main().menuBar()->setFocus();
    QTest::keyClick(main().menuBar(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(map().zoom, 2);
    main().menuBar()->setFocus();
    QTest::keyClick(main().menuBar(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(map().zoom, 1);
    // And a menu that closes gives the keys back to the chart.
    QMenu* view = main().actRefreshMapSize->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(main().actRefreshMapSize->associatedObjects().first());
    // The View menu is found as the first object that holds its refresh item; without one there is
    // no signal to emit, so the test stops.
    ASSERT_NE(view, nullptr);
    main().menuBar()->setFocus();
    // The signal is emitted without opening the menu. Events are handled before the focus is read,
    // so a deferred change of focus counts too.
    emit view->aboutToHide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart().hasFocus());
}

TEST_F(MainMenuTest, FitMapShowsTheWholeMapAtZoomOne) {
    start();
    std::vector<TStars> stars(2);
    stars[0].x = 10000;
    stars[0].y = 20000;
    stars[1].x = 14000;
    stars[1].y = 21000;
    map().replaceContent(stars, "far");
    // Zoom and view start far from the stars, so all three values have to be changed by the
    // command.
    map().zoom = 40;
    map().viewX = 100;
    map().viewY = 100;
    // Triggered before the window is shown: the fit must not depend on a paint. The expected
    // centre is the middle of the extent, (10000 + 14000) / 2 = 12000 and (20000 + 21000) / 2 =
    // 20500.
    main().actFitMap->trigger();
    EXPECT_EQ(map().zoom, 1);
    EXPECT_EQ(map().extent.minX, 10000);
    EXPECT_EQ(map().viewX, 12000);
    EXPECT_EQ(map().viewY, 20500);
    showActive();
    // visible() is compared after a paint at the window's real size, where both stars have to be
    // in view.
    chart().grab();
    EXPECT_EQ(map().visible(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(main().actFitMap->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
}

TEST_F(MainMenuTest, StatusBarShowsZoomSelectionAndTheMouseAtOnce) {
    start();
    std::vector<TStars> stars(5);
    map().replaceContent(stars, "status");
    showActive();
    EXPECT_FALSE(main().statusText(0).isEmpty()) << "panel 0 before the mouse moves";
    // Writing the field does not tell the window, so repaintMap() is called to bring the panel up
    // to date.
    map().zoom = 12;
    main().repaintMap();
    EXPECT_EQ(main().zoomPanel->text(), "zoom 12");
    map().setSelection({1, 3});
    main().repaintMap();
    // The long form where it fits, else the short one: never a cut-off count.
    const QString shown = main().zoomPanel->text();
    // Which form appears depends on the width of the font, so both are accepted; what counts is
    // that the one shown fits.
    EXPECT_TRUE(shown == "zoom 12, 2 sel." || shown == "z12, 2 sel.") << shown.toStdString();
    EXPECT_LE(main().zoomPanel->fontMetrics().horizontalAdvance(shown),
              main().zoomPanel->contentsRect().width());
    // At the smallest width the stars' count is the last to give way: every
    // other panel has given up its room before it is cut.
    main().resize(main().minimumSizeHint().width(), main().height());
    QCoreApplication::processEvents();
    QLabel* stars_ = main().statusPanels[3];
    // If the count still fits at the smallest width, nothing had to give way and there is nothing
    // to check.
    if (stars_->fontMetrics().horizontalAdvance(stars_->text()) > stars_->contentsRect().width()) {
        for (const QLabel* other : {main().statusPanels[0], main().statusPanels[1],
                                    main().statusPanels[2], main().zoomPanel})
            EXPECT_LE(other->width(), 0) << other->objectName().toStdString();
    }
    // The other status bar tests use a width of 815, so the window's minimum must not lie above
    // it.
    EXPECT_LE(main().minimumSizeHint().width(), 815);
}

TEST_F(MainMenuTest, StatusBarCountsTheNamesShownWhileNamesAreOn) {
    start();
    // A row of stars 10 ly apart: at zoom 1 their names cover each other.
    std::vector<TStars> stars(40);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(1000 + 10 * i);
        stars[i].y = 1000;
        stars[i].name = "Star " + std::to_string(i);
    }
    map().replaceContent(stars, "names");
    main().resize(1200, 700);
    showActive();
    EXPECT_FALSE(main().namesPanel->isVisible());
    // `action` is triggered first; `fit` and `visible` are then the expected state of the option
    // and of the panel.
    struct Case {
        QAction* action;
        bool fit, visible;
    };
    // Each case builds on the one before: names on, fit off, fit on again, IDs on, names off, IDs
    // off. The panel survives the fifth step because the IDs are still drawn as labels, and goes
    // with the last.
    const Case cases[] = {{main().actShowNames, true, true},
                          {main().actNamesThatFit, false, true},
                          {main().actNamesThatFit, true, true},
                          {main().actShowIds, true, true},
                          {main().actShowNames, true, true},
                          {main().actShowIds, true, false}};
    for (const Case& c : cases) {
        c.action->trigger();
        // The counts belong to the layout made by painting, so the chart is painted after each
        // toggle.
        chart().grab();
        SCOPED_TRACE(c.action->text().toStdString());
        EXPECT_EQ(chart().options().namesThatFit, c.fit);
        ASSERT_EQ(main().namesPanel->isVisible(), c.visible);
        if (!c.visible)
            continue;
        const ChartLayout& layout = chart().layout();
        // All 40 stars stay in view in each case. With fitting on, fewer labels are drawn because
        // neighbours would overlap; with it off, all 40 are.
        EXPECT_EQ(layout.labelsInView, 40);
        if (c.fit)
            EXPECT_LT(layout.labelsShown, 40);
        else
            EXPECT_EQ(layout.labelsShown, 40);
        EXPECT_EQ(main().namesPanel->text(),
                  QStringLiteral("names: %1 / 40").arg(layout.labelsShown));
    }
}

// Each panel shows its whole text at the chart's own width, whatever the
// map's numbers; a window narrower than the panels elides the least
// important first and is never widened by them.
TEST_F(MainMenuTest, StatusPanelsFitTheirTextsAndGiveWayByImportance) {
    start();
    showActive();
    main().resize(815, main().height());
    QCoreApplication::processEvents();
    // Read back instead of taken as 815, so the later comparison holds even if the window settles
    // at another width.
    const int width = main().width();
    // The texts are set on the labels directly, which spares building a map of 36 million stars to
    // get such a count.
    const struct {
        const char* what;
        std::function<void(QLabel*)> set; // a text as long as the map makes it
        int panel;                        // 0-3, 4 the zoom
    } cases[] = {
        {"a hundred thousand selected", [](QLabel* l) { l->setText("z1, 100000 sel."); }, 4},
        {"36 million stars", [](QLabel* l) { l->setText("# of stars: 36000000"); }, 3},
        {"far off the plane", [](QLabel* l) { l->setText("x: -123456 -- y: -123456"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel* panel = c.panel == 4 ? main().zoomPanel : main().statusPanels[c.panel];
        // The loop does not put the earlier text back, so the long texts add up from case to case.
        c.set(panel);
        QCoreApplication::processEvents();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()),
                  panel->contentsRect().width());
        EXPECT_EQ(main().width(), width) << "the window keeps its width";
    }
    // A long note in a narrow window: the screen's size, the least
    // important, gives way first; the stars' count stays whole.
    main().resize(500, main().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(main().width(), 500);
    QLabel* stars = main().statusPanels[3];
    EXPECT_LE(stars->fontMetrics().horizontalAdvance(stars->text()), stars->contentsRect().width());
    // Narrower than its own text, so this panel is the one that has given up room.
    EXPECT_LT(main().statusPanels[2]->width(),
              main().statusPanels[2]->fontMetrics().horizontalAdvance(
                  main().statusPanels[2]->text()));
}

// In German, the longest texts the bar has: at 815 px with the names and the
// reach on, the screen's size and centre give way to the names' counts, and
// the reach's counts show the longest of their forms that fits whole (the
// note of the spanning links goes first); the window keeps its width.
TEST_F(MainMenuTest, StatusBarInGermanFitsTheNamesAndTheReachWithoutWidening) {
    // Has to exist before start(), as the captions are made then, and stays alive until the test
    // ends.
    const starloom::test::InGerman german;
    ASSERT_TRUE(german.installed());
    start();
    // Six-digit counts, and so many links that only the spanning ones show.
    std::vector<TStars> stars(100000);
    // A block 400 wide and 250 high with neighbours 1 ly apart: the last star, 99999, lies at
    // 2399, 2249.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(2000 + i % 400);
        stars[i].y = static_cast<std::uint16_t>(2000 + i / 400);
        stars[i].name = "Planet " + std::to_string(i);
    }
    map().replaceContent(stars, "crowded");
    main().resize(815, 700);
    showActive();
    const struct Case {
        int width;
        bool names, reach;
        bool whole; // room for the names and the reach's counts
    } cases[] = {
        {815, true, true, true},  {815, true, false, true}, {815, false, true, true},
        {1600, true, true, true}, {600, true, true, false}, {400, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.names ? " names" : "") +
                     (c.reach ? " reach" : ""));
        // trigger() flips the item, so it is called only where the current state differs from the
        // wanted one.
        if (main().actShowNames->isChecked() != c.names)
            main().actShowNames->trigger();
        // The answer refers to this pass's case, so it must be used up before the pass ends; the
        // trigger below does that. At a range of 3 a star inside the block has 28 neighbours,
        // about 1.4 million links in all, far too many to draw.
        dialogs.modals.push_back([&](QDialog& d) {
            d.findChild<QSpinBox*>("inRange")->setValue(3);
            d.findChild<QCheckBox*>("cbShowReach")->setChecked(c.reach);
            return QDialog::Accepted;
        });
        main().actReach->trigger();
        main().resize(c.width, 700);
        // The first grab() starts the count, and the later one paints and fills the panels once
        // the result is in.
        chart().grab();
        if (c.reach)
            waitForReach();
        chart().grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(main().width(), c.width);
        // A panel squeezed to no width could still be called visible, so visibility, width and
        // room for the text are tested together.
        const auto whole = [](const QLabel* panel) {
            return panel->isVisible() && panel->width() > 0 &&
                   panel->fontMetrics().horizontalAdvance(panel->text()) <=
                       panel->contentsRect().width();
        };
        QLabel* reach = main().findChild<QLabel*>("StatusReach");
        QLabel* names = main().namesPanel;
        QLabel* centre = main().statusPanels[1];
        ASSERT_EQ(reach->isVisible(), c.reach);
        ASSERT_EQ(names->isVisible(), c.names);
        if (c.reach) {
            ASSERT_TRUE(chart().reachLayout().spanningOnly);
            // The whole text only where it fits.
            EXPECT_EQ(reach->text() == reach->toolTip(),
                      reach->fontMetrics().horizontalAdvance(reach->toolTip()) <=
                          reach->contentsRect().width());
        }
        if (c.whole) {
            // `!c.reach || ...` reads as "if the reach is on, then"; a panel that is off has
            // nothing to show whole.
            EXPECT_TRUE(!c.reach || whole(reach)) << reach->text().toStdString();
            EXPECT_TRUE(!c.names || whole(names)) << names->text().toStdString();
            for (const QLabel* panel : {main().statusPanels[0], main().statusPanels[3],
                                        main().zoomPanel})
                EXPECT_TRUE(whole(panel)) << panel->objectName().toStdString();
        }
        // Room is taken from the screen's centre before the names' counts,
        // from those before the reach's.
        EXPECT_TRUE(!c.names || whole(names) || centre->width() == 0);
        // Read as an order of sacrifice: the reach's text may be cut only once the names' panel
        // has no width left.
        EXPECT_TRUE(!c.names || !c.reach || whole(reach) || names->width() == 0);
        // However short the panel, its text still ends with the total, so a cut-off number is
        // never taken for the count.
        EXPECT_TRUE(!c.names || names->text().endsWith(QStringLiteral(" / %1").arg(
                                    chart().layout().labelsInView)));
    }
}

TEST_F(MainMenuTest, TitleMarksUnsavedChanges) {
    start();
    std::vector<TStars> stars(2);
    map().replaceContent(stars, "marked");
    main().setTitleFromHeader();
    // windowTitle() returns Qt's [*] placeholder as it stands; Qt draws a mark there only while
    // the window counts as modified.
    EXPECT_EQ(main().windowTitle(), "Starloom -- marked[*]");
    EXPECT_FALSE(main().isWindowModified());
    main().actRerollTemps->trigger();
    EXPECT_TRUE(map().mapModified);
    EXPECT_TRUE(main().isWindowModified());
    // Undoing the only step returns to the unmodified state, so the mark has to go although a redo
    // is possible.
    main().actUndo->trigger();
    EXPECT_FALSE(main().isWindowModified());
}

TEST_F(MainMenuTest, SymmetryAsksForThePlayersAndIsOneUndoStep) {
    start();
    std::vector<TStars> stars(3);
    stars[0].x = 3000; // right of the centre: kept
    stars[0].y = 2000;
    stars[1].x = 1000; // left: removed
    stars[1].y = 2000;
    stars[2].x = 2000; // the centre, 2000, 2000
    stars[2].y = 2000;
    for (TStars& s : stars)
        s.starType = 7;
    map().replaceContent(stars, "fair");
    // The extent runs from 1000 to 3000 in x and is flat at 2000 in y, which is what makes 2000,
    // 2000 the centre.
    map().getGalaxyStats();
    // Copied after getGalaxyStats(), so whatever that sets in the stars is part of what undo is
    // compared with.
    const std::vector<TStars> before = map().stars;
    // Cancel comes first. Were it to change the map, the second pass would start from other stars
    // and the counts below would not come out.
    for (const bool accept : {false, true}) {
        dialogs.modals.push_back([accept](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "symmetry ..");
            // The lambda returns a value, so the fatal ASSERT macros, which return nothing, cannot
            // be used inside it.
            auto* players = d.findChild<QSpinBox*>("inPlayers");
            EXPECT_NE(players, nullptr);
            EXPECT_EQ(players->minimum(), 2);
            EXPECT_EQ(players->maximum(), 8);
            players->setValue(4);
            return accept ? QDialog::Accepted : QDialog::Rejected;
        });
        main().actSymmetry->trigger();
    }
    // Cancel changed nothing; OK kept two stars and added three copies; the
    // star at the centre is its own copy.
    ASSERT_EQ(map().starCount(), 5);
    // Four players mean three copies for each star kept, 2 * 3 = 6 in all. The star at 3000 gives
    // the three added; those of the centre star land on itself and are the three left out. That
    // makes 2 + 3 = 5 stars.
    EXPECT_EQ(dialogs.lastText(),
              "2 stars kept, 1 removed, 3 copies added, 3 left out (3 on taken positions)");
    // The copies have to take over the type of their star, not just its position.
    for (const TStars& s : map().stars)
        EXPECT_EQ(s.starType, 7);
    EXPECT_TRUE(map().mapModified);
    // One undo must bring back the removed star and take away the copies together.
    main().actUndo->trigger();
    EXPECT_EQ(map().stars, before);
    main().actRedo->trigger();
    EXPECT_EQ(map().starCount(), 5);
}

TEST_F(MainMenuTest, ReachDrawsTheLinksCountsThemAndTheStatsShowThem) {
    start();
    main().resize(900, 700);
    // isVisible() is false for any widget in a hidden window, so the panel checks below need the
    // window shown.
    main().show();
    // A chain of three 40 ly apart, a pair 60 ly apart, one alone.
    std::vector<TStars> stars(6);
    const int places[6][2] = {{2000, 2000}, {2040, 2000}, {2080, 2000},
                              {2500, 2500}, {2560, 2500}, {3000, 1000}};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(places[i][0]);
        stars[i].y = static_cast<std::uint16_t>(places[i][1]);
    }
    map().replaceContent(stars, "reach");
    map().getGalaxyStats();
    // A distance equal to the range counts as a link. At 60 the chain has two links and the pair
    // one: 3 groups, and the dead ends are the two ends of each, 4. At 40 the pair falls apart,
    // which leaves the chain and three single stars: 4 groups, 3 isolated and 2 dead ends.
    const struct {
        int range;
        bool show;
        // A mark belongs to each isolated star and each dead end: 1 + 4 = 5 at a range of 60, and
        // 3 + 2 = 5 at 40.
        std::size_t links, marks;
        const char* status;
    } cases[] = {
        {60, true, 3, 5, "reach 60 ly: 3 groups, largest 3, 1 isolated, 4 dead ends"},
        {40, true, 2, 5, "reach 40 ly: 4 groups, largest 3, 3 isolated, 2 dead ends"},
        {40, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        dialogs.modals.push_back([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "reach ..");
            d.findChild<QSpinBox*>("inRange")->setValue(c.range);
            d.findChild<QCheckBox*>("cbShowReach")->setChecked(c.show);
            return QDialog::Accepted;
        });
        main().actReach->trigger();
        main().Map->grab(); // one paint: the counts start
        if (c.show) {
            EXPECT_TRUE(main().Map->reachLayout().links.empty()) << "not before the counts";
            EXPECT_EQ(main().findChild<QLabel*>("StatusReach")->toolTip(),
                      "reach " + QString::number(c.range) + " ly: counting ..");
            waitForReach();
        }
        // Switching the view off empties the range and also clears the links and marks from the
        // layout.
        EXPECT_EQ(main().Map->reachRange().has_value(), c.show);
        EXPECT_EQ(main().Map->reachLayout().links.size(), c.links);
        EXPECT_EQ(main().Map->reachLayout().marks.size(), c.marks);
        auto* panel = main().findChild<QLabel*>("StatusReach");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isVisible(), c.show);
        // The screen size gives way to the counts; the tooltip holds them whole.
        EXPECT_EQ(main().findChild<QLabel*>("StatusPanel2")->isVisible(), !c.show);
        if (c.show) {
            EXPECT_EQ(panel->toolTip(), c.status);
        }
    }
    // The stats dialog counts for the range last chosen, shown or not.
    TStats& stats = *program->stats;
    // Called directly, which fills the labels without opening the dialog. The last case chose 40
    // but hid the view, and its numbers are expected all the same.
    stats.FormShow();
    EXPECT_FALSE(stats.reachGroup->isHidden());
    EXPECT_EQ(stats.lReachRange->text(), "40");
    EXPECT_EQ(stats.lGroups->text(), "4");
    EXPECT_EQ(stats.lLargestGroup->text(), "3");
    EXPECT_EQ(stats.lIsolated->text(), "3");
    EXPECT_EQ(stats.lDeadEnds->text(), "2");
    // A moved star is counted again at the next paint.
    map().stars[5].x = 2100;
    map().stars[5].y = 2000;
    // The dialog is accepted as it opens: the range stays at 40, and the view, off since the last
    // case, comes back on.
    dialogs.modals.push_back([](QDialog&) { return QDialog::Accepted; });
    main().actReach->trigger();
    main().Map->grab();
    waitForReach();
    // The moved star lies 20 ly beyond the chain's end at 2080 and 60 from the star before it. It
    // lengthens the chain to four, still with two ends, while the pair remains two isolated stars:
    // 3 groups.
    EXPECT_EQ(main().findChild<QLabel*>("StatusReach")->toolTip(),
              "reach 40 ly: 3 groups, largest 4, 2 isolated, 2 dead ends");
    // More links than the chart can show: the spanning ones, and the bar says so.
    map().stars.resize(1000, map().stars[0]);
    // A block of 25 by 40 stars, 1 ly apart. Its far corners are about 46 ly from each other, so
    // nearly all of the 499500 pairs lie within 40 ly.
    for (std::size_t i = 0; i < map().stars.size(); ++i) {
        map().stars[i].x = static_cast<std::uint16_t>(2000 + i % 25);
        map().stars[i].y = static_cast<std::uint16_t>(2000 + i / 25);
    }
    dialogs.modals.push_back([](QDialog&) { return QDialog::Accepted; });
    main().actReach->trigger();
    main().Map->grab();
    waitForReach();
    EXPECT_TRUE(main().Map->reachLayout().spanningOnly);
    EXPECT_FALSE(main().Map->reachLayout().links.empty());
    // The counts cover all links even though only the spanning ones are drawn: in a block this
    // dense no star has just one neighbour, so there are no dead ends.
    EXPECT_EQ(main().findChild<QLabel*>("StatusReach")->toolTip(),
              "reach 40 ly: 1 group, largest 1000, 0 isolated, 0 dead ends; too many links to "
              "draw them all: each group's spanning links shown");
    // One of each, in the singular.
    map().replaceContent(std::vector<TStars>{star(2000, 2000, 0, ""), star(2030, 2000, 0, "")}, "two");
    program->history.reset(false);
    main().Map->grab();
    waitForReach();
    // The two stars are 30 ly apart and have one link each, so both are dead ends.
    EXPECT_EQ(main().findChild<QLabel*>("StatusReach")->toolTip(),
              "reach 40 ly: 1 group, largest 2, 0 isolated, 2 dead ends");
    // A triangle with a tail.
    map().replaceContent(std::vector<TStars>{star(2000, 2000, 0, ""), star(2030, 2000, 0, ""),
                                             star(2015, 2025, 0, ""), star(2070, 2000, 0, "")},
                         "tail");
    program->history.reset(false);
    main().Map->grab();
    waitForReach();
    // The triangle's sides are 30 and about 29 ly, so its corners have two links or more. The star
    // at 2070 reaches just the corner at 2030, exactly 40 ly away, and is the one dead end.
    EXPECT_EQ(main().findChild<QLabel*>("StatusReach")->toolTip(),
              "reach 40 ly: 1 group, largest 4, 0 isolated, 1 dead end");
}

// The counts are made on a thread of their own: a map changed meanwhile
// drops them and is counted in turn; closing the window while they run
// waits for them.
TEST_F(MainMenuTest, TheReachViewCountsBesideTheWindow) {
    start();
    main().resize(900, 700);
    main().show();
    // Stars in a straight line, so `apart` against the range alone decides whether all are linked
    // or none.
    const auto row = [](int stars, int apart) {
        std::vector<TStars> out;
        for (int i = 0; i < stars; ++i)
            out.push_back(star(1000 + apart * i, 1000, 0, ""));
        return out;
    };
    map().replaceContent(row(10, 30), "row");
    program->history.reset(false);
    dialogs.modals.push_back([](QDialog& d) {
        d.findChild<QSpinBox*>("inRange")->setValue(40);
        return QDialog::Accepted;
    });
    main().actReach->trigger();
    main().Map->grab();
    // The next steps prove something only if the count is still running, so the test stops here if
    // it is not.
    ASSERT_TRUE(main().Map->reachCounting());
    // Spread apart before the count is in: no star reaches another now.
    map().replaceContent(row(10, 50), "spread");
    program->history.reset(false);
    // The old map's result must be gone at once, before another paint, or the chart could draw
    // links for stars that have moved.
    EXPECT_EQ(main().Map->reach(), nullptr);
    waitForReach();
    // At 50 ly apart and a range of 40 each star is its own group. A late result from the first
    // row, 30 ly apart, would show 1 group here.
    EXPECT_EQ(main().Map->reach()->groups, 10) << "the spread stars counted, not the row";
    EXPECT_EQ(main().Map->reach()->isolated, 10);
    EXPECT_EQ(main().Map->reachLayout().marks.size(), 10u);

    // A count that runs when the program ends.
    std::vector<TStars> many;
    // A grid of 600 by 500 stars, 20 ly apart, large enough that the count is still under way when
    // the program is destroyed below.
    for (int i = 0; i < 300000; ++i)
        many.push_back(star(i % 600 * 20, i / 600 * 20, 0, ""));
    map().replaceContent(std::move(many), "many");
    program->history.reset(false);
    main().Map->grab();
    EXPECT_TRUE(main().Map->reachCounting());
    // Destroys the window while its count runs. No check follows: the test passes if this returns
    // without a crash or a hang.
    program.reset();
}

TEST_F(MainMenuTest, AWindowsCommandGoesAtTheEndOfItsMenuOrIntoANewOneBeforeHelp) {
    start();
    // The two commands add 1 and 10, so the 11 at the end shows that each ran exactly once.
    int runs = 0;
    WindowHost& host = main();
    // The menu is named by its caption with the ampersand, so the text has to match the one in the
    // menu bar.
    QAction* probe = host.addMenuCommand(QStringLiteral("&View"), QStringLiteral("probe .."),
                                         [&] { ++runs; });
    QAction* spiral = host.addMenuCommand(QStringLiteral("&Galaxy"), QStringLiteral("spiral .."),
                                          [&] { runs += 10; });
    QStringList titles;
    QMenu* view = nullptr;
    for (QAction* action : main().menuBar()->actions())
        if (action->menu()) {
            titles << action->text();
            if (action->text() == QLatin1String("&View"))
                view = action->menu();
        }
    EXPECT_EQ(titles.filter(QStringLiteral("&View")).size(), 1);
    // indexOf() gives -1 for a missing title. Were both missing, 0 would be compared with -1, so
    // the check cannot pass by accident.
    EXPECT_EQ(titles.indexOf(QStringLiteral("&Galaxy")) + 1, titles.indexOf(QStringLiteral("&Help")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->actions().last(), probe);
    // An action's parent tells which menu made it, so equal parents mean the second command joined
    // the menu created for the first.
    EXPECT_EQ(host.addMenuCommand(QStringLiteral("&Galaxy"), QStringLiteral("ring .."), [] {})
                  ->parent(),
              spiral->parent())
        << "one menu of that caption";
    probe->trigger();
    spiral->trigger();
    EXPECT_EQ(runs, 11);
}
