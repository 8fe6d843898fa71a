// Big tables that are filled right after they are allocated: on Linux their
// memory may come in pages of 2 MB, so that filling 50 MB takes some 25 page
// faults rather than 12,000, and looking up at random in them misses the
// address cache less.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace starloom {

// A hint for the memory of `bytes` from `data` that is not touched yet;
// nothing where the system has no such pages.
void adviseHugePages(const void* data, std::size_t bytes);

// Room for `count` items in `list`, in big pages where it is big.
template <class T, class A> void reserveHuge(std::vector<T, A>& list, std::size_t count) {
    list.reserve(count);
    adviseHugePages(list.data(), list.capacity() * sizeof(T));
}

// Memory for a table looked up at random: aligned to the cache line, and a
// big one mapped fresh in big pages where the system has them (the heap may
// hand back pages already mapped small).
void* allocateTable(std::size_t bytes);
void freeTable(void* data, std::size_t bytes);

template <class T> struct TableAllocator {
    using value_type = T;
    TableAllocator() = default;
    template <class U> TableAllocator(const TableAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateTable(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { freeTable(p, n * sizeof(T)); }
    friend bool operator==(const TableAllocator&, const TableAllocator&) { return true; }
};
template <class T> using Table = std::vector<T, TableAllocator<T>>;

} // namespace starloom
