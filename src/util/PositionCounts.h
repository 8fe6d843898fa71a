// How many stars stand on each exact position: an open-addressing table keyed
// by the 16-bit x and y, so that "is anything here?" costs the same on a map
// of ten stars or of a hundred thousand.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace starloom {

class PositionCounts {
public:
    explicit PositionCounts(std::size_t expected = 0) {
        std::size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        reset(size);
    }

    std::uint32_t count(std::uint16_t x, std::uint16_t y) const {
        const std::uint64_t* slot = lookup(x, y);
        return slot ? static_cast<std::uint32_t>(*slot) : 0;
    }
    bool contains(std::uint16_t x, std::uint16_t y) const { return count(x, y) != 0; }

    // Returns the count before the star was added.
    std::uint32_t add(std::uint16_t x, std::uint16_t y) {
        std::uint64_t& slot = find(x, y);
        const auto before = static_cast<std::uint32_t>(slot);
        ++slot;
        return before;
    }
    void remove(std::uint16_t x, std::uint16_t y) {
        auto* slot = const_cast<std::uint64_t*>(lookup(x, y));
        if (slot && static_cast<std::uint32_t>(*slot) != 0)
            --*slot;
    }

private:
    // A slot holds (key + 1) in its high half and the count in its low half;
    // 0 is an empty slot. Emptied positions keep their slot with count 0.
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;
    int shift_ = 0;
    std::size_t used_ = 0;

    static std::uint64_t tagOf(std::uint16_t x, std::uint16_t y) {
        return ((std::uint64_t{x} << 16) | y) + 1;
    }
    std::size_t slotOf(std::uint64_t tag) const {
        return static_cast<std::size_t>((tag * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void reset(std::size_t size) {
        slots_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
    }
    const std::uint64_t* lookup(std::uint16_t x, std::uint16_t y) const {
        const std::uint64_t tag = tagOf(x, y);
        for (std::size_t i = slotOf(tag);; i = (i + 1) & mask_) {
            if (slots_[i] == 0)
                return nullptr;
            if ((slots_[i] >> 32) == tag)
                return &slots_[i];
        }
    }
    std::uint64_t& find(std::uint16_t x, std::uint16_t y) {
        const std::uint64_t tag = tagOf(x, y);
        for (std::size_t i = slotOf(tag);; i = (i + 1) & mask_) {
            if (slots_[i] == 0) {
                if ((used_ + 1) * 2 > slots_.size()) {
                    grow();
                    return find(x, y);
                }
                ++used_;
                slots_[i] = tag << 32;
                return slots_[i];
            }
            if ((slots_[i] >> 32) == tag)
                return slots_[i];
        }
    }
    void grow() {
        std::vector<std::uint64_t> old = std::move(slots_);
        reset(old.size() * 2);
        for (std::uint64_t slot : old) {
            if (slot == 0)
                continue;
            std::size_t i = slotOf(slot >> 32);
            while (slots_[i] != 0)
                i = (i + 1) & mask_;
            slots_[i] = slot;
        }
    }
};

} // namespace starloom
