/*
 * Paints charts and minimaps into images and checks them pixel by pixel. Data runs from a star map
 * through buildChartLayout to a layout, which a MapPainter turns into an image. Several tests
 * paint one scene by a fast way, with sprites or cached glyphs, and by its slow reference, and
 * demand equal pixels. Others pin exact rows, columns and colours, mostly on an 815 x 650 chart
 * whose centre is (407, 325). The last group repeats such checks at device pixel ratios other than
 * 1.
 */
#include "chart/MapChart.h"
#include "chart/MapPainter.h"

#include "ChartTestSupport.h"
#include "support/Pixels.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

using namespace starloom;
using namespace starloom::test;

namespace {

// Stars all over the chart and beyond its edges, with every kind of marker.
StarMap busyMap(std::int32_t zoom) {
    // The zoom is the seed, so a failure at one zoom can be repeated with the same stars.
    std::mt19937 random(zoom);
    // The spread shrinks as the zoom grows, which keeps the stars around the visible part. At zoom
    // 1 they lie at 100..4900, up to about 446 px from the centre, while the chart's side edges
    // are about 407 px away; at zoom 1000 only 2498..2502 is left.
    std::uniform_int_distribution<int> position(2500 - 2400 / zoom, 2500 + 2400 / zoom);
    // 0 and 22 lie just outside the types 1..21 that have a temperature, so stars without one are
    // painted too.
    std::uniform_int_distribution<int> type(0, 22);
    std::vector<TStars> stars;
    for (int i = 0; i < 1500; ++i)
        stars.push_back(star(static_cast<std::uint16_t>(position(random)),
                             static_cast<std::uint16_t>(position(random)),
                             static_cast<std::uint16_t>(type(random)),
                             "Star " + std::to_string(i)));
    StarMap map = mapOf(std::move(stars));
    map.zoom = zoom;
    map.currentStar = 7;
    std::vector<std::int32_t> selection;
    // Star 7 is no multiple of 11, so the current star is not selected as well and the two markers
    // fall on different stars.
    for (std::int32_t i = 0; i < 1500; i += 11)
        selection.push_back(i);
    map.setSelection(selection);
    return map;
}

QImage paint(StarMap& map, ChartOptions options, MapPainter::StarDrawing drawing,
             const ChartTools& modes = ChartTools(),
             MapPainter::LabelDrawing labels = MapPainter::LabelDrawing::GlyphCache) {
    // Layout and painter are made anew for each image, so two calls with the same map differ only
    // in the arguments passed.
    ChartLayout layout;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), modes, true, {2500, 2500});
    QImage image;
    MapPainter(drawing, labels).paint(image, layout);
    return image;
}

// The pixels of one colour in a column, as the first and last row.
std::pair<int, int> rowsOf(const QImage& image, int x, QRgb color) {
    // Both stay -1 when the colour is missing. Gaps between the two rows are not noticed.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xffffff) == color) {
            if (first < 0)
                first = y;
            last = y;
        }
    return {first, last};
}

// Empty when equal, else how many pixels differ and the first of them.
std::string difference(const QImage& a, const QImage& b) {
    // The sizes must agree first, because the loops take their bounds from a alone and use them to
    // read b.
    if (a.size() != b.size())
        return "sizes differ";
    // The count rises only where the pixels differ, since the comparison stands before it in the
    // condition. It is still 0 at the first such pixel, so only that one is recorded.
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "" : std::to_string(count) + " pixels, first at " + first;
}

} // namespace

TEST(MapPainter, SpritesGiveThePixelsOfStarByStarPainting) {
    FakeModes stamp;
    stamp.stampDown = true;
    stamp.stamp = {{0, 0}, {40, 40}, {-300, 120}};
    // By the circle sizes tested below, zooms 1 and 5 give dots 2 px across, zoom 15 gives 6 and
    // zoom 26 gives 8.
    for (const std::int32_t zoom : {1, 5, 15, 26, 100, 1000}) {
        for (const bool labels : {false, true}) {
            StarMap map = busyMap(zoom);
            ChartOptions options;
            options.temperatures = true;
            options.names = labels;
            options.ids = labels;
            const QImage sprites = paint(map, options, MapPainter::StarDrawing::Sprites, stamp);
            const QImage reference = paint(map, options, MapPainter::StarDrawing::OneByOne, stamp);
            EXPECT_EQ(difference(sprites, reference), "")
                << "zoom " << zoom << (labels ? " with labels" : "");
        }
    }
}

TEST(MapPainter, CircleSizesAndColoursInTheGrabbedChart) {
    struct Case {
        std::int32_t zoom;
        int size; // px across
    };
    // A dot is 2r + 2 px across, so radius 2 gives 6 and radius 3 gives 8. Zooms 25 and 26 stand
    // on either side of that step.
    const Case cases[] = {{1, 2}, {4, 2}, {5, 2}, {15, 6}, {25, 6}, {26, 8}};
    for (const Case& c : cases) {
        StarMap map = mapOf({star(2500, 2500, 16)});
        map.zoom = c.zoom;
        MapChart chart(map);
        chart.resize(815, 650);
        ChartOptions options;
        // With the grid off the star is the only ink, so the inked box is the dot's own box.
        options.showGrid = false;
        options.temperatures = true;
        chart.setOptions(options);
        const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box = inked(image);
        const int r = starRadius(c.zoom);
        // The dot reaches r + 1 px left of and above its centre pixel but only r px right and
        // below. At zoom 15, with r = 2, it covers columns 404..409.
        EXPECT_EQ(box, QRect(407 - r - 1, 325 - r - 1, c.size, c.size)) << "zoom " << c.zoom;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xffffff;
                EXPECT_TRUE(p == 0 || p == 0xffff00)
                    << "no blend of yellow, type 16, at " << x << "," << y << " zoom " << c.zoom;
            }
        // Row 325 is one of the dot's two middle rows, where the circle must touch the left side
        // of its box.
        EXPECT_EQ(image.pixel(box.left(), 325) & 0xffffff, 0xffff00u);
    }
}

TEST(MapPainter, LabelsHangBelowRightOfTheStar) {
    StarMap map = mapOf({star(2500, 2500, 1, "Sol")});
    map.zoom = 26; // r = 3: the label's corner is (407 + 4, 325 + 4)
    ChartOptions options;
    options.showGrid = false;
    options.names = true;
    // The two images differ only in the names option, so the pixels that differ are the label's
    // and the star itself cancels out.
    const QImage withLabel = paint(map, options, MapPainter::StarDrawing::Sprites);
    options.names = false;
    const QImage without = paint(map, options, MapPainter::StarDrawing::Sprites);
    // An empty rectangle united with another gives the other, so the box grows from the first
    // differing pixel.
    QRect text;
    for (int y = 0; y < withLabel.height(); ++y)
        for (int x = 0; x < withLabel.width(); ++x)
            if (withLabel.pixel(x, y) != without.pixel(x, y))
                text |= QRect(x, y, 1, 1);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 411);
    // The corner is at 411; the 2 px more allow for the blank space that a glyph may have on its
    // left.
    EXPECT_LE(text.left(), 413);
    // The text's top-left corner, not its baseline, is at the point: the ink
    // starts below it by at most the font's internal leading.
    EXPECT_GE(text.top(), 329);
    EXPECT_LE(text.top(), 329 + 4);
    EXPECT_LE(text.height(), QFontMetrics(chartFont(11)).height());
}

TEST(MapPainter, GridLinesAreTealWithoutBlending) {
    StarMap map = mapOf({});
    ChartOptions options;
    const QImage image = paint(map, options, MapPainter::StarDrawing::Sprites);
    // The origin grid of the start view: a column at 1000 ly, px 128.
    for (const int y : {20, 300, 649})
        EXPECT_EQ(image.pixel(128, y) & 0xffffff, 0x008080u) << y;
    // Both neighbouring columns must be black, which proves that the line is one pixel wide and
    // has no soft edge.
    EXPECT_EQ(image.pixel(127, 300) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(129, 300) & 0xffffff, 0u);
}

TEST(MapPainter, AMeasuringLineToAPointFarOutsideKeepsItsDirection) {
    // Dragged from (100, 100) far beyond the bottom left: the line leaves the
    // chart through its left edge near row 233 (x = 100 - 600 t, y = 100 + 800 t).
    QImage image(815, 650, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and leftovers could pass for navy.
    image.fill(Qt::black);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        painter.setFont(chartFont(11));
        Band band;
        band.visible = true;
        band.startX = 100;
        band.startY = 100;
        band.x = -500;
        band.y = 900;
        MapPainter::paintBand(painter, band);
    }
    const auto navyIn = [&image](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if ((image.pixel(x, y) & 0xffffff) == 0x000080u)
                return true;
        return false;
    };
    EXPECT_TRUE(navyIn(0, 230, 236));
    // Halfway to the edge, at t = 1/12, the line is near row 167. If the end point were merely
    // clamped to the corner (0, 649), the line would pass column 50 near row 374 and the direction
    // would be lost.
    EXPECT_TRUE(navyIn(50, 164, 170));
    EXPECT_FALSE(navyIn(0, 237, 649));
}

TEST(MapPainter, GlyphCacheGivesThePixelsOfDrawText) {
    // The comparison says nothing about the cache unless the painter can use it, so the test stops
    // here if it cannot.
    ASSERT_TRUE(MapPainter().glyphCacheUsable()) << "the chart font cannot be composed";
    // Names of every kind of byte: letters of the code page, blanks, control
    // and undefined bytes (drawn the slow way), labels cut by every edge.
    std::string all;
    // Zero is left out, so the byte at index i has the value i + 1.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // The three cuts of the byte string hold the values 1..40, 101..140 and 201..255.
    const std::vector<std::string> names = {"Sol",
                                            "Alpha Centauri, the first",
                                            "\xc4gir \xe9toile \x80",
                                            all.substr(0, 40),
                                            all.substr(100, 40),
                                            all.substr(200),
                                            "Planet 12345                            "};
    for (const std::int32_t zoom : {1, 3, 40}) {
        std::mt19937 random(zoom);
        std::uniform_int_distribution<int> position(2500 - 2600 / zoom, 2500 + 2600 / zoom);
        std::vector<TStars> stars;
        // Names repeat every 7 stars and types every 21, so each name meets just three types:
        // "Sol" gets 1, 8 and 15.
        for (int i = 0; i < 400; ++i)
            stars.push_back(star(static_cast<std::uint16_t>(position(random)),
                                 static_cast<std::uint16_t>(position(random)),
                                 static_cast<std::uint16_t>(1 + i % 21), names[i % names.size()]));
        for (const auto& [withNames, ids] : {std::pair{true, true}, {true, false}, {false, true}}) {
            // The stars are passed without a move because the next option pairs need them again.
            StarMap map = mapOf(stars);
            map.zoom = zoom;
            map.currentStar = 3;
            map.setSelection({1, 2, 50});
            ChartOptions options;
            options.temperatures = true;
            options.names = withNames;
            options.ids = ids;
            const QImage cached = paint(map, options, MapPainter::StarDrawing::Sprites,
                                        ChartTools(), MapPainter::LabelDrawing::GlyphCache);
            // The stars are drawn by sprites in both images, so a difference can only come from
            // the labels.
            const QImage reference = paint(map, options, MapPainter::StarDrawing::Sprites,
                                           ChartTools(), MapPainter::LabelDrawing::DrawText);
            EXPECT_EQ(difference(cached, reference), "")
                << "zoom " << zoom << " names " << withNames << " ids " << ids;
        }
    }
}

TEST(MapPainter, CrowdedLabelsGiveThePixelsOfDrawText) {
    // Labels many times over each other on a small chart and over its edges,
    // with a marker and an undrawable name splitting the list: later stars
    // must stay on top however the hidden ones are skipped.
    for (const std::int32_t zoom : {1, 30}) {
        std::mt19937 random(zoom);
        std::uniform_int_distribution<int> position(2500 - 2700 / zoom, 2500 + 2700 / zoom);
        std::vector<TStars> stars;
        for (int i = 0; i < 6000; ++i)
            stars.push_back(
                star(static_cast<std::uint16_t>(position(random)),
                     static_cast<std::uint16_t>(position(random)),
                     static_cast<std::uint16_t>(1 + i % 21),
                     i == 2000 ? "Tab\there" : "Star " + std::to_string(i * 37) + " of Andromeda"));
        StarMap map = mapOf(std::move(stars));
        map.zoom = zoom;
        // Neither star 1200 nor the star with the tab, 2000, is a multiple of 7, so both stay out
        // of the selection.
        map.currentStar = 1200;
        std::vector<std::int32_t> selection;
        for (std::int32_t i = 0; i < 6000; i += 7)
            selection.push_back(i);
        map.setSelection(selection);
        ChartOptions options;
        options.temperatures = true;
        options.names = true;
        options.ids = true;
        options.namesThatFit = false; // every label, over each other
        // Both painters get this one layout, so they work through the same list in the same order.
        ChartLayout layout;
        buildChartLayout(layout, map, options, Viewport::of(map, 160, 120), ChartTools(), true);
        QImage cached, reference;
        MapPainter(MapPainter::StarDrawing::Sprites, MapPainter::LabelDrawing::GlyphCache)
            .paint(cached, layout);
        MapPainter(MapPainter::StarDrawing::Sprites, MapPainter::LabelDrawing::DrawText)
            .paint(reference, layout);
        EXPECT_EQ(difference(cached, reference), "") << "zoom " << zoom;
    }
}

TEST(MapPainter, LinesDrawnUpwardsLeaveOutTheirEndPixel) {
    // The current star's cross at (407, 325): arms from (377, 325) to (437, 325)
    // and from (407, 385) up to (407, 265).
    StarMap map = mapOf({star(2500, 2500)});
    map.currentStar = 0;
    ChartOptions options;
    options.showGrid = false;
    const QImage image = paint(map, options, MapPainter::StarDrawing::Sprites);
    // The upright line runs from row 385 up to 265. Its start is drawn and its end is not, so the
    // missing pixel is at the top and the first row is 266.
    EXPECT_EQ(rowsOf(image, 407, 0xffff00), std::pair(266, 385));
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, 325) & 0xffffff) == 0xffff00) {
            if (first < 0)
                first = x;
            last = x;
        }
    // The level line runs to the right, so here the missing end pixel is 437, on the right.
    EXPECT_EQ(std::pair(first, last), std::pair(377, 436));
}

namespace {

// A frame from (100, 100) to (200, 180), the view centre at (150, 140).
MiniMapLayout framedMiniMap() {
    // Right and bottom are one past the frame's last pixels: its right edge is column 199 and its
    // bottom edge row 179.
    MiniMapLayout layout;
    layout.width = 384;
    layout.height = 290;
    layout.left = 100;
    layout.right = 200;
    layout.top = 100;
    layout.bottom = 180;
    layout.vx = 150;
    layout.vy = 140;
    layout.viewX = 2500;
    layout.viewY = 2500;
    return layout;
}

} // namespace

TEST(MapPainter, MiniMapCentreLinesLeaveOutTheirEndPixel) {
    const MiniMapLayout layout = framedMiniMap();
    QImage image;
    MapPainter().paintMiniMap(image, layout);
    // From (150, 290) up to (150, 180): rows 181..289 below the frame, whose
    // bottom edge is row 179; from (150, 0) down to (150, 100): rows 0..99.
    const auto red = [&image](int y) { return (image.pixel(150, y) & 0xffffff) == 0xff0000; };
    // The lower line ends at row 180 and leaves that pixel out, so a gap of one row stays between
    // it and the frame's edge at 179.
    EXPECT_TRUE(red(181));
    EXPECT_FALSE(red(180));
    EXPECT_TRUE(red(0));
    // The upper line stops at row 99, since its end pixel would be row 100, where the frame
    // begins.
    EXPECT_TRUE(red(99));
}

TEST(MapPainter, RowLabelsLeaveTheirRowLineWhole) {
    for (const GridOrigin origin : {GridOrigin::Origin, GridOrigin::ScreenCenter}) {
        StarMap map = mapOf({});
        ChartOptions options;
        options.gridOrigin = origin;
        ChartLayout layout;
        buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), ChartTools(), true);
        QImage image;
        MapPainter().paint(image, layout);
        int rows = 0;
        for (const GridLine& line : layout.grid) {
            // Columns are skipped, and so are rows in the top 20 px or below the chart, where
            // pixel() would read outside the image.
            if (line.vertical || line.pos < 20 || line.pos >= 650)
                continue;
            ++rows;
            // Only the first 40 px at the left are checked; a label drawn over the line there
            // would break its teal.
            for (int x = 0; x < 40; ++x)
                EXPECT_EQ(image.pixel(x, static_cast<int>(line.pos)) & 0xffffff, 0x008080u)
                    << "row " << line.pos << " x " << x;
        }
        // Without any row the loop would check nothing and still pass.
        EXPECT_GT(rows, 0);
    }
}

TEST(MapPainter, TheMiniMapsViewCentreNumberIsWhole) {
    MiniMapLayout layout;
    layout.width = 384;
    layout.height = 290;
    layout.left = layout.right = layout.top = layout.bottom = -100; // no frame in view
    layout.vx = 100;
    layout.vy = -100;
    layout.viewX = 2508;
    QImage image;
    MapPainter().paintMiniMap(image, layout);
    // The count starts at column 102 to leave out the red view line at 100. Only the amount of ink
    // is compared, so the number may stand anywhere in this area.
    int drawn = 0;
    for (int y = 200; y < 290; ++y)
        for (int x = 102; x < 200; ++x)
            drawn += (image.pixel(x, y) & 0xffffff) == 0xff0000;
    // The same number drawn where nothing can cut it.
    QImage whole(200, 100, QImage::Format_RGB32);
    whole.fill(Qt::black);
    {
        QPainter painter(&whole);
        painter.setFont(chartFont(9));
        painter.setPen(Qt::red);
        painter.drawText(QPoint(20, 40), QStringLiteral("2508"));
    }
    int full = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            full += (whole.pixel(x, y) & 0xffffff) == 0xff0000;
    // If no text were drawn at all, both counts would be 0 and equal.
    EXPECT_GT(full, 0);
    EXPECT_EQ(drawn, full);
}

namespace {

// The ratio is set before painting and each call has its own painter, so the image depends on
// nothing painted earlier.
QImage paintAt(double ratio, const ChartLayout& layout,
               MapPainter::StarDrawing drawing = MapPainter::StarDrawing::Sprites,
               MapPainter::LabelDrawing labels = MapPainter::LabelDrawing::GlyphCache) {
    MapPainter painter(drawing, labels);
    painter.setDevicePixelRatio(ratio);
    QImage image;
    painter.paint(image, layout);
    return image;
}

// Width and height are logical pixels and no ratio enters here, so one layout can be painted at
// several ratios.
ChartLayout layoutOf(StarMap& map, ChartOptions options, int width = 815,
                     int height = 650) {
    ChartLayout layout;
    buildChartLayout(layout, map, options, Viewport::of(map, width, height), ChartTools(), true);
    return layout;
}

} // namespace

TEST(MapPainter, AtOtherRatiosSpritesAndGlyphsGiveThePixelsOfTheirReferences) {
    for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
        StarMap map = busyMap(5);
        ChartOptions options;
        options.temperatures = true;
        options.names = true;
        options.ids = true;
        const ChartLayout layout = layoutOf(map, options, 300, 200);
        // Each comparison changes one thing: first the way stars are drawn, with labels by
        // drawText in both, then the way labels are drawn, with sprites in both. The sprite image
        // is the link between them.
        const QImage sprites = paintAt(ratio, layout, MapPainter::StarDrawing::Sprites,
                                       MapPainter::LabelDrawing::DrawText);
        const QImage oneByOne = paintAt(ratio, layout, MapPainter::StarDrawing::OneByOne,
                                        MapPainter::LabelDrawing::DrawText);
        EXPECT_EQ(difference(sprites, oneByOne), "") << "ratio " << ratio;
        // This painter draws nothing; it only tells whether the glyph cache works at this ratio.
        MapPainter cache;
        cache.setDevicePixelRatio(ratio);
        EXPECT_TRUE(cache.glyphCacheUsable()) << "ratio " << ratio;
        const QImage glyphs = paintAt(ratio, layout);
        EXPECT_EQ(difference(glyphs, sprites), "") << "ratio " << ratio;
        // These ratios give whole sizes, such as 375 x 250 at 1.25, so rounding up changes nothing
        // here.
        EXPECT_EQ(sprites.size(), QSize(static_cast<int>(std::ceil(300 * ratio)),
                                        static_cast<int>(std::ceil(200 * ratio))));
        EXPECT_EQ(sprites.devicePixelRatio(), ratio);
    }
}

TEST(MapPainter, APainterMovedToAnotherRatioDrawsAsANewOne) {
    // As the chart does when its window goes to a screen of another ratio.
    StarMap map = busyMap(3);
    ChartOptions options;
    options.names = true;
    const ChartLayout layout = layoutOf(map, options, 300, 200);
    MapPainter moved;
    // Ratio 2 comes back after two others, so sprites or glyphs kept from the wrong ratio would
    // show as differing pixels.
    for (const double ratio : {2.0, 1.0, 1.5, 2.0}) {
        moved.setDevicePixelRatio(ratio);
        QImage image;
        moved.paint(image, layout);
        EXPECT_EQ(difference(image, paintAt(ratio, layout)), "") << "ratio " << ratio;
    }
}

TEST(MapPainter, AtRatioTwoEveryMarkKeepsItsLogicalPlaceAndSize) {
    // What ratio 1 draws in one colour lands on twice its logical box.
    struct Case {
        const char* what;
        bool current, selected;
        QRgb color;
    };
    const Case cases[] = {
        {"star", false, false, 0xffffff},
        {"selection ring", false, true, 0xff0000},
        {"current star's cross", true, false, 0xffff00},
    };
    for (const Case& c : cases) {
        for (const std::int32_t zoom : {1, 40}) {
            // Only star 0 ever carries a marker. In the plain case the white box spans both stars,
            // so their distance is checked along with their size.
            StarMap map = mapOf({star(2500, 2500, 7), star(2530, 2510, 7)});
            map.zoom = zoom;
            // -1 means that no star is current.
            map.currentStar = c.current ? 0 : -1;
            map.setSelection(c.selected ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
            ChartOptions options;
            options.showGrid = false;
            const ChartLayout layout = layoutOf(map, options);
            const QRect one = inked(paintAt(1, layout), c.color);
            // Two empty boxes could agree without anything having been drawn.
            ASSERT_FALSE(one.isEmpty()) << c.what;
            EXPECT_EQ(inked(paintAt(2, layout), c.color), twice(one))
                << c.what << " at zoom " << zoom;
        }
    }
    // The minimap's frame and view lines too.
    const MiniMapLayout mini = framedMiniMap();
    QImage one, two;
    MapPainter().paintMiniMap(one, mini);
    MapPainter painter;
    painter.setDevicePixelRatio(2);
    painter.paintMiniMap(two, mini);
    EXPECT_EQ(two.size(), 2 * one.size());
    // Three points lie on the view lines and two on opposite corners of the frame. Each pixel must
    // become a 2 x 2 block of its colour: (199, 179) fills columns 398..399 and rows 358..359.
    for (const auto& [x, y] : {std::pair{150, 181}, {150, 0}, {150, 99}, {100, 100}, {199, 179}}) {
        const QRgb red = one.pixel(x, y);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(two.pixel(2 * x + dx, 2 * y + dy), red) << x << "," << y;
    }
}

TEST(MapPainter, AtRatioTwoTextIsDrawnAtTwiceItsSizeNotEnlarged) {
    StarMap map = mapOf({});
    ChartOptions options;
    options.gridSize = 1000;
    const ChartLayout layout = layoutOf(map, options, 300, 200);
    const QImage one = paintAt(1, layout);
    const QImage two = paintAt(2, layout);
    // The labels' silver: a 2 x 2 enlargement fills every aligned block of
    // four alike; the digits' own edges at twice the size do not.
    int mixed = 0, silver = 0;
    // Steps of 2 from an even start visit exactly the blocks that an enlargement would fill from
    // one pixel.
    for (int y = 0; y + 1 < two.height(); y += 2)
        for (int x = 0; x + 1 < two.width(); x += 2) {
            int lit = 0;
            for (const QRgb p : {two.pixel(x, y), two.pixel(x + 1, y), two.pixel(x, y + 1),
                                 two.pixel(x + 1, y + 1)})
                lit += (p & 0xffffff) == 0xc0c0c0;
            silver += lit;
            // A block with one to three silver pixels has an edge running through it, which plain
            // doubling cannot produce.
            mixed += lit != 0 && lit != 4;
        }
    EXPECT_GT(silver, 0);
    EXPECT_GT(mixed, 0);
    // The same labels, about four times the ink.
    const QRect labels = inked(one, 0xc0c0c0);
    ASSERT_FALSE(labels.isEmpty());
    const QRect big = inked(two, 0xc0c0c0);
    // The glyphs are drawn afresh at the larger size, so their edges need not fall on exactly
    // doubled pixels; 4 px of difference are allowed.
    EXPECT_NEAR(big.width(), 2 * labels.width(), 4);
    EXPECT_NEAR(big.height(), 2 * labels.height(), 4);
}
