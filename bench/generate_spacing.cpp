// Stars kept apart, beside the same request with no spacing, for every
// shape: 100,000 stars on 30000 x 30000 ly kept 20 ly apart; and on
// 30000 x 30000 ly kept 100 ly apart, 99 % of the random jamming limit of the
// shape's area, and 85 % of its hexagonal packing (random draws, then a
// lattice for the rest). The last lines give each spaced time as a multiple
// of the plain one, measured in the same run.
#include "generate/GalaxyCapacity.h"
#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace starloom;

namespace {

constexpr std::int32_t kCount = 100000;
constexpr std::int32_t kApart = 100;
constexpr std::uint64_t kSeed = 1;

GalaxyRequest requestOf(GalaxyShape shape, std::int32_t count, std::int32_t apart) {
    GalaxyRequest request;
    request.shape = shape;
    request.width = request.height = kGamePlaneSize;
    request.count = count;
    request.minDistance = apart;
    return request;
}

// The shape's area as the seeded generator lays it out (the clusters).
double areaOf(GalaxyShape shape) {
    const GalaxyRequest request = requestOf(shape, 0, kApart);
    if (shape != GalaxyShape::Clusters)
        return galaxyArea(request);
    randomSource().fixSeed(kSeed);
    Randomize();
    const ExtraShape layout(request);
    randomSource().unfixSeed();
    return galaxyArea(request, &layout);
}

// What share of the limit `fill` names: "jam99" of the jamming count, "hex85"
// of the hexagonal one; else kCount.
std::int32_t countOf(GalaxyShape shape, const std::string& fill) {
    if (fill == "jam99")
        return static_cast<std::int32_t>(0.99 * jammingCount(areaOf(shape), kApart));
    if (fill == "hex85")
        return static_cast<std::int32_t>(0.85 * hexagonalCount(areaOf(shape), kApart));
    return kCount;
}

void generate(benchmark::State& state, GalaxyShape shape, std::string fill, std::int32_t apart) {
    const GalaxyRequest request = requestOf(shape, countOf(shape, fill), apart);
    NamePool pool;
    randomSource().fixSeed(kSeed);
    for (auto _ : state) {
        StarMap map;
        const GenerateResult result = newUniverse(map, pool, request);
        if (!result.ok())
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
    state.counters["stars"] = request.count;
}

const GalaxyShape kShapes[] = {GalaxyShape::Ellipse,       GalaxyShape::Rectangle,
                               GalaxyShape::Singularities, GalaxyShape::Spiral,
                               GalaxyShape::Ring,          GalaxyShape::Clusters};

} // namespace

int main(int argc, char** argv) {
    for (const GalaxyShape shape : kShapes) {
        const std::string name = shapeName(shape);
        for (const auto& [fill, apart] : {std::pair<std::string, std::int32_t>{"", 20},
                                          {"jam99", kApart},
                                          {"hex85", kApart}}) {
            const std::string spaced = fill.empty() ? "apart20" : fill + "_apart100";
            benchmark::RegisterBenchmark(("plain" + fill + "/" + name).c_str(), generate, shape,
                                         fill, 0)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((spaced + "/" + name).c_str(), generate, shape, fill,
                                         apart)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        // The ellipse last: the line the goal of 10x is read from.
        for (int i = static_cast<int>(std::size(kShapes)) - 1; i >= 0; --i) {
            const std::string s = shapeName(kShapes[i]);
            r.addRatio("generate_100000_apart_20_" + s, "apart20/" + s, "plain/" + s);
            r.addRatio("generate_jamming_99_apart_100_" + s, "jam99_apart100/" + s,
                       "plainjam99/" + s);
            r.addRatio("generate_hexagonal_85_apart_100_" + s, "hex85_apart100/" + s,
                       "plainhex85/" + s);
        }
    });
}
