// The one random generator of the program. Every generation, stamp placement,
// reroll and free-name rebuild draws from here. Each thread has its own, so
// that a galaxy made on another thread (the New wizard's preview) neither
// disturbs the window's sequence nor is disturbed by it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace starloom {

class RandomSource {
public:
    // A uniform integer in 0 .. n - 1; 0 when n <= 0.
    std::int32_t next(std::int32_t n) {
        if (n <= 0)
            return 0;
        Taker taker{{}, *this};
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(taker);
    }
    // Seeds from the clock, unless a test fixed the seed.
    void randomize();
    // Fixes the seed for tests: later randomize() calls restart from it.
    void fixSeed(std::uint64_t seed);
    void unfixSeed();
    // The seed fixed, or none.
    std::optional<std::uint64_t> fixedSeed() const {
        return fixed_ ? std::optional<std::uint64_t>(fixedSeed_) : std::nullopt;
    }

    // Reads ahead the numbers that next() will give, without taking them, so
    // that a caller can work on coming draws early. The engine's raw numbers
    // it reads are kept until next() takes them: each is made once. Valid
    // until the source is seeded again.
    class Ahead {
    public:
        explicit Ahead(RandomSource& source) : source_(&source), at_(source.taken_) {}
        // What next(n) will give at this point of the sequence.
        std::int32_t next(std::int32_t n);
        // Raw numbers since the seed, read up to here; never behind the
        // source's own position.
        std::uint64_t position() const { return at_; }
        void seek(std::uint64_t position) { at_ = position; }

    private:
        struct Peeker;
        RandomSource* source_;
        std::uint64_t at_;
    };

    // Raw numbers since the seed, taken by next().
    std::uint64_t position() const { return taken_; }
    // Takes the raw numbers up to `position`, which an Ahead has read: next()
    // then goes on as if it had drawn what the Ahead drew.
    void skipTo(std::uint64_t position) { taken_ = position; }

private:
    using Engine = std::mt19937_64;
    Engine engine_{std::random_device{}()};
    bool fixed_ = false;
    std::uint64_t fixedSeed_ = 0;
    // Raw numbers made but not taken yet: positions taken_ .. made_ - 1, at
    // position & (tape_.size() - 1).
    std::vector<Engine::result_type> tape_;
    std::uint64_t taken_ = 0;
    std::uint64_t made_ = 0;

    // The raw numbers for the distribution, in the engine's own range, so
    // that it maps them exactly as it maps the engine's.
    struct Bits {
        using result_type = Engine::result_type;
        static constexpr result_type min() { return Engine::min(); }
        static constexpr result_type max() { return Engine::max(); }
    };
    struct Taker : Bits {
        RandomSource& source;
        result_type operator()() { return source.takeRaw(); }
    };

    Engine::result_type takeRaw() {
        if (taken_ < made_)
            return tape_[taken_++ & (tape_.size() - 1)];
        ++taken_;
        ++made_;
        return engine_();
    }
    Engine::result_type rawAt(std::uint64_t position) {
        if (position < made_)
            return tape_[position & (tape_.size() - 1)];
        return makeRaw(position);
    }
    // Makes the raw numbers up to `position` and keeps them.
    Engine::result_type makeRaw(std::uint64_t position);
    void seeded();
};

struct RandomSource::Ahead::Peeker : RandomSource::Bits {
    Ahead& ahead;
    result_type operator()() { return ahead.source_->rawAt(ahead.at_++); }
};

inline std::int32_t RandomSource::Ahead::next(std::int32_t n) {
    if (n <= 0)
        return 0;
    Peeker peeker{{}, *this};
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(peeker);
}

// This thread's source.
RandomSource& randomSource();

// The seed of this thread's source fixed for a scope; what was fixed before,
// or that none was, comes back at its end.
class ScopedSeed {
public:
    explicit ScopedSeed(std::uint64_t seed) : before_(randomSource().fixedSeed()) {
        randomSource().fixSeed(seed);
    }
    ~ScopedSeed() {
        if (before_)
            randomSource().fixSeed(*before_);
        else
            randomSource().unfixSeed();
    }
    ScopedSeed(const ScopedSeed&) = delete;
    ScopedSeed& operator=(const ScopedSeed&) = delete;

private:
    std::optional<std::uint64_t> before_;
};

inline std::int32_t Random(std::int32_t n) {
    return randomSource().next(n);
}
inline void Randomize() {
    randomSource().randomize();
}

} // namespace starloom
