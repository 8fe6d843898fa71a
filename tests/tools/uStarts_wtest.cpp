/*
 * Tests the window that chooses home stars for players, on a map of eight stars in a ring around a
 * centre star. Choosing runs on a worker thread, so the helper waits for the window's signal
 * before a test reads the result. The homes appear in the table and as an overlay on the chart;
 * closing the window removes the overlay but keeps the result, while a new map drops both.
 */
#include "chart/MapChart.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "tools/uStarts.h"
#include "util/Files.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QtTest/QSignalSpy>

using namespace starloom;
using starloom::test::ProgramTest;
using starloom::test::star;

namespace {

class PlayerStartsTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        // A ring of eight stars around a centre, 1000 ly out, and the centre.
        std::vector<TStars> stars;
        // Ring stars get the indices 0 to 7 and the centre gets 8. Adding 0.5 before the cast
        // rounds to the nearest integer, since the sums are positive: for k = 1, 5707.1 becomes
        // 5707.
        for (int k = 0; k < 8; ++k) {
            const double a = k * 3.14159265358979 / 4;
            stars.push_back(star(static_cast<std::int32_t>(5000 + 1000 * std::cos(a) + 0.5),
                                 static_cast<std::int32_t>(5000 + 1000 * std::sin(a) + 0.5), 5,
                                 "Ring " + std::to_string(k + 1)));
        }
        stars.push_back(star(5000, 5000, 12, "Centre"));
        map().replaceContent(std::move(stars), "Ring map");
        map().getGalaxyStats();
        program->history.reset(false);
        main().actPlayerStarts->trigger();
    }
    TplayerStarts& starts() { return *program->playerStarts; }
    void choose(int players, int range) {
        starts().inPlayers->setValue(players);
        starts().inRange->setValue(range);
        // A fixed seed makes the choice repeatable.
        starts().inSeed->setText(QStringLiteral("5"));
        // The spy has to exist before the click, or a signal sent early would be missed. A failed
        // ASSERT here leaves this helper only; the test goes on.
        QSignalSpy done(&starts(), &TplayerStarts::chosen);
        starts().bbChoose->click();
        ASSERT_TRUE(done.wait(20000));
    }
};

TEST_F(PlayerStartsTest, ChoosingShowsTheHomesOnTheChartAndInTheTable) {
    EXPECT_TRUE(starts().isVisible());
    EXPECT_FALSE(starts().bbCopy->isEnabled());
    // Neighbours on the ring are about 765 apart and the centre is 1000 from each of them. A range
    // of 800 therefore reaches two neighbours from a ring star and nothing from the centre.
    choose(4, 800);
    ASSERT_TRUE(starts().result());
    EXPECT_EQ(starts().tbHomes->rowCount(), 5); // four players and the spread
    EXPECT_EQ(starts().tbHomes->item(4, 0)->text(), "spread");
    EXPECT_EQ(main().Map->startHomes(), starts().result()->homeStars());
    // Four of the ring, a quarter turn apart.
    EXPECT_NEAR(starts().result()->leastDistance, 1414, 2);
    EXPECT_NE(starts().lResult->text().indexOf("Seed 5."), -1) << starts().lResult->text().toStdString();

    // A row shows its home: the current star, centred.
    starts().tbHomesClick(2);
    const std::int32_t home = starts().result()->homes[2].star;
    EXPECT_EQ(map().currentStar, home);
    EXPECT_EQ(map().viewX, map().stars[static_cast<std::size_t>(home)].x);

    // The clipboard gets the table; closing takes the overlay away.
    starts().bbCopyClick();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("player\tid\tname\tx\ty\twithinR"));
    starts().close();
    EXPECT_TRUE(main().Map->startHomes().empty());
    // Opened again without a new choice: the result outlived the closing, and the overlay comes
    // back from it.
    main().actPlayerStarts->trigger();
    EXPECT_EQ(main().Map->startHomes(), starts().result()->homeStars());
    // Esc, the other way to close it, too.
    QTest::keyClick(&starts(), Qt::Key_Escape);
    EXPECT_FALSE(starts().isVisible());
    EXPECT_TRUE(main().Map->startHomes().empty());
}

TEST_F(PlayerStartsTest, AHomeReplacedByHandIsMeasuredAgainAndTheListSaved) {
    choose(2, 2000);
    map().currentStar = 8; // the centre
    // The replacement takes the selected row as the player and the map's current star as the new
    // home.
    starts().tbHomes->selectRow(1);
    starts().bbReplaceClick();
    ASSERT_TRUE(starts().result());
    EXPECT_EQ(starts().result()->homes[1].star, 8);
    EXPECT_EQ(starts().result()->method, "given");
    // The centre is one radius away from any ring star, whichever one the other player holds.
    EXPECT_NEAR(starts().result()->leastDistance, 1000, 1);

    // A space and a letter outside ASCII test the way the path takes from the dialog to the file.
    const std::string saved = dir.file("Karte Straße starts.csv");
    dialogs.files.push_back(QString::fromStdString(saved));
    starts().bbSaveClick();
    EXPECT_EQ(readStartsCsv(readWholeFile(saved), map().starCount()), starts().result()->homeStars());

    // A new map drops the homes, which would name other stars.
    map().replaceContent({star(1, 1, 1, "x")}, "other");
    program->history.reset(false);
    EXPECT_FALSE(starts().result());
    EXPECT_EQ(starts().tbHomes->rowCount(), 0);
    EXPECT_TRUE(main().Map->startHomes().empty());
}

TEST_F(PlayerStartsTest, WhatCannotBeChosenIsSaid) {
    // The nearest neighbour is about 765 away, so a range of 10 finds none for any star.
    choose(4, 10); // every star alone
    EXPECT_FALSE(starts().result());
    EXPECT_NE(starts().lResult->text().indexOf("fewer than 4 players"), -1)
        << starts().lResult->text().toStdString();
    // Not a number, so a message is shown and no thread is started.
    starts().inApart->setText(QStringLiteral("far"));
    starts().bbChooseClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().text.indexOf("least distance"), -1);
    EXPECT_FALSE(starts().choosing());
}

} // namespace

TEST_F(PlayerStartsTest, AWindowGoneWhileChoosingTakesItsThreadAlong) {
    starts().inPlayers->setValue(4);
    starts().inRange->setValue(800);
    starts().bbChoose->click();
    ASSERT_TRUE(starts().choosing());
    // The worker is a child of the window, and the QPointer turns null once it is destroyed. Qt
    // aborts when a running QThread is destroyed, so the window has to end the thread first.
    QPointer<QThread> worker = starts().findChild<QThread*>();
    ASSERT_TRUE(worker);
    program->playerStarts.reset();
    EXPECT_FALSE(worker);
}
