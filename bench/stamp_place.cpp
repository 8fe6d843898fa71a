// Placing a stamp of 2,000 stars: into a map of 100,000 beside the
// star-by-star scan of the whole map for every stamp star, and into a map of
// 1,000,000 spread over the whole map beside the same stamp compact (one pass
// over the map either way). The run first checks that the fast and the plain
// placement add the same stars in the same order.
#include "RatioReporter.h"

#include "stamps/StampPlacement.h"
#include "util/Random.h"

#include <cstdio>

using namespace starloom;

namespace {

constexpr std::int32_t kStampStars = 2000;

// A dense grid of stars from (1000, 1000), `columns` wide.
StarMap gridMap(std::int32_t count, std::int32_t columns, std::int32_t stepX, std::int32_t stepY) {
    StarMap map;
    map.stars.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        map.stars[static_cast<std::size_t>(i)].x =
            static_cast<std::uint16_t>(1000 + i % columns * stepX);
        map.stars[static_cast<std::size_t>(i)].y =
            static_cast<std::uint16_t>(1000 + i / columns * stepY);
    }
    return map;
}

const StarMap& map100k() {
    static const StarMap map = gridMap(100000, 400, 70, 100);
    return map;
}
const StarMap& map1m() {
    static const StarMap map = gridMap(1000000, 1000, 60, 60);
    return map;
}

// A stamp that lands partly on taken positions, partly on free ones and
// partly beyond the edge; `spread` times as far apart.
std::vector<TStampStar> bigStamp(std::int32_t spread = 1) {
    std::vector<TStampStar> stamp;
    for (std::int32_t i = 0; i < kStampStars; ++i)
        stamp.push_back({((i % 50) * 35 - 875) * spread, ((i / 50) * 50 - 1000) * spread});
    return stamp;
}

void place(benchmark::State& state, const StarMap& base, std::int32_t spread, std::int32_t at,
           PositionCheck check) {
    const std::vector<TStampStar> stamp = bigStamp(spread);
    NamePool pool;
    randomSource().fixSeed(3);
    for (auto _ : state) {
        state.PauseTiming();
        StarMap map = base;
        // Room for the stamp, as a map that has grown before has: the run
        // measures the placement, not the vector's growth.
        map.stars.reserve(map.stars.size() + stamp.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(addStampToStars(map, pool, stamp, at, at, check));
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
}

bool sameResult(const StarMap& base, std::int32_t spread, std::int32_t at) {
    const std::vector<TStampStar> stamp = bigStamp(spread);
    StarMap fast = base;
    StarMap slow = base;
    NamePool pool;
    randomSource().fixSeed(3);
    const PlacementResult a = addStampToStars(fast, pool, stamp, at, at);
    randomSource().fixSeed(3);
    const PlacementResult b = addStampToStars(slow, pool, stamp, at, at, PositionCheck::LinearScan);
    randomSource().unfixSeed();
    std::printf("placed %d, taken %d, outside %d\n", a.added, a.taken, a.outside);
    return a == b && fast.stars == slow.stars;
}

} // namespace

int main(int argc, char** argv) {
    if (!sameResult(map100k(), 1, 1500) || !sameResult(map100k(), 16, 30000)) {
        std::printf("the fast placement and the linear scan disagree\n");
        return 1;
    }
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("place/100000/fast", place, map100k(), 1, 1500, PositionCheck::Hashed)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("place/100000/linear", place, map100k(), 1, 1500, PositionCheck::LinearScan)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    RegisterBenchmark("place/1000000/compact", place, map1m(), 1, 31000, PositionCheck::Hashed)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("place/1000000/spread", place, map1m(), 34, 31000, PositionCheck::Hashed)
        ->Unit(benchmark::kMillisecond);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& times) {
            if (const double q = times.ratio("place/100000/fast", "place/100000/linear/iterations:3"))
                std::printf("2,000-star stamp into 100,000 stars: %.0fx faster than the linear scan\n", q);
        };
        r.addRatio("place_2000_spread_over_1000000", "place/1000000/spread",
                   "place/1000000/compact");
    });
}
