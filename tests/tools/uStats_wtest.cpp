/*
 * Checks the statistics dialog: its labels, its hints and its two bar charts, first on three stars
 * whose figures can be worked out by hand. FormShow() computes the figures anew from the current
 * map. Above a threshold of stars the counting runs on a thread and the dialog reports by signal
 * when the figures are in, which the last test follows through a change of the map and a close in
 * the middle of counting.
 */
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "tools/uStats.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

class StatsTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        map().replaceContent({star(0, 0, 1, "a"), star(3, 4, 21, "b"), star(100, 0, 21, "c")}, "t");
        map().getGalaxyStats();
    }
    TStats& stats() { return *program->stats; }
};

TEST_F(StatsTest, TheMenuShowsTheFiguresOfTheMapAsItIsNow) {
    QStringList seen;
    dialogs.modals.push_back([&](QDialog& d) {
        // The labels are found by object name and read while the dialog is open, as a user would
        // see them.
        for (const char* name : {"lNumStars", "lAST", "lMinX", "lMaxX", "lSizeX", "lMinY", "lMaxY",
                                 "lSizeY", "lGC", "lDistGC", "lWC", "lDistWC", "lDistP"})
            seen << d.findChild<QLabel*>(name)->text();
        return QDialog::Accepted;
    });
    main().actStats->trigger();
    EXPECT_EQ(dialogs.shown.back().text, "Stats");
    // The types average 43 / 3, shown as 14. The geometric centre is the middle of the extent,
    // 50/2; the weighted one is the mean position, 34.3/1.3. The mean distances to them are 49.04
    // and 43.8, shown as 49 and 44. The nearest neighbours are 5, 5 and about 97.1 away, on
    // average 35.7, shown as 36.
    EXPECT_EQ(seen, QStringList({"3", "14", "0", "100", "100", "0", "4", "4", "50/2", "49", "34/1",
                                 "44", "36"}));
    EXPECT_FALSE(map().mapModified);
}

TEST_F(StatsTest, ValuesAreRightAlignedButTheCentresAndCarryTheirHints) {
    stats().FormShow();
    struct Case {
        QLabel* label;
        bool right;
        const char* hint;
    };
    TStats& s = stats();
    for (const Case& c : {Case{s.lNumStars, true, ""},
                          Case{s.lAST, true, "average star-type (1-21)"}, Case{s.lMinX, true, ""},
                          Case{s.lSizeY, true, ""}, Case{s.lGC, false, "gemoetric center (x/y)"},
                          Case{s.lDistGC, true, "average distance from geometric center"},
                          Case{s.lWC, false, "weighted center (x/y)"},
                          Case{s.lDistWC, true, "average distance from weighted center"},
                          Case{s.lDistP, true, ""}}) {
        EXPECT_EQ(bool(c.label->alignment() & Qt::AlignRight), c.right)
            << c.label->objectName().toStdString();
        EXPECT_EQ(c.label->toolTip(), c.hint) << c.label->objectName().toStdString();
    }
    const auto captions = s.findChildren<QLabel*>();
    // The caption beside a value carries the same hint as the value, so it is looked up by its
    // text.
    const auto caption = std::find_if(captions.begin(), captions.end(),
                                      [](QLabel* l) { return l->text() == "adc (w):"; });
    ASSERT_NE(caption, captions.end());
    EXPECT_EQ((*caption)->toolTip(), "average distance from weighted center");
}

TEST_F(StatsTest, ChartsCountTypesAndNearestDistances) {
    stats().FormShow();
    const auto& types = stats().typeChart->bars();
    ASSERT_EQ(types.size(), 21u);
    // Type n is bar n - 1: one star of type 1 and two of type 21.
    EXPECT_EQ(types[0].count, 1);
    EXPECT_EQ(types[20].count, 2);
    EXPECT_EQ(types[20].color, QColor(255, 0, 0));
    EXPECT_EQ(types[20].tip, "type 21: 2 stars");
    const auto& nearest = stats().nearestChart->bars();
    ASSERT_EQ(nearest.size(), 20u);
    // "a" and "b" are 5 apart and share the second bar. The star nearest to "c" is about 97 away,
    // which falls into the last one.
    EXPECT_EQ(nearest[1].count, 2);
    EXPECT_EQ(nearest[19].count, 1);
    // Painted: the hottest type's bar shows in its colour at the right.
    stats().typeChart->resize(260, 110);
    const QImage image = stats().typeChart->grab().toImage();
    bool red = false;
    // The last of 21 columns: at a width of 260 it starts at x = 247. One pixel of the exact
    // colour is enough, so the height of the bar does not matter.
    for (int x = image.width() * 20 / 21; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            red = red || image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_EQ(stats().typeChart->barAt(QPoint(image.width() - 6, 60)), 20);
}

TEST_F(StatsTest, EachShowingRecomputes) {
    stats().FormShow();
    // Added behind the map's back, without getGalaxyStats(). The count rises to 4, but the highest
    // y stays 4 although this star lies at 50.
    map().stars.push_back(star(50, 50, 1, "d"));
    stats().FormShow();
    EXPECT_EQ(stats().lNumStars->text(), "4");
    // The stored extent, not a fresh one.
    EXPECT_EQ(stats().lMaxY->text(), "4");
}

} // namespace

namespace {

std::vector<TStars> grid(int stars, int apart) {
    std::vector<TStars> out;
    // Rows of 400 stars: number 400 starts the second row at x = 100. The types run from 1 to 21
    // and repeat.
    for (int i = 0; i < stars; ++i)
        out.push_back(star(100 + i % 400 * apart, 100 + i / 400 * apart, 1 + i % 21, ""));
    return out;
}

} // namespace

// A big map's figures are counted beside the window: the dialog says so and
// shows them once they are in; a map changed meanwhile is counted in turn,
// and the figures of the one before are never shown.
TEST_F(StatsTest, ABigMapIsCountedBesideTheWindow) {
    // Just above the threshold, so the counting goes to the thread and computing() is true right
    // after FormShow().
    const int stars = TStats::kThreadedStars + 400;
    map().replaceContent(grid(stars, 20), "big");
    program->history.reset(false);
    QStringList shown;
    // Records the star count shown at each signal, so a list of one entry proves that the figures
    // came in once. The list is declared in the test because it has to outlive the dialog, which
    // goes with the program at the end.
    QObject::connect(&stats(), &TStats::computed, [&] { shown << stats().lNumStars->text(); });
    stats().FormShow();
    stats().show();
    ASSERT_TRUE(stats().computing());
    EXPECT_FALSE(stats().lBusy->isHidden());
    EXPECT_EQ(stats().lBusy->text(), QString("Counting the figures of %1 stars ..").arg(stars));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 60000));
    EXPECT_TRUE(stats().lBusy->isHidden());
    // The expected text comes from a direct computation on this thread, so both ways have to
    // agree.
    EXPECT_EQ(shown, QStringList{QString::fromStdString(statsLabels(computeStats(map())).numStars)});

    // Changed while counted: only the figures of the changed map appear.
    shown.clear();
    stats().FormShow();
    ASSERT_TRUE(stats().computing());
    // 400 stars more, so the label tells the two maps apart. Had the outdated count been reported,
    // it would have been the first entry.
    map().replaceContent(grid(stars + 400, 21), "bigger");
    program->history.reset(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 60000));
    EXPECT_EQ(shown, QStringList{QString::fromStdString(statsLabels(computeStats(map())).numStars)});
    EXPECT_FALSE(stats().computing());

    // Closed while it counts, then the program ends.
    stats().FormShow();
    ASSERT_TRUE(stats().computing());
    stats().close();
    // Destroys the dialog while its count may still be running, which has to end without a crash
    // or a hang.
    program.reset();
}
