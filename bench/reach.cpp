// How far a ship gets, on ellipse galaxies of 100,000 to 10,000,000 stars on
// 30,000 ly. The counts beside their floor, the cell-ordered walk over every
// link of the same range (what a count that looks at each link costs at
// least); the counts at any range beside those at 50 ly; their growth per
// ten times the stars at the same links per star (the range shrinks by
// sqrt 10); the statistics' growth; and a frame of the reach view beside the
// chart's own paint. The last lines give each as a multiple of its
// reference, measured in the same run.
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

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>

using namespace starloom;

namespace {

// Stars spread evenly over an ellipse of 30,000 by 24,000 ly.
const StarMap& galaxy(std::int64_t stars) {
    static std::map<std::int64_t, StarMap> made;
    auto [at, fresh] = made.try_emplace(stars);
    if (!fresh)
        return at->second;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    StarMap& m = at->second;
    m.stars.resize(static_cast<std::size_t>(stars));
    for (TStars& s : m.stars) {
        double u = 0, v = 0;
        do {
            u = unit(random);
            v = unit(random);
        } while (u * u + v * v > 1);
        s.x = static_cast<std::uint16_t>(std::lround(16000 + 15000 * u));
        s.y = static_cast<std::uint16_t>(std::lround(16000 + 12000 * v));
        s.starType = static_cast<std::uint16_t>(1 + random() % 21);
    }
    m.resetMapState();
    return m;
}

// Arguments: stars, range.
void BM_ReachCounts(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(0));
    const auto range = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeReach(map.stars, range).groups);
}
BENCHMARK(BM_ReachCounts)
    ->Args({100000, 50})
    ->Args({100000, 1000})
    ->Args({100000, 5000})
    ->Args({100000, 20000})
    ->Args({100000, 60000})
    ->Args({1000000, 50})
    ->Args({1000000, 1000})
    ->Args({1000000, 60000})
    ->Unit(benchmark::kMillisecond);
// The growth at 50 ly / sqrt 10 and sqrt 100; the fastest of three runs, as
// a run of ten million stars meets the other work on the machine.
BENCHMARK(BM_ReachCounts)
    ->Args({1000000, 16})
    ->Args({10000000, 5})
    ->Args({10000000, 50})
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// The floor: every link of the range walked in cell order and counted.
void BM_LinkFloor(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(0));
    const auto range = static_cast<std::int32_t>(state.range(1));
    std::int64_t links = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(links = ReachLinkIndex(map.stars, range).countLinks());
    state.counters["links_per_star"] = static_cast<double>(links) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_LinkFloor)
    ->Args({100000, 50})
    ->Args({1000000, 50})
    ->Args({10000000, 50})
    ->Unit(benchmark::kMillisecond);

// What --stats --range computes once the map is read.
void BM_StatsAndReach(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(0));
    const auto range = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeStats(map).meanNearest);
        benchmark::DoNotOptimize(computeReach(map.stars, range).groups);
    }
}
BENCHMARK(BM_StatsAndReach)->Args({10000000, 50})->Unit(benchmark::kMillisecond);

void BM_Stats(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStats(map).meanNearest);
}
BENCHMARK(BM_Stats)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stats)->Arg(1000000)->Arg(10000000)->Repetitions(3)->Unit(benchmark::kMillisecond);

const ChartTools off;

void BM_ChartPaint(benchmark::State& state) {
    StarMap map = galaxy(100000);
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
// Argument: the range; beyond what the chart can show, the spanning links.
void BM_ReachOverlay(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(1));
    ReachOverlay overlay;
    overlay.setRange(static_cast<std::int32_t>(state.range(0)));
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
    state.counters["spanning_only"] = layout.spanningOnly;
    state.counters["bytes_per_star"] =
        static_cast<double>(overlay.bytes()) / static_cast<double>(map.stars.size());
}
BENCHMARK(BM_ReachOverlay)
    ->Args({50, 100000})
    ->Args({3000, 100000})
    ->Args({60000, 100000})
    ->Args({50, 1000000})
    ->Args({3000, 1000000})
    ->Unit(benchmark::kMillisecond);

// The first frame at a new range: the counts, the spanning links, the index.
void BM_ReachOverlayFirst(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(1));
    ReachLayout layout;
    const Viewport view = Viewport::of(map, 815, 650);
    for (auto _ : state) {
        ReachOverlay overlay;
        overlay.setRange(static_cast<std::int32_t>(state.range(0)));
        overlay.layOut(layout, map.stars, view);
        benchmark::DoNotOptimize(layout.links.data());
    }
}
BENCHMARK(BM_ReachOverlayFirst)
    ->Args({50, 100000})
    ->Args({3000, 100000})
    ->Args({60000, 100000})
    ->Args({50, 1000000})
    ->Args({3000, 1000000})
    ->Unit(benchmark::kMillisecond);

// The editor's reach view on a big map, as its window sees it: the chart of
// the same map with names off (the reference, culled as the editor culls);
// the first frame after a range is chosen, which copies the positions for
// the count's thread and paints the chart without the links; that count;
// and a later frame with the links. Arguments: stars, range.
struct ViewFrame {
    StarMap map;
    ChartOptions options;
    ChartLayout layout;
    ChartCulling culling;
    MapPainter painter;
    QImage image;
    Viewport view;
    explicit ViewFrame(std::int64_t stars) : map(galaxy(stars)) {
        view = Viewport::of(map, 815, 650);
        paintChart();
    }
    void paintChart() {
        buildChartLayout(layout, map, options, view, off, true, {}, chartLabelMetrics(), &culling);
        painter.paint(image, layout);
    }
};

void BM_ChartFrame(benchmark::State& state) {
    ViewFrame frame(state.range(0));
    for (auto _ : state) {
        frame.paintChart();
        benchmark::DoNotOptimize(frame.image.constBits());
    }
}
BENCHMARK(BM_ChartFrame)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_ReachViewFirstFrame(benchmark::State& state) {
    ViewFrame frame(state.range(0));
    ReachLayout layout;
    for (auto _ : state) {
        ReachOverlay overlay;
        overlay.setRange(static_cast<std::int32_t>(state.range(1)));
        std::vector<ReachPoint> points = reachPoints(frame.map.stars);
        benchmark::DoNotOptimize(points.data());
        frame.paintChart();
        overlay.layOut(layout, frame.view);
        paintReach(frame.image, layout);
        benchmark::DoNotOptimize(frame.image.constBits());
    }
}

void BM_ReachViewCount(benchmark::State& state) {
    const StarMap& map = galaxy(state.range(0));
    const auto range = static_cast<std::int32_t>(state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const ReachCount count = countReachView(reachPoints(map.stars), range);
        bytes = count.bytes();
        benchmark::DoNotOptimize(count.reach.groups);
    }
    state.counters["bytes_per_star"] =
        static_cast<double>(bytes) / static_cast<double>(map.stars.size());
}

void BM_ReachViewFrame(benchmark::State& state) {
    ViewFrame frame(state.range(0));
    ReachOverlay overlay;
    overlay.setRange(static_cast<std::int32_t>(state.range(1)));
    overlay.countNow(frame.map.stars);
    ReachLayout layout;
    for (auto _ : state) {
        frame.paintChart();
        overlay.layOut(layout, frame.view);
        paintReach(frame.image, layout);
        benchmark::DoNotOptimize(frame.image.constBits());
    }
    state.counters["links"] = static_cast<double>(layout.links.size());
    state.counters["marks"] = static_cast<double>(layout.marks.size());
}

#define REACH_VIEW_ARGS                                                                            \
    ->Args({1000000, 50})->Args({1000000, 3000})->Args({10000000, 50})->Args({10000000, 3000})    \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReachViewFirstFrame) REACH_VIEW_ARGS;
BENCHMARK(BM_ReachViewCount) REACH_VIEW_ARGS;
BENCHMARK(BM_ReachViewFrame) REACH_VIEW_ARGS;

std::string counts(std::int64_t stars, std::int64_t range) {
    const bool repeated = (stars == 1000000 && range == 16) || stars == 10000000;
    return "BM_ReachCounts/" + std::to_string(stars) + "/" + std::to_string(range) +
           (repeated ? "/repeats:3" : "");
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& done) {
            for (const char* run : {"1000000/50", "1000000/3000", "10000000/50", "10000000/3000"})
                if (done.time(std::string("BM_ReachViewCount/") + run) > 0)
                    std::printf("reach view counts, %s stars/ly: %.0f ms beside the window "
                                "(goal 500 ms)\n",
                                run, done.time(std::string("BM_ReachViewCount/") + run));
            for (const char* stars : {"100000", "1000000"})
                for (const char* range : {"50", "3000", "60000"}) {
                    const std::string run = std::string(range) + "/" + stars;
                    if (done.time("BM_ReachOverlay/" + run) > 0)
                        std::printf("reach view at %s ly, %s stars: first frame %.1f ms (goal "
                                    "500 ms), then %.2f ms a frame (a frame of 60 Hz: 16 ms)\n",
                                    range, stars, done.time("BM_ReachOverlayFirst/" + run),
                                    done.time("BM_ReachOverlay/" + run));
                }
        };
        // Goal <= 2x.
        for (const std::int64_t stars : {100000, 1000000, 10000000})
            r.addRatio("reach_counts_" + std::to_string(stars) + "_range_50", counts(stars, 50),
                       "BM_LinkFloor/" + std::to_string(stars) + "/50");
        r.addRatio("stats_range_50_10000000", "BM_StatsAndReach/10000000/50",
                   "BM_LinkFloor/10000000/50");
        // Goal <= 2x of the same map at 50 ly.
        for (const std::int64_t range : {1000, 5000, 20000, 60000})
            r.addRatio("reach_counts_100000_range_" + std::to_string(range) + "_vs_50",
                       counts(100000, range), counts(100000, 50));
        for (const std::int64_t range : {1000, 60000})
            r.addRatio("reach_counts_1000000_range_" + std::to_string(range) + "_vs_50",
                       counts(1000000, range), counts(1000000, 50));
        // Goal <= 12x per ten times the stars, links per star alike.
        r.addRatio("reach_growth_1000000", counts(1000000, 16), counts(100000, 50));
        r.addRatio("reach_growth_10000000", counts(10000000, 5), counts(1000000, 16));
        // Goal <= 11x per ten times the stars.
        r.addRatio("stats_growth_1000000", "BM_Stats/1000000/repeats:3", "BM_Stats/100000");
        r.addRatio("stats_growth_10000000", "BM_Stats/10000000/repeats:3",
                   "BM_Stats/1000000/repeats:3");
        r.addRatio("reach_overlay_zoom_1", "BM_ReachOverlay/50/100000", "BM_ChartPaint");
        // The window's frames with the reach view against the chart's own.
        for (const char* stars : {"1000000", "10000000"})
            for (const char* range : {"50", "3000"}) {
                const std::string run = std::string(stars) + "/" + range;
                const std::string chart = std::string("BM_ChartFrame/") + stars;
                r.addRatio(std::string("reach_view_first_frame_") + stars + "_range_" + range,
                           "BM_ReachViewFirstFrame/" + run, chart);
                r.addRatio(std::string("reach_view_frame_") + stars + "_range_" + range,
                           "BM_ReachViewFrame/" + run, chart);
            }
    });
}
