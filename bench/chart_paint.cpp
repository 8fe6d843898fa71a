// Painting the map chart: sprite-blitted stars against the star-by-star
// reference, labels from the glyph cache against drawText, on 10,000 and
// 100,000 stars, and whole repaints as the editor runs them; panning and
// zooming the chart of 1,000,000 and 10,000,000 stars, names off and on,
// culled against the plain way that lays out every star.
#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"

#include "RatioReporter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace starloom;

namespace {

// Names as a binary map holds them: padded with blanks to 40 characters.
StarMap randomMap(int count, bool named = false) {
    // The fixed seed gives each benchmark of a given size the same stars, so their times compare
    // like with like. Names draw nothing from the generator, so a named map has the same positions
    // and types as an unnamed one.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> position(0, 30000);
    std::uniform_int_distribution<int> type(1, 21);
    StarMap map;
    map.stars.resize(static_cast<std::size_t>(count));
    for (TStars& s : map.stars) {
        s.x = static_cast<std::uint16_t>(position(random));
        s.y = static_cast<std::uint16_t>(position(random));
        s.starType = static_cast<std::uint16_t>(type(random));
        if (named) {
            static const char* const names[] = {"Sirius",  "Canopus", "Arcturus", "Vega",
                                                "Capella", "Rigel",   "Procyon",  "Achernar"};
            // The star's index is its distance from the start of the vector, and its low three
            // bits pick one of the eight names: star 9 gives 9 & 7 = 1, "Canopus 9", which is then
            // padded with 31 blanks.
            std::string name = names[(&s - map.stars.data()) & 7];
            name += " " + std::to_string(&s - map.stars.data());
            name.resize(40, ' ');
            s.name = name;
        }
    }
    map.resetMapState();
    return map;
}

const ChartTools off;

// Paints one laid-out chart over and over.
void paintLoop(benchmark::State& state, MapPainter& painter, const ChartLayout& layout) {
    QImage image;
    for (auto _ : state) {
        painter.paint(image, layout);
        // constBits() reads the pixels without detaching the image, so no copy slips into the
        // measured time.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["visible"] = static_cast<double>(layout.stars.size());
}

// Arguments: stars, zoom, temperatures, sprites (1) or star by star (0).
void BM_PaintStars(benchmark::State& state) {
    StarMap map = randomMap(static_cast<int>(state.range(0)));
    map.zoom = static_cast<std::int32_t>(state.range(1));
    ChartOptions options;
    options.temperatures = state.range(2) != 0;
    ChartLayout layout;
    // Laid out once, ahead of the timed loop, so only the paint is measured.
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
    MapPainter painter(state.range(3) ? MapPainter::StarDrawing::Sprites
                                      : MapPainter::StarDrawing::OneByOne);
    paintLoop(state, painter, layout);
}
// The argument names become part of each run's name, such as
// "stars:100000/zoom:1/temps:1/sprites:1". The ratio lines in main look runs up by that exact
// text; after a rename here they would find nothing and print no line.
BENCHMARK(BM_PaintStars)
    ->ArgNames({"stars", "zoom", "temps", "sprites"})
    ->ArgsProduct({{10000, 100000}, {1, 20}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The floor of a paint without labels: the image cleared and one 2 x 2 block
// per star written straight into it.
void BM_PaintFloor(benchmark::State& state) {
    StarMap map = randomMap(static_cast<int>(state.range(0)));
    ChartOptions options;
    options.temperatures = true;
    ChartLayout layout;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::black);
        auto* bits = reinterpret_cast<QRgb*>(image.bits());
        // bytesPerLine() counts bytes, while the pointer steps in 4-byte pixels, so the division
        // gives the step from one row to the next.
        const qsizetype stride = image.bytesPerLine() / 4;
        const int w = image.width() - 1;
        const int h = image.height() - 1;
        for (const StarMark& star : layout.stars) {
            // The block reaches one pixel left of and above the star, so x and y must be at least
            // 1 to stay inside the image. At the far side the last column and row are left out
            // too: in an image 815 wide, x runs from 1 to 813.
            if (star.x < 1 || star.y < 1 || star.x >= w || star.y >= h)
                continue;
            // Top left pixel of the block: a star at (10, 5) starts at column 9 of row 4 and fills
            // columns 9 and 10 of rows 4 and 5.
            QRgb* at = bits + (star.y - 1) * stride + star.x - 1;
            const QRgb value = qRgb(star.color.r, star.color.g, star.color.b);
            at[0] = at[1] = at[stride] = at[stride + 1] = value;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintFloor)->ArgNames({"stars"})->Arg(100000)->Unit(benchmark::kMillisecond);

// Names and IDs on every star. Arguments: stars, glyph cache (1) or drawText (0).
void BM_PaintLabels(benchmark::State& state) {
    StarMap map = randomMap(static_cast<int>(state.range(0)), true);
    ChartOptions options;
    options.temperatures = true;
    options.names = true;
    options.ids = true;
    ChartLayout layout;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
    MapPainter painter(MapPainter::StarDrawing::Sprites, state.range(1)
                                                             ? MapPainter::LabelDrawing::GlyphCache
                                                             : MapPainter::LabelDrawing::DrawText);
    // SkipWithError does not leave the function, but the loop in paintLoop then runs no
    // iterations. The reporter passes over runs with an error, so the glyph cache ratio is not
    // printed either.
    if (state.range(1) && !painter.glyphCacheUsable())
        state.SkipWithError("the chart font cannot be composed");
    paintLoop(state, painter, layout);
}
BENCHMARK(BM_PaintLabels)
    ->ArgNames({"stars", "glyphs"})
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// A whole repaint: layout, the list, the paint. Arguments: with layout (1) or
// a band drag's repaint without (0); names and IDs on (1) or off (0).
void BM_Repaint(benchmark::State& state) {
    const bool labels = state.range(1) != 0;
    StarMap map = randomMap(100000, labels);
    ChartOptions options;
    options.temperatures = true;
    options.names = labels;
    options.ids = labels;
    options.namesThatFit = false;
    ChartLayout layout;
    MapPainter painter;
    QImage image;
    const bool layoutToo = state.range(0) != 0;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
    for (auto _ : state) {
        buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, layoutToo);
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Repaint)
    ->ArgNames({"layout", "labels"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Random positions on 30,000 ly, names as the generator gives them.
StarMap& bigMap(int count) {
    static int made = 0;
    static std::unique_ptr<StarMap> map; // one at a time: ten million stars take 600 MB
    if (made != count) {
        made = count;
        map.reset();
        map = std::make_unique<StarMap>();
        std::mt19937 random(7);
        map->stars.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < map->stars.size(); ++i) {
            TStars& s = map->stars[i];
            s.x = static_cast<std::uint16_t>(1000 + random() % 30000);
            s.y = static_cast<std::uint16_t>(1000 + random() % 30000);
            s.starType = static_cast<std::uint16_t>(random() % 21 + 1);
            s.name = "Planet " + std::to_string(i + 1);
        }
        map->resetMapState();
    }
    return *map;
}

const ChartTools& tools = off;

// Arguments: stars, names (0 off, 1 every name, 2 names that fit), culled as
// the chart widget paints (1: the stars in cells, those that later ones cover
// left out) or every star laid out and drawn (0), a pan (0) or a zoom step
// (1). Each repaint moves the view by 20 px or one zoom step: what the user
// waits for, the layout and the paint of that step.
void BM_Step(benchmark::State& state) {
    StarMap& map = bigMap(static_cast<int>(state.range(0)));
    ChartOptions options;
    options.temperatures = true;
    options.names = state.range(1) != 0;
    options.namesThatFit = state.range(1) == 2;
    const bool culled = state.range(2) != 0;
    const bool zoom = state.range(3) != 0;
    ChartLayout layout;
    MapPainter painter;
    ChartCulling culling;
    culling.cover = &painter.cover(); // as the chart widget leaves out covered stars
    QImage image;
    const std::int32_t viewX = map.viewX;
    const std::int32_t step = static_cast<std::int32_t>(20 * Viewport::of(map, 815, 650).lyPerPx());
    bool there = false;
    const auto repaint = [&] {
        there = !there;
        if (zoom)
            map.zoom = there ? 2 : 1;
        else
            map.viewX = there ? viewX + step : viewX;
        buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), tools, true, {},
                         chartLabelMetrics(), culled ? &culling : nullptr);
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    };
    repaint(); // the cells are made once, at the first paint
    for (auto _ : state)
        repaint();
    map.zoom = 1;
    map.viewX = viewX;
    state.counters["drawn"] = static_cast<double>(layout.stars.size());
}
BENCHMARK(BM_Step)
    ->ArgNames({"stars", "names", "culled", "zoom"})
    ->Args({1000000, 0, 1, 0})
    ->Args({1000000, 0, 0, 0})
    ->Args({1000000, 1, 1, 0})
    ->Args({1000000, 1, 0, 0})
    ->Args({10000000, 0, 1, 0})
    ->Args({10000000, 0, 1, 1})
    ->Args({10000000, 0, 0, 0})
    ->Args({10000000, 0, 0, 1})
    ->Args({10000000, 1, 1, 0})
    ->Args({10000000, 1, 0, 0})
    ->Args({1000000, 2, 1, 0})
    ->Args({1000000, 2, 0, 0})
    ->Args({10000000, 2, 1, 0})
    ->Unit(benchmark::kMillisecond);

// A labelled repaint with layout, names and IDs on, at a zoom: each name
// where it fits (1) or every name (0); culled as the editor lays out (1) or
// every star laid out (0), as the editor did before.
void BM_RepaintLabels(benchmark::State& state) {
    StarMap map = randomMap(100000, true);
    map.zoom = static_cast<std::int32_t>(state.range(0));
    ChartOptions options;
    options.temperatures = true;
    options.names = true;
    options.ids = true;
    options.namesThatFit = state.range(1) != 0;
    ChartLayout layout;
    MapPainter painter;
    QImage image;
    ChartCulling culling;
    ChartCulling* cells = state.range(2) ? &culling : nullptr;
    const Viewport view = Viewport::of(map, 815, 650);
    for (auto _ : state) {
        buildChartLayout(layout, map, options, view, off, true, {}, chartLabelMetrics(), cells);
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["visible"] = static_cast<double>(layout.stars.size());
    state.counters["shown"] = static_cast<double>(layout.labelsShown);
}
BENCHMARK(BM_RepaintLabels)
    ->ArgNames({"zoom", "fit", "culled"})
    ->ArgsProduct({{1, 3, 10, 30, 100}, {1, 0}, {1}})
    ->ArgsProduct({{1, 3, 10, 30, 100}, {0}, {0}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.addRatio("paint_100000_zoom_1_no_labels",
                   "BM_PaintStars/stars:100000/zoom:1/temps:1/sprites:1", "BM_PaintFloor/stars:100000");
        r.addRatio("paint_100000_star_by_star", "BM_PaintStars/stars:100000/zoom:1/temps:1/sprites:0",
                   "BM_PaintFloor/stars:100000");
        r.addRatio("paint_100000_labels_glyph_cache", "BM_PaintLabels/stars:100000/glyphs:1",
                   "BM_PaintFloor/stars:100000");
        r.addRatio("repaint_100000_no_labels", "BM_Repaint/layout:1/labels:0",
                   "BM_PaintFloor/stars:100000");
        const auto line = [&r](const char* name, const std::string& args, const std::string& plain) {
            r.addRatio(name, "BM_Step/" + args, "BM_Step/" + plain);
        };
        line("pan_1000000_names_off", "stars:1000000/names:0/culled:1/zoom:0",
             "stars:1000000/names:0/culled:0/zoom:0");
        line("pan_1000000_names_on", "stars:1000000/names:1/culled:1/zoom:0",
             "stars:1000000/names:1/culled:0/zoom:0");
        line("pan_10000000_names_off", "stars:10000000/names:0/culled:1/zoom:0",
             "stars:10000000/names:0/culled:0/zoom:0");
        line("zoom_10000000_names_off", "stars:10000000/names:0/culled:1/zoom:1",
             "stars:10000000/names:0/culled:0/zoom:1");
        line("pan_10000000_names_on", "stars:10000000/names:1/culled:1/zoom:0",
             "stars:10000000/names:1/culled:0/zoom:0");
        line("pan_1000000_names_that_fit", "stars:1000000/names:2/culled:1/zoom:0",
             "stars:1000000/names:2/culled:0/zoom:0");
        // The goals are frame times: the same steps in ms beside their goal.
        r.onFinish = [](const RatioReporter& done) {
            const std::pair<const char*, int> goals[] = {
                {"stars:1000000/names:0/culled:1/zoom:0", 16},
                {"stars:1000000/names:1/culled:1/zoom:0", 16},
                {"stars:1000000/names:2/culled:1/zoom:0", 16},
                {"stars:10000000/names:0/culled:1/zoom:0", 33},
                {"stars:10000000/names:0/culled:1/zoom:1", 33},
                {"stars:10000000/names:1/culled:1/zoom:0", 50},
            };
            for (const auto& [args, goal] : goals)
                if (const double ms = done.time("BM_Step/" + std::string(args)); ms > 0)
                    std::printf("BM_Step/%s: %.1f ms, goal <= %d ms\n", args, ms, goal);
        };
        // Names that fit against the same repaint drawing every name, and
        // against that repaint as it was before the culled layout.
        for (const std::string zoom : {"1", "3", "10", "30", "100"}) {
            const std::string name = zoom == "1" ? "" : "_zoom_" + zoom;
            const std::string run = "BM_RepaintLabels/zoom:" + zoom;
            r.addRatio("names_that_fit_100000" + name, run + "/fit:1/culled:1",
                       run + "/fit:0/culled:1");
            r.addRatio("names_that_fit_100000" + name + "_against_every_star_laid_out",
                       run + "/fit:1/culled:1", run + "/fit:0/culled:0");
        }
    });
}
