/*
 * Checks that a galaxy or stamp made from a seed comes out the same on another thread, and that
 * making a galaxy leaves the calling thread's random source as it was. The helpers build the same
 * request and the same name pool for each run, so the seed is what differs. Threads are joined
 * before their results are read.
 */
#include "generate/SeededGalaxy.h"

#include "util/Random.h"

#include <gtest/gtest.h>

#include <thread>

using namespace starloom;

namespace {

GalaxyRequest spiral() {
    GalaxyRequest r;
    r.shape = GalaxyShape::Spiral;
    r.width = 4000;
    r.height = 3000;
    r.count = 2000;
    return r;
}

NamePool pool() {
    NamePool p;
    for (int i = 0; i < 500; ++i)
        p.addName("Name " + std::to_string(i), true);
    return p;
}

// Map and pool are built afresh in each call, so nothing an earlier run left in them can reach the
// stars compared.
std::vector<TStars> made(std::uint64_t seed) {
    StarMap map;
    NamePool names = pool();
    EXPECT_TRUE(newUniverseFromSeed(map, names, spiral(), seed).ok());
    return map.stars;
}

} // namespace

TEST(SeededGalaxy, TheSameSeedMakesTheSameStarsOnAnyThread) {
    const std::vector<TStars> here = made(42);
    std::vector<TStars> there;
    std::thread([&] { there = made(42); }).join();
    EXPECT_EQ(here, there);
    EXPECT_NE(made(43), here);

    std::vector<TStampStar> a, b;
    ASSERT_TRUE(newStampFromSeed(a, StampShape::Ellipse, 1, 500, 400, 80, 7).ok());
    std::thread([&] { newStampFromSeed(b, StampShape::Ellipse, 1, 500, 400, 80, 7); }).join();
    EXPECT_EQ(a, b);
}

TEST(SeededGalaxy, ASeededGalaxyLeavesTheThreadsSeedAsItWas) {
    // A seed fixed by a test stays fixed, and an unfixed source stays unfixed.
    randomSource().fixSeed(5);
    made(42);
    EXPECT_EQ(randomSource().fixedSeed(), std::optional<std::uint64_t>(5));
    // Without a fixed seed, a run that left 42 behind would show in the next check.
    randomSource().unfixSeed();
    made(42);
    EXPECT_FALSE(randomSource().fixedSeed());
    // Another thread's seed is its own.
    std::thread([] { randomSource().fixSeed(9); }).join();
    EXPECT_FALSE(randomSource().fixedSeed());
}

TEST(SeededGalaxy, NewSeedsAreShortAndDiffer) {
    const std::uint64_t a = newSeed(), b = newSeed();
    EXPECT_NE(a, b);
    EXPECT_LT(std::max(a, b), 1'000'000'000u);
}
