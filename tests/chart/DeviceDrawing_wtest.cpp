/*
 * Checks that the drawSharp functions and the statistics' BarChart keep their shape at other pixel
 * ratios. The same logical drawing is painted into images at several ratios and compared in device
 * pixels: ratio 2 against ratio 1 doubled, and at fractional ratios one circle against itself at
 * other places. Before a ratio 1 box is doubled for comparison it is checked not to be empty,
 * since two blank pictures would agree.
 */
#include "chart/DeviceDrawing.h"
#include "tools/uStats.h"

#include "support/Pixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace starloom;
using namespace starloom::test;

namespace {

// What `draw` paints in white on black at `ratio`, in device pixels.
QImage drawnAt(double ratio, const std::function<void(QPainter&)>& draw) {
    // 60 logical pixels a side give whole numbers at the ratios used here, such as 75 at 1.25 and
    // 105 at 1.75.
    const int side = static_cast<int>(60 * ratio);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        draw(painter);
    }
    // The inner block has ended the painter before the ratio is changed. Back at ratio 1, the
    // callers deal in plain device pixels.
    image.setDevicePixelRatio(1);
    return image;
}

QImage enlarged(const QImage& image) {
    // The fast transformation repeats pixels without blending, so each becomes a 2 x 2 block of
    // one colour.
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

TEST(DeviceDrawing, AtRatioTwoOutlinesCoverTheirLogicalPixelsTwiceOver) {
    struct Case {
        const char* what;
        bool exact; // a 2 x 2 enlargement of ratio 1, else only its box
        std::function<void(QPainter&)> draw;
    };
    const Case cases[] = {
        {"line right", true, [](QPainter& p) { drawSharpLine(p, QLine(5, 7, 40, 7)); }},
        {"line down", true, [](QPainter& p) { drawSharpLine(p, QLine(9, 3, 9, 50)); }},
        {"line up", true, [](QPainter& p) { drawSharpLine(p, QLine(9, 50, 9, 3)); }},
        {"line left", true, [](QPainter& p) { drawSharpLine(p, QLine(40, 7, 5, 7)); }},
        {"flat line right", true,
         [](QPainter& p) {
             // A flat cap leaves the line's end point uncovered, where the painter's default
             // square cap covers it. The doubling has to hold for both.
             p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
             drawSharpLine(p, QLine(5, 7, 40, 7));
         }},
        {"flat line down", true,
         [](QPainter& p) {
             p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
             drawSharpLine(p, QLine(9, 3, 9, 50));
         }},
        {"rect", true, [](QPainter& p) { drawSharpRect(p, QRect(4, 6, 30, 20)); }},
        {"filled rect", false,
         [](QPainter& p) {
             // The hatching inside need not be a doubled copy, so only the outer box is compared.
             p.setBrush(QBrush(Qt::red, Qt::DiagCrossPattern));
             drawSharpRect(p, QRect(4, 6, 30, 20));
         }},
        {"dot", false,
         [](QPainter& p) { drawSharpEllipse(p, QPoint(20, 20), QRect(-1, -1, 2, 2)); }},
        {"stamp star", false,
         [](QPainter& p) {
             p.setBrush(Qt::black);
             drawSharpEllipse(p, QPoint(20, 20), QRect(-3, -3, 5, 5));
         }},
        {"ring", false,
         [](QPainter& p) { drawSharpEllipse(p, QPoint(30, 30), QRect(-9, -9, 19, 19)); }},
    };
    for (const Case& c : cases) {
        const QImage one = drawnAt(1, c.draw);
        const QImage two = drawnAt(2, c.draw);
        const QRect box = inked(one);
        ASSERT_FALSE(box.isEmpty()) << c.what;
        EXPECT_EQ(inked(two), twice(box)) << c.what;
        if (c.exact) {
            EXPECT_EQ(two, enlarged(one)) << c.what;
        }
    }
}

TEST(DeviceDrawing, AtFractionalRatiosACircleHasOneShapeWhereverItStands) {
    for (const double ratio : {1.25, 1.5, 1.75}) {
        const QRect box(-3, -3, 5, 5);
        const QImage at10 = drawnAt(ratio, [&](QPainter& p) {
            drawSharpEllipse(p, QPoint(10, 10), box);
        });
        // At 1.25 the centre x of 10 falls on device position 12.5, and 11, 12 and 13 on 13.75, 15
        // and 16.25, so each quarter of a pixel comes up once. With its edges rounded one by one,
        // the circle could change its width between them.
        for (const int x : {11, 12, 13, 30}) {
            const QImage moved = drawnAt(ratio, [&](QPainter& p) {
                drawSharpEllipse(p, QPoint(x, 10), box);
            });
            const QRect a = inked(at10);
            const QRect b = inked(moved);
            EXPECT_EQ(a.size(), b.size()) << ratio << " at " << x;
            // Cropped to the ink, so that the shape counts and not the place.
            EXPECT_EQ(at10.copy(a), moved.copy(b)) << ratio << " at " << x;
        }
    }
}

TEST(DeviceDrawing, ASmallestStarIsADotAtEveryRatio) {
    // The chart's stars of radius 0 and the palette's stars: solid at 1,
    // solid at every ratio, however thin the pen would be.
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const QImage dot = drawnAt(ratio, [&](QPainter& p) {
            drawSharpEllipse(p, QPoint(20, 20), QRect(-1, -1, 1, 1));
        });
        const QRect ink = inked(dot);
        ASSERT_FALSE(ink.isEmpty()) << ratio;
        // A gap in the centre column would mean a hollow dot. The mask drops the alpha byte, which
        // is 0xff in RGB32 even for black.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            EXPECT_NE(dot.pixel(ink.center().x(), y) & 0xffffff, 0u) << "ratio " << ratio;
    }
}

TEST(DeviceDrawing, TheStatisticsBarsAtRatioTwo) {
    BarChart chart(QStringLiteral("chart"));
    chart.resize(200, 100);
    chart.setBars({{5, Qt::red, {}}, {0, Qt::green, {}}, {10, Qt::blue, {}}}, "1", "3");
    const auto rendered = [&chart](double ratio) {
        QImage image(chart.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        chart.render(&image);
        image.setDevicePixelRatio(1);
        return image;
    };
    const QImage one = rendered(1);
    const QImage two = rendered(2);
    // Red and blue are bars; teal is none of the bar colours given, so it comes from the chart's
    // own drawing. The green bar has the value 0 and is not looked for.
    for (const QRgb color : {0xff0000u, 0x0000ffu, 0x008080u}) {
        const QRect box = inked(one, color);
        ASSERT_FALSE(box.isEmpty()) << std::hex << color;
        EXPECT_EQ(inked(two, color), twice(box)) << std::hex << color;
    }
}
