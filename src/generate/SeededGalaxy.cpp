/*
 * Makes one generator call repeatable by fixing the seed around it, and draws new seeds.
 */
#include "generate/SeededGalaxy.h"

#include "util/Random.h"

namespace starloom {

namespace {

// An exclusive bound, so a seed has at most nine digits.
constexpr std::int32_t kSeeds = 1'000'000'000;

} // namespace

std::uint64_t newSeed() {
    return static_cast<std::uint64_t>(randomSource().next(kSeeds));
}

GenerateResult newUniverseFromSeed(StarMap& map, NamePool& pool, const GalaxyRequest& request,
                                   std::uint64_t seed) {
    // Must stay a named object: a temporary would be gone before newUniverse runs.
    const ScopedSeed fixed(seed);
    return newUniverse(map, pool, request);
}

GenerateResult newStampFromSeed(std::vector<TStampStar>& editedStamp, StampShape shape,
                                std::int32_t knots, std::int32_t width, std::int32_t height,
                                std::int32_t count, std::uint64_t seed) {
    const ScopedSeed fixed(seed);
    return newStamp(editedStamp, shape, knots, width, height, count);
}

} // namespace starloom
