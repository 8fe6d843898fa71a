#include "chart/MapChart.h"

#include "ChartTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

TEST(MapChart, ABandDragRedoesTheLayoutWhenTheViewMovesUnderIt) {
    // 500 ly right of the view centre: px 500 at zoom 1, 593 at zoom 2.
    StarMap map = mapOf({star(3000, 2500)});
    MapChart chart(map);
    chart.resize(815, 650);
    chart.grab();
    ASSERT_EQ(chart.layout().stars.at(0).x, 500);

    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), chart.mapToGlobal(QPointF(200, 200)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    ASSERT_TRUE(chart.input().bandDragging());
    chart.grab();
    EXPECT_EQ(chart.layout().stars.at(0).x, 500) << "an unchanged view keeps the layout";

    QWheelEvent wheel(QPointF(200, 200), chart.mapToGlobal(QPointF(200, 200)), QPoint(),
                      QPoint(0, 120), Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    ASSERT_EQ(map.zoom, 2);
    chart.grab();
    EXPECT_TRUE(chart.input().bandDragging());
    EXPECT_EQ(chart.layout().stars.at(0).x, 593) << "the star follows the zoom";
    EXPECT_EQ(map.stars[0].screenX, 593) << "and a selection band reads where it is drawn";
}
