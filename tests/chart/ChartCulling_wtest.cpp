// The culled chart against the plain one that lays out every star: the same
// pixels, the same visible stars where they are drawn.
#include "chart/ChartLayout.h"
#include "chart/MapPainter.h"
#include "chart/MiniMapLayout.h"

#include "ChartTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

using namespace starloom;
using namespace starloom::test;

namespace {

// Stars all over the 16-bit plane and crowded around the points a view is
// put on, a tenth of them on the spot of an earlier star.
StarMap crowdedMap(unsigned seed, const std::vector<std::pair<int, int>>& spots) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(0, 65535);
    std::uniform_int_distribution<int> near(-60, 60);
    std::uniform_int_distribution<int> type(0, 22);
    std::vector<TStars> stars;
    const auto at = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); };
    for (int i = 0; i < 2500; ++i) {
        std::uint16_t x, y;
        if (i % 10 == 9) {
            const TStars& earlier = stars[random() % stars.size()];
            x = earlier.x;
            y = earlier.y;
        } else if (i % 3 == 0) {
            x = at(anywhere(random));
            y = at(anywhere(random));
        } else {
            const auto& spot = spots[random() % spots.size()];
            x = at(spot.first + near(random));
            y = at(spot.second + near(random));
        }
        stars.push_back(star(x, y, static_cast<std::uint16_t>(type(random)),
                             i % 7 == 0 ? "" : "Star " + std::to_string(i)));
    }
    stars.push_back(star(0, 0));
    stars.push_back(star(65535, 65535));
    StarMap map = mapOf(std::move(stars));
    map.resetMapState();
    map.currentStar = 17;
    std::vector<std::int32_t> selection;
    for (std::int32_t i = 3; i < map.starCount(); i += 13)
        selection.push_back(i);
    map.setSelection(selection);
    return map;
}

} // namespace

TEST(ChartCulling, GivesThePixelsAndVisibleStarsOfLayingOutEveryStar) {
    const std::vector<std::pair<int, int>> spots = {
        {0, 0}, {65535, 65535}, {0, 65535}, {32768, 32768}, {1000, 40000}};
    FakeModes tools;
    tools.waiting = {5, 40, 41};
    for (const unsigned seed : {1u, 2u}) {
        StarMap map = crowdedMap(seed, spots);
        ChartCulling culling;
        for (const std::int32_t zoom : {1, 3, 50, 1000})
            for (const auto& [x, y] : spots)
                for (const int labels : {0, 1, 2}) {
                    const std::string what = "seed " + std::to_string(seed) + " zoom " +
                                             std::to_string(zoom) + " at " + std::to_string(x) +
                                             "," + std::to_string(y) + " labels " +
                                             std::to_string(labels);
                    map.zoom = zoom;
                    map.viewX = x;
                    map.viewY = y;
                    ChartOptions options;
                    options.names = labels >= 1;
                    options.ids = labels == 2;
                    options.namesThatFit = labels == 1;
                    options.temperatures = true;
                    const Viewport view = Viewport::of(map, zoom == 3 ? 301 : 815, 650);

                    ChartLayout plain;
                    buildChartLayout(plain, map, options, view, tools, true, {}, chartLabelMetrics());
                    const std::vector<std::int32_t> visible = map.visibleStars;
                    std::vector<std::pair<std::int32_t, std::int32_t>> places;
                    for (const std::int32_t i : visible)
                        places.emplace_back(map.stars[static_cast<std::size_t>(i)].screenX,
                                            map.stars[static_cast<std::size_t>(i)].screenY);
                    QImage expected;
                    MapPainter().paint(expected, plain);

                    ChartLayout culled;
                    buildChartLayout(culled, map, options, view, tools, true, {}, chartLabelMetrics(),
                                     &culling);
                    QImage image;
                    MapPainter().paint(image, culled);
                    ASSERT_EQ(image, expected) << what;
                    EXPECT_LE(culled.stars.size(), plain.stars.size()) << what;

                    for (TStars& s : map.stars)
                        s.screenX = s.screenY = -7;
                    ASSERT_EQ(map.visible(), visible) << what;
                    for (std::size_t n = 0; n < visible.size(); ++n) {
                        const TStars& s = map.stars[static_cast<std::size_t>(visible[n])];
                        ASSERT_EQ(std::make_pair(s.screenX, s.screenY), places[n]) << what;
                    }
                }
    }
}

TEST(ChartCulling, ListsOnlyTheTopStarOfAPixelAndFollowsMovedStars) {
    // Three plain stars on one spot, then a selected one and a plain one on
    // another: the first spot lists its last star, the second both.
    StarMap map = mapOf({star(2500, 2500), star(2500, 2500), star(2500, 2500), star(3000, 2500),
                         star(3000, 2500)});
    map.setSelection({3});
    ChartOptions options;
    ChartCulling culling;
    ChartLayout layout;
    const ChartTools tools;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), tools, true, {},
                     chartLabelMetrics(), &culling);
    std::vector<std::int32_t> listed;
    for (const StarMark& mark : layout.stars)
        listed.push_back(mark.index);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{2, 3, 4}));

    // A star moved in place is seen once the cells are told.
    map.stars[4].x = 2000;
    culling.cells.invalidate();
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), tools, true, {},
                     chartLabelMetrics(), &culling);
    ASSERT_EQ(layout.stars.size(), 3u);
    EXPECT_EQ(layout.stars[2].x, Viewport::of(map, 815, 650).LyToPx(2000, false));
}

TEST(ChartCulling, TheMiniMapsDotsGiveThePixelsOfAPositionPerStar) {
    for (const unsigned seed : {3u, 4u}) {
        StarMap map = crowdedMap(seed, {{1000, 1000}, {30000, 2000}, {20000, 60000}});
        for (const auto& [width, height] : {std::pair{384, 290}, {120, 500}, {1, 1}}) {
            StarCells cells;
            cells.update(map.stars);
            const Viewport mini = miniViewport(map, width, height);
            const Viewport chart = Viewport::of(map, 815, 650);
            MiniMapLayout plain, dots;
            layoutMiniMap(plain, map, mini, chart);
            layoutMiniMap(dots, map, mini, chart, cells);
            QImage expected, image;
            MapPainter().paintMiniMap(expected, plain);
            MapPainter().paintMiniMap(image, dots);
            ASSERT_EQ(image, expected) << "seed " << seed << " at " << width << " x " << height;
            EXPECT_LE(dots.dots.size(), plain.miniVisible.size());

            // Moved stars show once the cells are sorted anew.
            const TStars kept = map.stars[0];
            map.stars[0].x = static_cast<std::uint16_t>(map.stars[0].x / 2 + 7);
            cells.invalidate();
            cells.update(map.stars);
            layoutMiniMap(plain, map, mini, chart);
            layoutMiniMap(dots, map, mini, chart, cells);
            MapPainter().paintMiniMap(expected, plain);
            MapPainter().paintMiniMap(image, dots);
            EXPECT_EQ(image, expected) << "seed " << seed << " after a move";
            map.stars[0] = kept;
        }
    }
}

// The chart as its widget paints a pan: one painter and one culling kept
// from step to step, the stars that later ones cover left out. Each step
// against a fresh painter drawing every star in view the plain way.
TEST(ChartCulling, APanStepByStepGivesThePixelsOfPaintingEveryStar) {
    const std::vector<std::pair<int, int>> spots = {{0, 0}, {65535, 65535}, {32768, 32768}};
    FakeModes tools;
    tools.waiting = {5, 40, 41};
    // Steps of a few ly and of many, so that at every zoom some move the
    // picture by part of a pixel and some by many pixels.
    const std::vector<std::pair<int, int>> steps = {{7, 0}, {0, -3}, {-40, 25}, {311, 97},
                                                    {-1, -1}, {2000, -1500}};
    StarMap map = crowdedMap(5, spots);
    // And a square of stars close enough that at zoom 1 their labels
    // cover one another wholly.
    std::mt19937 random(6);
    std::uniform_int_distribution<int> dense(30000, 36000);
    // Some names with a Windows-1252 letter, whose labels the painter may
    // draw its own way.
    for (int i = 0; i < 4000; ++i)
        map.stars.push_back(star(static_cast<std::uint16_t>(dense(random)),
                                 static_cast<std::uint16_t>(dense(random)),
                                 static_cast<std::uint16_t>(1 + i % 21),
                                 (i % 50 == 0 ? "Gro\xdf " : "Dense ") + std::to_string(i)));
    map.currentStar = 2600;
    map.setSelection({3, 2000, 2601, 2602, 4000});
    std::int32_t byCells = 0;
    for (const double ratio : {1.0, 2.0})
        for (const std::int32_t zoom : {1, 3, 50, 1000})
            for (const int labels : {0, 1, 2, 3}) {
                MapPainter painter;
                painter.setDevicePixelRatio(ratio);
                ChartCulling culling;
                culling.cover = &painter.cover();
                // Short stretches: the stars below them are tested by cells.
                culling.stretch = ratio == 1.0 ? 4096 : 16;
                ChartLayout culled;
                QImage image;
                std::size_t left = 0, listed = 0;
                for (const auto& [x, y] : spots) {
                    map.zoom = zoom;
                    map.viewX = x;
                    map.viewY = y;
                    for (const auto& [dx, dy] : steps) {
                        const std::string what = "ratio " + std::to_string(ratio) + " zoom " +
                                                 std::to_string(zoom) + " at " +
                                                 std::to_string(map.viewX) + "," +
                                                 std::to_string(map.viewY) + " labels " +
                                                 std::to_string(labels);
                        ChartOptions options;
                        options.names = labels >= 1;
                        options.ids = labels == 3;
                        options.namesThatFit = labels == 1;
                        options.temperatures = true;
                        const Viewport view = Viewport::of(map, 640, 480);

                        ChartLayout plain;
                        buildChartLayout(plain, map, options, view, tools, true, {},
                                         chartLabelMetrics());
                        MapPainter fresh;
                        fresh.setDevicePixelRatio(ratio);
                        QImage expected;
                        fresh.paint(expected, plain);

                        buildChartLayout(culled, map, options, view, tools, true, {},
                                         chartLabelMetrics(), &culling);
                        painter.paint(image, culled);
                        ASSERT_EQ(image, expected) << what;
                        EXPECT_EQ(culled.labelsShown, plain.labelsShown) << what;
                        EXPECT_EQ(culled.labelsInView, plain.labelsInView) << what;
                        // A band drag's repaint keeps the layout.
                        buildChartLayout(culled, map, options, view, tools, false, {},
                                         chartLabelMetrics(), &culling);
                        painter.paint(image, culled);
                        ASSERT_EQ(image, expected) << what << " without layout";
                        EXPECT_EQ(culled.labelsShown, plain.labelsShown) << what;
                        EXPECT_EQ(culled.labelsInView, plain.labelsInView) << what;
                        left += plain.stars.size() - culled.stars.size();
                        if (labels >= 2)
                            byCells = std::max(byCells, culling.byCells);
                        listed += plain.stars.size();

                        map.viewX = std::clamp(map.viewX + dx, 0, 65535);
                        map.viewY = std::clamp(map.viewY + dy, 0, 65535);
                    }
                }
                // Where labels crowd, most stars under them are left out.
                if (labels >= 2 && zoom == 1) {
                    EXPECT_GT(left, listed / 4) << "ratio " << ratio;
                }
            }
    EXPECT_GT(byCells, 1000);
}

// What the painter's cover finds covered adds no pixel when it is drawn, for
// one star and for every star of an area, at any ratio: labels of printable
// ASCII with tall, low and wide characters, crowded so that some are covered
// and some not.
TEST(ChartCulling, WhatTheCoverHidesAddsNoPixel) {
    std::mt19937 random(8);
    const std::string alphabet = "|_gjpqy@WM#0123456789 abcdefghijklmnopqrstuvwxyz{}()[]^`'";
    const auto text = [&](std::size_t most) {
        std::string s(1 + random() % most, ' ');
        for (char& c : s)
            c = alphabet[random() % alphabet.size()];
        return s;
    };
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const std::int32_t radius : {0, 2}) {
            MapPainter painter;
            painter.setDevicePixelRatio(ratio);
            StarCover& cover = painter.cover();
            cover.begin(120, 90, radius);
            int hidden = 0, shown = 0;
            for (int n = 0; n < 6000; ++n) {
                const auto x = static_cast<std::int32_t>(random() % 110);
                const auto y = static_cast<std::int32_t>(random() % 80);
                const std::string label = text(9);
                const bool selected = random() % 5 == 0;
                if (n % 500 == 499)
                    cover.settle();
                if (n % 7 == 0) {
                    // A whole area, and a star anywhere in it.
                    const std::int32_t right = x + static_cast<std::int32_t>(random() % 6);
                    const std::int32_t bottom = y + static_cast<std::int32_t>(random() % 6);
                    if (cover.hides(x, y, right, bottom, 9)) {
                        const auto sx = x + static_cast<std::int32_t>(random() % 6) % (right - x + 1);
                        const auto sy = y + static_cast<std::int32_t>(random() % 6) % (bottom - y + 1);
                        ASSERT_FALSE(cover.take(sx, sy, selected, label))
                            << "ratio " << ratio << " radius " << radius << " area " << x << ","
                            << y << " to " << right << "," << bottom << ": " << label << " at "
                            << sx << "," << sy;
                    }
                    continue;
                }
                const auto bytes = static_cast<std::int32_t>(label.find_last_not_of(' ') + 1);
                if (cover.hides(x, y, x, y, bytes)) {
                    ++hidden;
                    ASSERT_FALSE(cover.take(x, y, selected, label))
                        << "ratio " << ratio << " radius " << radius << ": " << label << " at "
                        << x << "," << y;
                } else {
                    shown += cover.take(x, y, selected, label);
                }
            }
            EXPECT_GT(hidden, 100) << "ratio " << ratio << " radius " << radius;
            EXPECT_GT(shown, 100) << "ratio " << ratio << " radius " << radius;
        }
}

// The same next to a hole of one row or column in what is taken, swept
// across every edge of a label and its dot: a box a pixel too small shows.
TEST(ChartCulling, TheCoverSeesAHoleAtEveryEdgeOfALabel) {
    constexpr std::int32_t kWidth = 120, kHeight = 40, kX = 12, kY = 10;
    for (const double ratio : {1.0, 2.0})
        for (const std::int32_t radius : {0, 2})
            for (const std::string label : {"|Wg_|", "0123456789{j}"}) {
                MapPainter painter;
                painter.setDevicePixelRatio(ratio);
                StarCover& cover = painter.cover();
                const auto bytes = static_cast<std::int32_t>(label.size());
                const auto end = kX + radius + 1 + 8 * bytes;
                for (std::int32_t line = -6; line < 30 + (end - kX); ++line) {
                    // A row for the first 30, then columns.
                    const bool row = line < 30;
                    const std::int32_t hole = row ? kY + line : kX + line - 30;
                    cover.begin(kWidth, kHeight, radius);
                    for (std::int32_t y = 0; y <= kHeight; ++y)
                        for (std::int32_t x = 0; x <= kWidth; ++x) {
                            const std::int32_t at = row ? y : x;
                            if (at < hole - radius - 1 || at > hole + radius + 2)
                                cover.take(x, y, false, {});
                        }
                    cover.settle();
                    if (cover.hides(kX, kY, kX, kY, bytes)) {
                        ASSERT_FALSE(cover.take(kX, kY, false, label))
                            << "ratio " << ratio << " radius " << radius << " " << label
                            << (row ? " row " : " column ") << hole;
                    }
                }
            }
}
