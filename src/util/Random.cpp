#include "util/Random.h"

#include <chrono>

namespace starloom {

std::int32_t RandomSource::next(std::int32_t n) {
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> dist(0, n - 1);
    return dist(engine_);
}

void RandomSource::randomize() {
    if (fixed_) {
        engine_.seed(fixedSeed_);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now));
}

void RandomSource::fixSeed(std::uint64_t seed) {
    fixed_ = true;
    fixedSeed_ = seed;
    engine_.seed(seed);
}

void RandomSource::unfixSeed() {
    fixed_ = false;
}

RandomSource& randomSource() {
    static RandomSource source;
    return source;
}

} // namespace starloom
