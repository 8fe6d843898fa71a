// Generating prefab galaxies of 10,000 and 60,000 stars in each shape, beside
// the plain linear scan of the placed stars at 10,000. The run ends with the
// speed-up of the hashed check over that scan, measured in the same run, and
// with a million stars against 100,000, with and without the look-ahead.
#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

using namespace starloom;

namespace {

constexpr std::int32_t kSize = 30000;

NamePool& names() {
    static NamePool pool = [] {
        NamePool p;
        for (int i = 0; i < 2000; ++i)
            p.addName("Name " + std::to_string(i), true);
        return p;
    }();
    return pool;
}

void generate(benchmark::State& state, GalaxyShape shape, PositionCheck check) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    randomSource().fixSeed(1);
    for (auto _ : state) {
        StarMap map;
        const GenerateResult result =
            newUniverse(map, names(), {shape, 2, kSize, kSize, count}, check);
        if (!result.ok())
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
}

void registerAll() {
    for (GalaxyShape shape :
         {GalaxyShape::Rectangle, GalaxyShape::Ellipse, GalaxyShape::Singularities}) {
        const std::string name = shapeName(shape);
        benchmark::RegisterBenchmark(("hashed/" + name).c_str(), generate, shape,
                                     PositionCheck::Hashed)
            ->Arg(10000)
            ->Arg(60000)
            ->Unit(benchmark::kMillisecond);
        // Ten times the stars should take about ten times as long.
        benchmark::RegisterBenchmark(("big/" + name).c_str(), generate, shape,
                                     PositionCheck::Hashed)
            ->Arg(100000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
        // The same million without looking the candidates up ahead.
        benchmark::RegisterBenchmark(("inorder/" + name).c_str(), generate, shape,
                                     PositionCheck::HashedInOrder)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("linear/" + name).c_str(), generate, shape,
                                     PositionCheck::LinearScan)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        const char* shapes[] = {"rectangle", "ellipse", "singularities"};
        r.onFinish = [shapes](const RatioReporter& times) {
            for (const char* shape : shapes) {
                const std::string s = shape;
                if (const double q = times.ratio("hashed/" + s + "/10000", "linear/" + s + "/10000"))
                    std::printf("%-14s 10,000 stars: hashed check %.0fx faster than the linear scan\n",
                                shape, q);
            }
        };
        // The reference is the 100,000-star run: linear growth gives 10x.
        for (const char* shape : shapes) {
            const std::string s = shape;
            r.addRatio("generate_1000000_" + s, "big/" + s + "/1000000", "big/" + s + "/100000");
            r.addRatio("generate_1000000_in_order_" + s, "inorder/" + s + "/1000000",
                       "big/" + s + "/100000");
        }
    });
}
