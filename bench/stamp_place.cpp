// Placing a stamp of 2,000 stars into a map of 100,000, beside the
// star-by-star scan of the whole map for every stamp star. The run first
// checks that both add the same stars in the same order, and ends with the
// speed-up measured in the same run.
#include "BestTimes.h"

#include "stamps/StampPlacement.h"
#include "util/Random.h"

#include <cstdio>

using namespace starloom;

namespace {

constexpr std::int32_t kMapStars = 100000;
constexpr std::int32_t kStampStars = 2000;

// A dense map and a stamp that lands partly on taken positions, partly on
// free ones and partly beyond the edge.
StarMap bigMap() {
    StarMap map;
    map.stars.resize(kMapStars);
    for (std::int32_t i = 0; i < kMapStars; ++i) {
        map.stars[static_cast<std::size_t>(i)].x = static_cast<std::uint16_t>(1000 + i % 400 * 70);
        map.stars[static_cast<std::size_t>(i)].y = static_cast<std::uint16_t>(1000 + i / 400 * 100);
    }
    return map;
}

std::vector<TStampStar> bigStamp() {
    std::vector<TStampStar> stamp;
    for (std::int32_t i = 0; i < kStampStars; ++i)
        stamp.push_back({(i % 50) * 35 - 875, (i / 50) * 50 - 1000});
    return stamp;
}

const StarMap& baseMap() {
    static const StarMap map = bigMap();
    return map;
}

void place(benchmark::State& state, PositionCheck check) {
    const std::vector<TStampStar> stamp = bigStamp();
    NamePool pool;
    randomSource().fixSeed(3);
    for (auto _ : state) {
        state.PauseTiming();
        StarMap map = baseMap();
        state.ResumeTiming();
        benchmark::DoNotOptimize(addStampToStars(map, pool, stamp, 825, 1500, check));
        benchmark::DoNotOptimize(map.stars.data());
    }
    randomSource().unfixSeed();
}

bool sameResult() {
    const std::vector<TStampStar> stamp = bigStamp();
    StarMap fast = baseMap();
    StarMap slow = baseMap();
    NamePool pool;
    randomSource().fixSeed(3);
    const PlacementResult a = addStampToStars(fast, pool, stamp, 825, 1500);
    randomSource().fixSeed(3);
    const PlacementResult b =
        addStampToStars(slow, pool, stamp, 825, 1500, PositionCheck::LinearScan);
    randomSource().unfixSeed();
    std::printf("placed %d, taken %d, outside %d\n", a.added, a.taken, a.outside);
    return a == b && fast.stars == slow.stars;
}

} // namespace

int main(int argc, char** argv) {
    if (!sameResult()) {
        std::printf("the hashed placement and the linear scan disagree\n");
        return 1;
    }
    benchmark::RegisterBenchmark("place/hashed", place, PositionCheck::Hashed)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("place/linear", place, PositionCheck::LinearScan)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    reporter.onFinish = [](const BestTimes& times) {
        std::printf("2,000-star stamp into 100,000 stars: %.0fx faster than the linear scan\n",
                    times.ratio("place/linear/iterations:3", "place/hashed"));
    };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
