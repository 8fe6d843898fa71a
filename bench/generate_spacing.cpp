// 100,000 stars on 30000 x 30000 ly kept 20 ly apart, beside the same
// request with no spacing, for every shape. The last lines give each spaced
// time as a multiple of the plain one, measured in the same run.
#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace starloom;

namespace {

constexpr std::int32_t kCount = 100000;

void generate(benchmark::State& state, GalaxyShape shape, std::int32_t apart) {
    GalaxyRequest request;
    request.shape = shape;
    request.width = request.height = kGamePlaneSize;
    request.count = kCount;
    request.minDistance = apart;
    NamePool pool;
    randomSource().fixSeed(1);
    for (auto _ : state) {
        StarMap map;
        const GenerateResult result = newUniverse(map, pool, request);
        if (!result.ok())
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
}

const GalaxyShape kShapes[] = {GalaxyShape::Ellipse,       GalaxyShape::Rectangle,
                               GalaxyShape::Singularities, GalaxyShape::Spiral,
                               GalaxyShape::Ring,          GalaxyShape::Clusters};

} // namespace

int main(int argc, char** argv) {
    for (const GalaxyShape shape : kShapes) {
        const std::string name = shapeName(shape);
        benchmark::RegisterBenchmark(("plain/" + name).c_str(), generate, shape, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("apart20/" + name).c_str(), generate, shape, 20)
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        // The ellipse last: the line the goal of 10x is read from.
        for (int i = static_cast<int>(std::size(kShapes)) - 1; i >= 0; --i) {
            const std::string s = shapeName(kShapes[i]);
            r.addRatio("generate_100000_apart_20_" + s, "apart20/" + s, "plain/" + s);
        }
    });
}
