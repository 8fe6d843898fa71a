// The memory tests' limit holds in a process that has done other work
// first: memory freed earlier, on this thread or another, gives no room
// beyond the headroom.
#include "support/AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using starloom::test::AddressSpaceLimit;
using starloom::test::kSanitized;

namespace {

constexpr std::size_t kBlock = std::size_t{64} << 10;

// How many MB of blocks could be had, up to `most`.
std::size_t megabytesToHave(std::size_t most) {
    std::vector<void*> blocks;
    blocks.reserve((most << 20) / kBlock);
    while (blocks.size() * kBlock < (most << 20)) {
        void* block = std::malloc(kBlock);
        if (!block)
            break;
        blocks.push_back(block);
    }
    const std::size_t had = (blocks.size() * kBlock) >> 20;
    for (void* block : blocks)
        std::free(block);
    return had;
}

// Blocks of `mb` MB made and freed, the last one kept so that the heap keeps
// the rest.
void* leaveFreeBlocks(std::size_t mb) {
    std::vector<void*> blocks;
    for (std::size_t n = 0; n < (mb << 20) / kBlock; ++n)
        blocks.push_back(std::malloc(kBlock));
    void* kept = std::malloc(kBlock);
    for (void* block : blocks)
        std::free(block);
    return kept;
}

} // namespace

TEST(AddressSpaceLimit, HoldsAfterFreedMemoryOnThisThreadAndOthers) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#ifdef _WIN32
    GTEST_SKIP() << "a job's limit counts the whole process";
#endif
    const struct {
        const char* what;
        bool onThread;
    } cases[] = {{"this thread", false}, {"another thread", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* kept = nullptr;
        if (c.onThread)
            std::thread([&] { kept = leaveFreeBlocks(200); }).join();
        else
            kept = leaveFreeBlocks(200);
        std::size_t had = 0;
        {
            AddressSpaceLimit limit(std::size_t{32} << 20);
            had = megabytesToHave(150);
        }
        EXPECT_LT(had, 40u);
        EXPECT_EQ(megabytesToHave(150), 150u) << "the limit is lifted again";
        std::free(kept);
    }
}
