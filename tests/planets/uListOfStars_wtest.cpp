/*
 * Drives the star list window inside a running program: a map of five stars is written to disk,
 * loaded through the main window, and the list is opened by its menu action. The tests then act on
 * the filter box, the table header and the main window's edit actions, and read the result back
 * from the table's model and the status bar. Each test calls startWithStars first, since the list
 * has no known content before that.
 */
#include "planets/uListOfStars.h"
#include "support/ProgramFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

class StarListTest : public ProgramTest {
protected:
    TlistOfStars& list() { return *program->listOfStars; }

    // Returns void because ASSERT_TRUE leaves the function on failure. The x values differ in
    // order from both the IDs and the names, so a sort by one column cannot pass for a sort by
    // another.
    void startWithStars() {
        start();
        const std::vector<std::pair<const char*, int>> stars{
            {"Vega", 4000}, {"Altair", 2000}, {"Deneb", 3000}, {"Vega Minor", 1000}, {"Sol", 5000}};
        std::vector<TStars> records;
        for (const auto& [name, x] : stars) {
            TStars s;
            s.name = name;
            s.x = static_cast<std::uint16_t>(x);
            s.y = 1500;
            s.starType = 3;
            records.push_back(s);
        }
        writeMapFile(dir.file("five.map"), "Five", records);
        ASSERT_TRUE(main().loadMap(qpath(dir.file("five.map"))));
        main().actListOfStars->trigger();
        ASSERT_TRUE(list().isVisible());
    }
    // Reads the cells in the order the model shows them, so the result reflects the current filter
    // and sort.
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < list().model->rowCount(); ++r)
            texts << list().model->index(r, c).data().toString();
        return texts;
    }
};

} // namespace

TEST_F(StarListTest, EveryStarIsARowOfItsIdNamePositionAndType) {
    startWithStars();
    QStringList headers;
    for (int c = 0; c < list().model->columnCount(); ++c)
        headers << list().model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"ID", "name", "x", "y", "type"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    // Names without the binary map's padding.
    EXPECT_EQ(column(1), (QStringList{"Vega", "Altair", "Deneb", "Vega Minor", "Sol"}));
    EXPECT_EQ(column(2), (QStringList{"4000", "2000", "3000", "1000", "5000"}));
    EXPECT_EQ(list().model->index(0, 4).data().toString(), "3");
    // The table fills the window: no name is cut inside an empty window.
    list().resize(600, 400);
    // Lets pending events run, so the layout has followed the resize before the width is measured.
    QTest::qWait(0);
    EXPECT_GE(list().lbStars->width(), 600 - 16);
    EXPECT_EQ(list().StatusBar1->currentMessage(), "5 stars");
}

TEST_F(StarListTest, TheFilterBoxKeepsMatchingNamesAndIdsAndAHeaderClickSorts) {
    startWithStars();
    QTest::keyClicks(list().inFilter, "vega");
    EXPECT_EQ(column(0), (QStringList{"1", "4"}));
    EXPECT_EQ(list().StatusBar1->currentMessage(), "2 of 5 stars");
    // Each star has type 3, yet one row is left: the filter looks at the ID and the name, not at
    // the type column.
    list().inFilter->setText("3");
    EXPECT_EQ(column(1), (QStringList{"Deneb"}));
    list().inFilter->clear();

    // Section 2 is x: 1000, 2000, 3000, 4000, 5000 belong to IDs 4, 2, 3, 1, 5.
    list().lbStars->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    EXPECT_EQ(column(0), (QStringList{"4", "2", "3", "1", "5"}));
    list().lbStars->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    EXPECT_EQ(column(1), (QStringList{"Vega Minor", "Vega", "Sol", "Deneb", "Altair"}));

    // A sorted, filtered row still picks its own star.
    list().inFilter->setText("a");
    list().lbStars->setCurrentIndex(list().model->index(1, 0)); // Vega, ID 1
    QTest::keyClick(list().lbStars, Qt::Key_Return);
    // currentStar is a zero-based index, so ID 1 is 0, and the view has moved to that star's x.
    EXPECT_EQ(map().currentStar, 0);
    EXPECT_EQ(map().viewX, 4000);
}

TEST_F(StarListTest, AnEditRefillsTheRowsWithTheFilterKept) {
    startWithStars();
    list().inFilter->setText("vega");
    map().currentStar = 0;
    // Deleting all stars empties the table while the filter text stays; the undo then brings back
    // the two matching rows, not all five.
    main().actSelectAll->trigger();
    main().actDeleteSelection->trigger();
    EXPECT_EQ(list().model->rowCount(), 0);
    EXPECT_EQ(list().inFilter->text(), "vega");
    main().actUndo->trigger();
    EXPECT_EQ(column(0), (QStringList{"1", "4"}));
}
