/*
 * Drives a real chart widget offscreen and checks what it lays out and paints. Rendering or
 * grabbing the widget makes it paint, so each test forces a paint before it reads the layout or
 * compares pixels.
 */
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
    // The event is built by hand so that it reports the left button as held, with no button newly
    // pressed.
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
    // The wheel event changes the map's zoom at once, but the layout is read only after another
    // paint. The star's offset from the centre column 407 doubles from 93 to 186 px, which gives
    // 593.
    chart.grab();
    EXPECT_TRUE(chart.input().bandDragging());
    EXPECT_EQ(chart.layout().stars.at(0).x, 593) << "the star follows the zoom";
    map.visible();
    EXPECT_EQ(map.stars[0].screenX, 593) << "and a selection band reads where it is drawn";
}

TEST(MapChart, DrawsAtTheRatioOfWhatItPaintsOn) {
    // A screen of ratio 2 or a picture of that ratio: the chart's own pixels,
    // not its 1:1 picture enlarged; and back at ratio 1 as before.
    StarMap map = mapOf({star(2500, 2500, 3, "Sol"), star(2600, 2450, 12, "Vega")});
    map.currentStar = 1;
    ChartOptions options;
    options.names = true;
    MapChart chart(map);
    chart.resize(300, 200);
    chart.setOptions(options);
    // One chart serves every ratio and ends at 1, so anything kept from a larger ratio would show
    // in the last comparison.
    for (const double ratio : {2.0, 1.5, 1.0}) {
        QImage shown(chart.size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        chart.render(&shown);
        MapPainter painter;
        painter.setDevicePixelRatio(ratio);
        QImage expected;
        painter.paint(expected, chart.layout());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected) << "ratio " << ratio;
    }
}
