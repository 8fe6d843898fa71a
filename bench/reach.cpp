// How far a ship gets on 100,000 stars at 50 ly: the counts beside the
// statistics dialog's figures (what --stats computes alone), and one frame
// of the reach view at zoom 1 beside the chart's own paint. The last lines
// give each as a multiple of its reference, measured in the same run.
#include "tools/Reach.h"
#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "chart/ReachOverlay.h"
#include "chart/ReachPainter.h"
#include "tools/Stats.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;
constexpr std::int32_t kRange = 50;

const StarMap& galaxy() {
    static const StarMap map = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> position(0, 30000);
        StarMap m;
        m.stars.resize(kStars);
        for (TStars& s : m.stars) {
            s.x = static_cast<std::uint16_t>(position(random));
            s.y = static_cast<std::uint16_t>(position(random));
            s.starType = 5;
        }
        m.resetMapState();
        return m;
    }();
    return map;
}

void BM_Stats(benchmark::State& state) {
    const StarMap& map = galaxy();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStats(map));
}
BENCHMARK(BM_Stats)->Unit(benchmark::kMillisecond);

void BM_ReachCounts(benchmark::State& state) {
    const StarMap& map = galaxy();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeReach(map.stars, kRange));
}
BENCHMARK(BM_ReachCounts)->Unit(benchmark::kMillisecond);

const ChartTools off;

void BM_ChartPaint(benchmark::State& state) {
    StarMap map = galaxy();
    ChartOptions options;
    ChartLayout layout;
    MapPainter painter;
    QImage image;
    for (auto _ : state) {
        buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChartPaint)->Unit(benchmark::kMillisecond);

// A frame of the view once the counts are made: lay the links out, draw them.
void BM_ReachOverlay(benchmark::State& state) {
    const StarMap& map = galaxy();
    ReachOverlay overlay;
    overlay.setRange(kRange);
    ReachLayout layout;
    const Viewport view = Viewport::of(map, 815, 650);
    overlay.layOut(layout, map.stars, view);
    QImage image(815, 650, QImage::Format_RGB32);
    for (auto _ : state) {
        overlay.layOut(layout, map.stars, view);
        paintReach(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["links"] = static_cast<double>(layout.links.size());
}
BENCHMARK(BM_ReachOverlay)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& done) {
            std::printf("reach view at zoom 1: %.2f ms a frame (a frame of 60 Hz: 16 ms)\n",
                        done.time("BM_ReachOverlay"));
        };
        r.addRatio("reach_overlay_zoom_1", "BM_ReachOverlay", "BM_ChartPaint");
        r.addRatio("reach_counts_100000_range_50", "BM_ReachCounts", "BM_Stats");
    });
}
