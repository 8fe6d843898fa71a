// Generating prefab galaxies of 10,000 and 60,000 stars in each shape, beside
// the plain linear scan of the placed stars at 10,000. The run ends with the
// speed-up of the hashed check over that scan, measured in the same run, and
// with a million stars against 100,000 in every shape, with and without the
// look-ahead.
#include "generate/GalaxyGenerator.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

// A picture of 64 x 64 cells: a bright disk fading outwards, a dark cross
// through it.
DensityGrid picture() {
    DensityGrid grid{64, 64, {}};
    for (std::int32_t row = 0; row < grid.rows; ++row)
        for (std::int32_t column = 0; column < grid.columns; ++column) {
            const std::int32_t dx = column - 32;
            const std::int32_t dy = row - 32;
            const bool cross = std::abs(dx) < 2 || std::abs(dy) < 2;
            grid.values.push_back(
                cross ? 0 : static_cast<std::uint8_t>(std::max(0, 255 - (dx * dx + dy * dy) / 4)));
        }
    return grid;
}

// A benchmarked request: a shape with its own settings.
struct Variant {
    std::string name;
    GalaxyShape shape;
    std::int32_t minDistance = 0;
};

const std::vector<Variant>& variants() {
    static const std::vector<Variant> all = {
        {"rectangle", GalaxyShape::Rectangle},
        {"ellipse", GalaxyShape::Ellipse},
        {"singularities", GalaxyShape::Singularities},
        {"spiral", GalaxyShape::Spiral},
        {"ring", GalaxyShape::Ring},
        {"clusters", GalaxyShape::Clusters},
        {"image", GalaxyShape::Image},
        // Stars kept 5 ly apart: at a million a candidate is refused about
        // one time in ten, at 100,000 one in a hundred.
        {"rectangle_apart_5", GalaxyShape::Rectangle, 5},
    };
    return all;
}

void generate(benchmark::State& state, Variant variant, PositionCheck check) {
    GalaxyRequest request;
    request.shape = variant.shape;
    request.knots = 2;
    request.width = request.height = kSize;
    request.count = static_cast<std::int32_t>(state.range(0));
    request.minDistance = variant.minDistance;
    if (variant.shape == GalaxyShape::Image)
        request.mask = picture();
    randomSource().fixSeed(1);
    for (auto _ : state) {
        StarMap map;
        const GenerateResult result = newUniverse(map, names(), request, check);
        if (!result.ok())
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
}

void registerAll() {
    for (const Variant& v : variants()) {
        const bool original = v.shape <= GalaxyShape::Singularities && v.minDistance == 0;
        if (original)
            benchmark::RegisterBenchmark(("hashed/" + v.name).c_str(), generate, v,
                                         PositionCheck::Hashed)
                ->Arg(10000)
                ->Arg(60000)
                ->Unit(benchmark::kMillisecond);
        // Ten times the stars should take about ten times as long.
        benchmark::RegisterBenchmark(("big/" + v.name).c_str(), generate, v, PositionCheck::Hashed)
            ->Arg(100000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
        // The same million without looking the candidates up ahead.
        benchmark::RegisterBenchmark(("inorder/" + v.name).c_str(), generate, v,
                                     PositionCheck::HashedInOrder)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
        if (original)
            benchmark::RegisterBenchmark(("linear/" + v.name).c_str(), generate, v,
                                         PositionCheck::LinearScan)
                ->Arg(10000)
                ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& times) {
            for (const Variant& v : variants())
                if (const double q =
                        times.ratio("hashed/" + v.name + "/10000", "linear/" + v.name + "/10000"))
                    std::printf(
                        "%-14s 10,000 stars: hashed check %.0fx faster than the linear scan\n",
                        v.name.c_str(), q);
        };
        // The reference is the 100,000-star run: linear growth gives 10x.
        for (const Variant& v : variants()) {
            r.addRatio("generate_1000000_" + v.name, "big/" + v.name + "/1000000",
                       "big/" + v.name + "/100000");
            r.addRatio("generate_1000000_in_order_" + v.name, "inorder/" + v.name + "/1000000",
                       "big/" + v.name + "/100000");
        }
    });
}
