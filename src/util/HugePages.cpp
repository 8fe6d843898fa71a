#include "util/HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace starloom {

namespace {

// Below a few huge pages they save nothing.
constexpr std::size_t kWorthIt = std::size_t{4} << 20;
constexpr std::align_val_t kLine{64};

} // namespace

void adviseHugePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
    if (!data || bytes < kWorthIt)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    // Only a hint: a kernel without it, or with it switched off, says no.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void* allocateTable(std::size_t bytes) {
#ifdef __linux__
    if (bytes >= kWorthIt) {
        void* data =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            throw std::bad_alloc();
        adviseHugePages(data, bytes);
        return data;
    }
#endif
    return ::operator new(bytes, kLine);
}

void freeTable(void* data, std::size_t bytes) {
#ifdef __linux__
    if (bytes >= kWorthIt) {
        munmap(data, bytes);
        return;
    }
#endif
    ::operator delete(data, kLine);
}

} // namespace starloom
