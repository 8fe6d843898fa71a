// Fair starts for 8 players on 100,000 stars at a range of 100 ly, beside
// what --stats --range computes of the same map. The choice is bounded by a
// time limit of 2 s; the last lines give its time as a multiple of the
// statistics' and as a share of the limit.
#include "tools/Reach.h"
#include "tools/Starts.h"
#include "tools/Stats.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;
constexpr std::int32_t kRange = 100;

// An elliptic galaxy, as the generator makes them: uniform in a disc.
const StarMap& galaxy() {
    static const StarMap map = [] {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> unit(0, 1);
        StarMap m;
        m.stars.resize(kStars);
        for (TStars& s : m.stars) {
            const double r = 15000 * std::sqrt(unit(random));
            const double a = 2 * 3.14159265358979 * unit(random);
            s.x = static_cast<std::uint16_t>(15000 + r * std::cos(a));
            s.y = static_cast<std::uint16_t>(15000 + r * std::sin(a));
            s.starType = static_cast<std::uint16_t>(1 + random() % 21);
        }
        m.resetMapState();
        return m;
    }();
    return map;
}

void BM_StatsWithRange(benchmark::State& state) {
    const StarMap& map = galaxy();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeStats(map));
        benchmark::DoNotOptimize(computeReach(map.stars, kRange));
    }
}
BENCHMARK(BM_StatsWithRange)->Unit(benchmark::kMillisecond);

void BM_ChooseStarts(benchmark::State& state) {
    const StarMap& map = galaxy();
    StartsResult result;
    for (auto _ : state)
        result = chooseStarts(map.stars, {8, kRange, std::nullopt, 1, 2.0});
    state.counters["worst_spread"] = result.worstSpread();
    state.counters["least_ly"] = result.leastDistance;
    for (std::size_t f = 0; f < kStartFigures; ++f)
        state.counters[figureKey(static_cast<StartFigure>(f))] = result.spread[f];
}
BENCHMARK(BM_ChooseStarts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& done) {
            std::printf("choose_8_starts_100000: %.2f of the 2 s limit\n",
                        done.time("BM_ChooseStarts/iterations:3") / 2000.0);
        };
        r.addRatio("choose_8_starts_100000", "BM_ChooseStarts/iterations:3", "BM_StatsWithRange");
    });
}
