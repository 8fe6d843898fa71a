// Statistics, resize and random replacement on big maps, each beside the plain
// algorithm that compares every star with every other. The run ends with the
// speed-ups, measured in the same run, and the time of stats on 100,000 stars.
#include "stamps/Replacement.h"
#include "tools/Resize.h"
#include "tools/Stats.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace starloom;

namespace {

// The same seed gives the same map on every run, so timings can be compared between runs.
// Coordinates run from 1000 to 1000 + side - 1: with the largest side used here, 30000, that ends
// at 30999, which still fits the 16-bit fields. Two stars may land on one position.
StarMap randomMap(std::int32_t count, std::int32_t side, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<std::int32_t> pos(1000, 1000 + side - 1);
    std::vector<TStars> stars(static_cast<std::size_t>(count));
    for (TStars& s : stars) {
        s.x = static_cast<std::uint16_t>(pos(engine));
        s.y = static_cast<std::uint16_t>(pos(engine));
        s.starType = static_cast<std::uint16_t>(engine() % 21 + 1);
    }
    StarMap map;
    map.replaceContent(std::move(stars), "bench");
    map.getGalaxyStats();
    return map;
}

// The map is built before the loop, so only computeStats is timed; the registered argument is the
// number of stars.
void stats(benchmark::State& state, NearestSearch search) {
    const StarMap map = randomMap(static_cast<std::int32_t>(state.range(0)), 30000, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStats(map, search).meanNearest);
}

// 20,000 stars on 200 x 200 ly: at 50 % most of them collide.
void resize(benchmark::State& state, bool byScan) {
    // The square has 200 x 200 = 40,000 positions; halving both axes leaves about 10,000 for the
    // 20,000 stars.
    const StarMap original = randomMap(static_cast<std::int32_t>(state.range(0)), 200, 2);
    for (auto _ : state) {
        state.PauseTiming();
        // Resizing changes the map, so each pass needs a fresh copy, made while the clock stands.
        StarMap map = original;
        state.ResumeTiming();
        const auto listed = byScan ? resizeMapByScan(map, 0.5, 0.5) : resizeMap(map, 0.5, 0.5);
        benchmark::DoNotOptimize(listed.data());
    }
}

// 5,000 stars moved onto others of a 100,000-star map, then placed at random.
void randomReplace(benchmark::State& state, SpotCheck check) {
    StarMap original = randomMap(100000, 30000, 3);
    std::vector<std::int32_t> waiting;
    for (std::int32_t i = 0; i < 5000; ++i) {
        // Starts at 1 because star 0 lends its position to the others and must not wait itself.
        // The last index is 1 + 4999 * 19 = 94982, inside the 100,000 stars, and no index comes
        // twice.
        const std::int32_t index = 1 + i * 19;
        original.stars[static_cast<std::size_t>(index)].x = original.stars[0].x;
        original.stars[static_cast<std::size_t>(index)].y = original.stars[0].y;
        waiting.push_back(index);
    }
    for (auto _ : state) {
        state.PauseTiming();
        StarMap map = original;
        Replacement replacement;
        for (std::int32_t index : waiting)
            replacement.addToReplace(index);
        // Seeded again in each pass, so that all passes, and both kinds of check, start from the
        // same random sequence.
        randomSource().fixSeed(4);
        state.ResumeTiming();
        replacement.showReplace(map);
        const RandomReplaceResult result = replacement.randomReplace(map, check);
        // A pass that stopped early did less work, and its time would mislead; the run is marked
        // as failed instead.
        if (result.stopped)
            state.SkipWithError("the pass stopped");
    }
    // The random source is shared, so the fixed seed must not outlast this benchmark.
    randomSource().unfixSeed();
}

// An Arg is appended to the name, as in "stats/tree/20000"; main looks the times up by these full
// names, so a change here must be made there too.
void registerAll() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("stats/tree", stats, NearestSearch::Tree)
        ->Arg(20000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    // Left out at 100,000 stars, where five times the stars would mean 25 times the pairs.
    RegisterBenchmark("stats/pairwise", stats, NearestSearch::Pairwise)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("resize/hashed", resize, false)->Arg(20000)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("resize/scan", resize, true)->Arg(20000)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace/hashed", randomReplace, SpotCheck::Hashed)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace/scan", randomReplace, SpotCheck::Scan)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& times) {
            if (const double ms = times.time("stats/tree/100000"))
                std::printf("stats of 100,000 stars: %.1f ms\n", ms);
        };
        // The plain algorithms against the fast ones as their reference.
        r.addRatio("stats_20000_pairwise", "stats/pairwise/20000", "stats/tree/20000");
        r.addRatio("resize_20000_by_scan", "resize/scan/20000", "resize/hashed/20000");
        r.addRatio("replace_5000_in_100000_by_scan", "replace/scan", "replace/hashed");
    });
}
