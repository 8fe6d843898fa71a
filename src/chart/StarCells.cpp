/*
 * Rebuilds the cell index in one go: a compact copy of the stars and their extent, then the cell
 * size, then a counting sort into the cells. update() returns at once while the list has the same
 * address and length, so a change made in place is seen only after invalidate().
 */
#include "chart/StarCells.h"

#include <algorithm>
#include <cstring>

namespace starloom {

std::uint8_t StarCells::nameBytesOf(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ' ')
        --end;
    // Longer names share the marker, since 255 cannot serve as a length too.
    if (end >= kOddName)
        return kOddName;
    // Eight bytes at a time: one below the blank or from 0x7f up sets its
    // top bit here.
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t tops = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= end; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        // 'A' (0x41) gives 0x21 and 0x42, top bits clear; a tab (0x09) wraps to 0xe9 and 0x7f
        // rises to 0x80. A borrow or carry into the next byte starts only at a byte that is
        // already odd, so it cannot spoil the answer.
        if (((word - 0x20 * ones) | (word + 0x01 * ones) | word) & tops)
            return kOddName;
    }
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where
    // unsigned, the second.
    for (; i < end; ++i)
        if (name[i] < 0x20 || name[i] > 0x7e)
            return kOddName;
    return static_cast<std::uint8_t>(end);
}

void StarCells::update(const std::vector<TStars>& stars) {
    if (upToDate(stars))
        return;
    fresh_ = true;
    ++generation_;
    data_ = stars.data();
    size_ = stars.size();
    entries_.clear();
    start_.clear();
    stars_.clear();
    cellNames_.clear();
    if (stars.empty()) {
        minX_ = minY_ = 0;
        maxX_ = maxY_ = -1;
        return;
    }
    ExtentScan scan;
    stars_.resize(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const TStars& s = stars[i];
        scan.add(s.x, s.y);
        stars_[i] = {s.x, s.y, s.starType, nameBytesOf(s.name.view())};
    }
    const Extent e = scan.extent();
    minX_ = e.minX;
    maxX_ = e.maxX;
    minY_ = e.minY;
    maxY_ = e.maxY;
    // About eight stars a cell where they spread evenly, cells of 16 ly at
    // the least: a view reads few cells beyond its edges at any zoom.
    const double area = (static_cast<double>(e.sizeX) + 1) * (static_cast<double>(e.sizeY) + 1);
    const double perStar = area * 8 / static_cast<double>(stars.size());
    // An area of 100,000,000 with 8000 stars gives perStar 100,000: 256 squared is below it, 512
    // squared is not, so shift_ ends at 9.
    shift_ = 4;
    while (shift_ < 16 && double(1 << shift_) * double(1 << shift_) < perStar)
        ++shift_;
    cols_ = static_cast<std::size_t>(e.sizeX >> shift_) + 1;
    rows_ = static_cast<std::size_t>(e.sizeY >> shift_) + 1;
    const auto cellOf = [&](const Star& s) {
        return static_cast<std::size_t>((s.y - minY_) >> shift_) * cols_ +
               static_cast<std::size_t>((s.x - minX_) >> shift_);
    };
    // Counting sort: a cell's stars stay in index order.
    start_.assign(cols_ * rows_ + 1, 0);
    cellNames_.assign(cols_ * rows_, {});
    for (const Star& s : stars_) {
        const std::size_t cell = cellOf(s);
        // Counted one place up, so the sums below turn counts 2, 0, 3 into starts 0, 2, 2, 5: each
        // cell ends where the next begins.
        ++start_[cell + 1];
        CellNames& names = cellNames_[cell];
        names.longest = std::max(names.longest, s.nameBytes);
        names.named += s.nameBytes != 0;
    }
    for (std::size_t c = 1; c < start_.size(); ++c)
        start_[c] += start_[c - 1];
    // A copy, because placing the stars advances it while start_ must keep the cells' beginnings.
    std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
    entries_.resize(stars.size());
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const Star& s = stars_[i];
        entries_[next[cellOf(s)]++] = {static_cast<std::int32_t>(i), s.x, s.y};
    }
}

} // namespace starloom
