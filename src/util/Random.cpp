/*
 * Seeds the generator and keeps numbers read ahead in a ring buffer, where taken_ and made_ count
 * raw numbers since the last seeding.
 */
#include "util/Random.h"

#include <algorithm>
#include <chrono>

namespace starloom {

void RandomSource::randomize() {
    if (fixed_) {
        engine_.seed(fixedSeed_);
        seeded();
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now));
    seeded();
}

void RandomSource::fixSeed(std::uint64_t seed) {
    fixed_ = true;
    fixedSeed_ = seed;
    engine_.seed(seed);
    seeded();
}

void RandomSource::unfixSeed() {
    fixed_ = false;
}

void RandomSource::seeded() {
    // Numbers still on the tape belong to the old seed; equal counters make them unreachable,
    // while the tape keeps its room.
    taken_ = 0;
    made_ = 0;
}

// The tape's size is 0 or a power of two from 64 up, so the mask acts as a modulo. `position` must
// not lie before taken_, whose slots may be overwritten.
RandomSource::Engine::result_type RandomSource::makeRaw(std::uint64_t position) {
    while (made_ <= position) {
        if (made_ - taken_ == tape_.size()) {
            // Full: twice the room, each number kept at its position.
            std::vector<Engine::result_type> wider(std::max<std::size_t>(64, 2 * tape_.size()));
            for (std::uint64_t p = taken_; p < made_; ++p)
                wider[p & (wider.size() - 1)] = tape_[p & (tape_.size() - 1)];
            tape_ = std::move(wider);
        }
        tape_[made_ & (tape_.size() - 1)] = engine_();
        ++made_;
    }
    return tape_[position & (tape_.size() - 1)];
}

RandomSource& randomSource() {
    thread_local RandomSource source;
    return source;
}

} // namespace starloom
