// Holds the memory of the process to a limit, so that a request beyond the
// memory fails on any machine. Not under a sanitizer that reserves shadow
// memory or its own allocator's space (address, hardware address, thread,
// memory, leak, data flow): those need more than such a limit allows.
#pragma once

#include <cstddef>
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <fstream>
#include <vector>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>
#endif

namespace starloom::test {

// GCC names what it sanitizes by macros, clang by __has_feature; GCC's leak
// sanitizer alone has no macro, but its run-time has this function.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) ||                              \
    defined(__SANITIZE_HWADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) ||                     \
    __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) ||                         \
    __has_feature(leak_sanitizer) || __has_feature(dataflow_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

} // namespace starloom::test

#if defined(__ELF__)
extern "C" [[gnu::weak]] void __lsan_do_leak_check();
#endif

namespace starloom::test {

#if defined(__ELF__)
inline const bool kSanitized = kSanitizedBuild || &__lsan_do_leak_check != nullptr;
#else
inline constexpr bool kSanitized = kSanitizedBuild;
#endif

#ifdef _WIN32
// Windows limits a process's memory through a job that holds it; the limit
// counts the whole process, `headroom` is all it may hold.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom = std::size_t{512} << 20)
        : job_(CreateJobObjectW(nullptr, nullptr)) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
        info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = headroom;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &info, sizeof info);
        AssignProcessToJobObject(job_, GetCurrentProcess());
    }
    ~AddressSpaceLimit() {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &info, sizeof info);
        CloseHandle(job_);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    HANDLE job_;
};
#else
#ifdef __GLIBC__
// An allocation that finds no room in its heap is tried again in another
// thread's heap, whose reserved space the limit counts as used already:
// earlier tests' threads would leave room beyond any limit. With one heap
// for every thread, set before the first thread starts, there is none.
inline const bool kOneHeap = ::mallopt(M_ARENA_MAX, 1) == 1;
#endif

// The address space: what the process uses now plus `headroom`. The heap's
// free blocks, which earlier work in the process leaves and which need no
// more address space, are taken up while the limit holds, so that the
// headroom is the same in a process of its own and after other tests.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom = std::size_t{512} << 20) {
        takeFreeBlocks();
        ::getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        rlimit small = saved_;
        small.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
        ::setrlimit(RLIMIT_AS, &small);
    }
    ~AddressSpaceLimit() {
        ::setrlimit(RLIMIT_AS, &saved_);
        for (void* block : taken_)
            std::free(block);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    void takeFreeBlocks() {
#ifdef __GLIBC__
        // Below the size the heap hands out as mappings of their own; a
        // size is done when its block no longer comes from free space.
        for (const std::size_t size : {std::size_t{64} << 10, std::size_t{4} << 10,
                                       std::size_t{256}}) {
            std::size_t free = ::mallinfo2().fordblks;
            while (free > size) {
                void* block = std::malloc(size);
                if (!block)
                    return;
                taken_.push_back(block);
                const std::size_t now = ::mallinfo2().fordblks;
                if (now >= free)
                    break; // the heap grew for it
                free = now;
            }
        }
#endif
    }

    rlimit saved_{};
    std::vector<void*> taken_;
};
#endif

} // namespace starloom::test
