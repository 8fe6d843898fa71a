// Symmetric maps of 1,000,000 stars for 2 to 8 players: every number of
// players beside 4 players, in the same run. The copies of 5 and 7 turns
// fall between whole ly and take the search for a common rounding.
#include "tools/Symmetry.h"
#include "names/NamePool.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace starloom;

namespace {

const StarMap& galaxy() {
    static const StarMap map = [] {
        std::mt19937 rng(11);
        StarMap m;
        m.stars.resize(1000000);
        for (TStars& s : m.stars) {
            s.x = static_cast<std::uint16_t>(1000 + rng() % 30000);
            s.y = static_cast<std::uint16_t>(1000 + rng() % 30000);
            s.starType = static_cast<std::uint16_t>(rng() % 21 + 1);
        }
        m.getGalaxyStats();
        return m;
    }();
    return map;
}

void BM_Symmetry(benchmark::State& state) {
    const auto players = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StarMap map = galaxy();
        NamePool pool;
        state.ResumeTiming();
        const SymmetryResult result = makeSymmetric(map, pool, players);
        benchmark::DoNotOptimize(result.added);
    }
}
BENCHMARK(BM_Symmetry)->DenseRange(2, 8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        // Goal: every number within 1.5x of 4.
        for (int n = 2; n <= 8; ++n)
            if (n != 4)
                r.addRatio("symmetry_1000000_players_" + std::to_string(n),
                           "BM_Symmetry/" + std::to_string(n), "BM_Symmetry/4");
    });
}
