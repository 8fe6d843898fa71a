// Galaxies and stamps made from a seed: the same seed, request and name pool
// give the same stars, on whichever thread they are made, so that the New
// wizard's preview, its Finish and `--generate --seed` agree star for star.
#pragma once

#include "generate/GalaxyGenerator.h"

#include <cstdint>

namespace starloom {

// A seed to write down: 0 .. 999,999,999, from this thread's generator.
std::uint64_t newSeed();

GenerateResult newUniverseFromSeed(StarMap& map, NamePool& pool, const GalaxyRequest& request,
                                   std::uint64_t seed);
GenerateResult newStampFromSeed(std::vector<TStampStar>& editedStamp, StampShape shape,
                                std::int32_t knots, std::int32_t width, std::int32_t height,
                                std::int32_t count, std::uint64_t seed);

} // namespace starloom
