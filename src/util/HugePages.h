// Big tables that are filled right after they are allocated: on Linux their
// memory may come in pages of 2 MB, so that filling 50 MB takes some 25 page
// faults rather than 12,000.
#pragma once

#include <cstddef>
#include <vector>

namespace starloom {

// A hint for the memory of `bytes` from `data` that is not touched yet;
// nothing where the system has no such pages.
void adviseHugePages(const void* data, std::size_t bytes);

// Room for `count` items in `list`, in big pages where it is big.
template <class T> void reserveHuge(std::vector<T>& list, std::size_t count) {
    list.reserve(count);
    adviseHugePages(list.data(), list.capacity() * sizeof(T));
}

// `list` as `count` copies of `value`, in big pages where it is big.
template <class T> void assignHuge(std::vector<T>& list, std::size_t count, const T& value) {
    std::vector<T> fresh;
    reserveHuge(fresh, count);
    fresh.assign(count, value);
    list = std::move(fresh);
}

} // namespace starloom
