// A request beyond the memory is a message naming the size; the document and
// the free names stay as they were. Run with the address space cut down, so
// that the failure comes on any machine (not under AddressSanitizer, whose
// shadow memory needs more than such a limit allows).
#include "generate/GalaxyGenerator.h"
#include "map/MapFile.h"
#include "names/NamePool.h"

#include <gtest/gtest.h>

#include <fstream>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace starloom;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#ifdef _WIN32
// Windows limits a process's memory through a job that holds it.
class AddressSpaceLimit {
public:
    AddressSpaceLimit() : job_(CreateJobObjectW(nullptr, nullptr)) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
        info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = std::size_t{512} << 20;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &info, sizeof info);
        AssignProcessToJobObject(job_, GetCurrentProcess());
    }
    ~AddressSpaceLimit() {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &info, sizeof info);
        CloseHandle(job_);
    }

private:
    HANDLE job_;
};
#else
// Holds the address space to what the process uses now plus a little.
class AddressSpaceLimit {
public:
    AddressSpaceLimit() {
        ::getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        rlimit small = saved_;
        small.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + (512u << 20);
        ::setrlimit(RLIMIT_AS, &small);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }

private:
    rlimit saved_{};
};
#endif

} // namespace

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
    request.count = kMaxMapStars;
    GenerateResult result;
    {
        AddressSpaceLimit limit;
        result = newUniverse(map, pool, request);
    }
    EXPECT_EQ(result.status, GenerateResult::Status::NotEnoughMemory);
    EXPECT_EQ(result.message, "Not enough memory for " + std::to_string(kMaxMapStars) + " stars");
    ASSERT_EQ(map.stars.size(), 2u);
    EXPECT_EQ(map.stars[0].name, "kept");
    EXPECT_EQ(pool.freeNames().size(), 1u);
}

TEST(GeneratorMemory, TooManyStampPointsForTheMemoryAreRefused) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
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
