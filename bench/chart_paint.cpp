// Painting the map chart: sprite-blitted stars against the star-by-star
// reference, on 10,000 and 100,000 stars, and whole repaints as the editor
// runs them.
#include "chart/ChartLayout.h"
#include "chart/MapPainter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>

using namespace starloom;

namespace {

StarMap randomMap(int count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> position(0, 30000);
    std::uniform_int_distribution<int> type(1, 21);
    StarMap map;
    map.stars.resize(static_cast<std::size_t>(count));
    for (TStars& s : map.stars) {
        s.x = static_cast<std::uint16_t>(position(random));
        s.y = static_cast<std::uint16_t>(position(random));
        s.starType = static_cast<std::uint16_t>(type(random));
    }
    map.resetMapState();
    return map;
}

const ChartModes off;

// Arguments: stars, zoom, temperatures, sprites (1) or star by star (0).
void BM_PaintStars(benchmark::State& state) {
    StarMap map = randomMap(static_cast<int>(state.range(0)));
    map.zoom = static_cast<std::int32_t>(state.range(1));
    ChartOptions options;
    options.temperatures = state.range(2) != 0;
    ChartLayout layout;
    buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
    MapPainter painter(state.range(3) ? MapPainter::StarDrawing::Sprites
                                      : MapPainter::StarDrawing::OneByOne);
    QImage image;
    for (auto _ : state) {
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["visible"] = static_cast<double>(layout.stars.size());
}
BENCHMARK(BM_PaintStars)
    ->ArgNames({"stars", "zoom", "temps", "sprites"})
    ->ArgsProduct({{10000, 100000}, {1, 20}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// A whole repaint: layout, the list, the paint. Argument: with layout (1) or
// a band drag's repaint without (0).
void BM_Repaint(benchmark::State& state) {
    StarMap map = randomMap(100000);
    ChartOptions options;
    options.temperatures = true;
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
BENCHMARK(BM_Repaint)->ArgName("layout")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
