// Holds the memory of the process to a limit, so that a request beyond the
// memory fails on any machine. Not under AddressSanitizer, whose shadow
// memory needs more than such a limit allows.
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

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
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
