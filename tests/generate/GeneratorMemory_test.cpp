// A request beyond the memory is a message naming the size; the document and
// the free names stay as they were.
#include "generate/GalaxyGenerator.h"
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "support/AddressSpaceLimit.h"

#include <gtest/gtest.h>

using namespace starloom;
using starloom::test::AddressSpaceLimit;
using starloom::test::kSanitized;

TEST(GeneratorMemory, TooManyStarsForTheMemoryAreRefusedWithTheirNumber) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
    StarMap map;
    map.stars.resize(2);
    map.stars[0].name = "kept";
    NamePool pool;
    pool.addName("Only", true);
    GalaxyRequest request;
    request.width = kGamePlaneSize;
    request.height = kGamePlaneSize;
    // The largest request by both limits, so the refusal has to come from the memory and not from
    // a range check.
    request.count = kMaxMapStars;
    // Declared outside the block so that the limit is gone before the checks run, since they build
    // strings and need memory themselves.
    GenerateResult result;
    {
        AddressSpaceLimit limit;
        result = newUniverse(map, pool, request);
    }
    EXPECT_EQ(result.status, GenerateResult::Status::NotEnoughMemory);
    EXPECT_EQ(result.message, "Not enough memory for " + std::to_string(kMaxMapStars) + " stars");
    ASSERT_EQ(map.stars.size(), 2u);
    EXPECT_EQ(map.stars[0].name, "kept");
    // The pool's one name is still free: a refused request must not use names up.
    EXPECT_EQ(pool.freeNames().size(), 1u);
}

TEST(GeneratorMemory, TooManyStampPointsForTheMemoryAreRefused) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
    // Three points stand for the old stamp, which newStamp may replace only when it succeeds.
    std::vector<TStampStar> stamp(3);
    GenerateResult result;
    {
        AddressSpaceLimit limit;
        result =
            newStamp(stamp, StampShape::Rectangle, 1, kMaxGalaxySize, kMaxGalaxySize, kMaxMapStars);
    }
    EXPECT_EQ(result.status, GenerateResult::Status::NotEnoughMemory);
    EXPECT_EQ(result.message, "Not enough memory for " + std::to_string(kMaxMapStars) + " stars");
    EXPECT_EQ(stamp.size(), 3u);
}
