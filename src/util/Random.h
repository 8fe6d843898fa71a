// The one random generator of the program. Every generation, stamp placement,
// reroll and free-name rebuild draws from here.
#pragma once

#include <cstdint>
#include <random>

namespace starloom {

class RandomSource {
public:
    // A uniform integer in 0 .. n - 1; 0 when n <= 0.
    std::int32_t next(std::int32_t n);
    // Seeds from the clock, unless a test fixed the seed.
    void randomize();
    // Fixes the seed for tests: later randomize() calls restart from it.
    void fixSeed(std::uint64_t seed);
    void unfixSeed();

private:
    std::mt19937_64 engine_{std::random_device{}()};
    bool fixed_ = false;
    std::uint64_t fixedSeed_ = 0;
};

RandomSource& randomSource();

inline std::int32_t Random(std::int32_t n) {
    return randomSource().next(n);
}
inline void Randomize() {
    randomSource().randomize();
}

} // namespace starloom
