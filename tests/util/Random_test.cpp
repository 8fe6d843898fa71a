#include "util/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace starloom;

namespace {

// The sequence for these bounds straight from the engine the source is
// built on, as maps made before it read ahead were drawn.
std::vector<std::int32_t> plainDraws(std::uint64_t seed, const std::vector<std::int32_t>& bounds) {
    std::mt19937_64 engine(seed);
    std::vector<std::int32_t> out;
    for (const std::int32_t n : bounds)
        out.push_back(n <= 0 ? 0 : std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine));
    return out;
}

} // namespace

// Whatever an Ahead reads and however far, next() gives the sequence it gives
// without one: what the Ahead read, and after skipTo() what it skipped.
TEST(RandomSource, ReadingAheadKeepsTheSequence) {
    std::mt19937 plan(7);
    const auto pick = [&](std::int32_t least, std::int32_t most) {
        return std::uniform_int_distribution<std::int32_t>(least, most)(plan);
    };
    for (int round = 0; round < 40; ++round) {
        // Bounds of every size, the largest refused by the mapping now and then.
        std::vector<std::int32_t> bounds;
        for (int k = pick(1, 3000); k > 0; --k) {
            const int kind = pick(0, 4);
            bounds.push_back(kind == 0   ? pick(-2, 1)
                             : kind == 1 ? pick(2, 40)
                             : kind == 2 ? (1 << 30) + pick(0, 1 << 29)
                                         : pick(2, 1 << 30));
        }
        const std::uint64_t seed = plan();
        const std::vector<std::int32_t> expected = plainDraws(seed, bounds);

        RandomSource source;
        source.fixSeed(seed);
        std::vector<std::int32_t> got;
        std::size_t at = 0;
        while (at < bounds.size()) {
            // Read a stretch ahead, sometimes far past what the tape first holds.
            RandomSource::Ahead ahead(source);
            const std::size_t stretch =
                std::min<std::size_t>(bounds.size() - at, static_cast<std::size_t>(pick(0, 300)));
            std::vector<std::int32_t> read;
            std::vector<std::uint64_t> after;
            for (std::size_t k = 0; k < stretch; ++k) {
                read.push_back(ahead.next(bounds[at + k]));
                after.push_back(ahead.position());
            }
            // Take some of it by skipping, some by drawing, the rest drawn later.
            const std::size_t skipped =
                stretch == 0
                    ? 0
                    : static_cast<std::size_t>(pick(0, static_cast<std::int32_t>(stretch)));
            if (skipped > 0) {
                source.skipTo(after[skipped - 1]);
                got.insert(got.end(), read.begin(),
                           read.begin() + static_cast<std::ptrdiff_t>(skipped));
            }
            for (std::size_t k = skipped; k < stretch; ++k) {
                got.push_back(source.next(bounds[at + k]));
                EXPECT_EQ(got.back(), read[k]) << "draw " << at + k;
                EXPECT_EQ(source.position(), after[k]);
            }
            at += stretch;
            for (std::size_t k = static_cast<std::size_t>(pick(0, 50)); k > 0 && at < bounds.size();
                 --k)
                got.push_back(source.next(bounds[at++]));
        }
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

// A new seed forgets what was read ahead of the old one.
TEST(RandomSource, SeedingDropsWhatWasReadAhead) {
    RandomSource source;
    source.fixSeed(1);
    RandomSource::Ahead ahead(source);
    for (int k = 0; k < 500; ++k)
        ahead.next(1000);
    source.fixSeed(2);
    EXPECT_EQ(source.position(), 0u);
    std::vector<std::int32_t> got;
    for (int k = 0; k < 10; ++k)
        got.push_back(source.next(1000));
    EXPECT_EQ(got, plainDraws(2, std::vector<std::int32_t>(10, 1000)));
    source.randomize(); // the fixed seed again
    got.clear();
    for (int k = 0; k < 10; ++k)
        got.push_back(source.next(1000));
    EXPECT_EQ(got, plainDraws(2, std::vector<std::int32_t>(10, 1000)));
}
