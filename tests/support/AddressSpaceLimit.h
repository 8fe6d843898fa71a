// Holds the memory of the process to a limit, so that a request beyond the
// memory fails on any machine. Not under a sanitizer that reserves shadow
// memory or its own allocator's space (address, hardware address, thread,
// memory, leak, data flow): those need more than such a limit allows.
#pragma once

#include <cstddef>
#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#include <sys/resource.h>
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
// The address space: what the process uses now plus `headroom`.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom = std::size_t{512} << 20) {
        ::getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        rlimit small = saved_;
        small.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
        ::setrlimit(RLIMIT_AS, &small);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved_{};
};
#endif

} // namespace starloom::test
