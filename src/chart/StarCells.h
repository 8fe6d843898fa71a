// The stars sorted into square cells of the map, each cell's stars in index
// order with their coordinates beside them, so that a repaint of the chart
// reads only the cells its view meets. The chart keeps one with the map and
// makes it anew at the first paint after the stars changed.
#pragma once

#include "map/StarMap.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace starloom {

class StarCells {
public:
    struct Entry {
        std::int32_t index;
        std::uint16_t x, y;
    };
    // What a paint needs of a star, in index order: a seventh of its record.
    struct Star {
        std::uint16_t x, y, starType;
        // Its name's length without blanks at the end when every byte of it
        // is printable ASCII, which any chart font draws; else kOddName.
        std::uint8_t nameBytes;
    };
    static constexpr std::uint8_t kOddName = 255;
    static std::uint8_t nameBytesOf(std::string_view name);

    // The stars changed (moved, came or went): the next update sorts anew.
    void invalidate() { fresh_ = false; }
    // Sorts `stars` into cells unless nothing changed since the last time.
    void update(const std::vector<TStars>& stars);
    bool upToDate(const std::vector<TStars>& stars) const {
        return fresh_ && data_ == stars.data() && size_ == stars.size();
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return stars_.size(); }
    // Counts the sortings: what is made from the cells is made anew when it
    // changes.
    std::uint64_t generation() const { return generation_; }
    const Star& star(std::int32_t index) const { return stars_[static_cast<std::size_t>(index)]; }
    // The smallest and largest coordinates of the stars.
    std::int32_t minX() const { return minX_; }
    std::int32_t maxX() const { return maxX_; }
    std::int32_t minY() const { return minY_; }
    std::int32_t maxY() const { return maxY_; }

    // A cell's stars and what a paint may skip it by.
    struct Cell {
        const Entry* begin;
        const Entry* end;
        // The part of the area asked for that the cell covers, in ly; inner
        // cells lie in it whole.
        std::int32_t x0, x1, y0, y1;
        bool inner;
        std::uint8_t nameBytes; // the most of any of its stars
        std::uint32_t named;    // its stars with a name of any length
    };
    // Calls f(cell) for every cell that meets x0..x1, y0..y1 and has stars,
    // row by row.
    template <class F>
    void forEachCell(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, F f) const {
        std::int32_t c0, c1, r0, r1;
        if (!clip(x0, x1, y0, y1, c0, c1, r0, r1))
            return;
        const std::int32_t side = std::int32_t{1} << shift_;
        for (std::int32_t r = r0; r <= r1; ++r) {
            const std::int32_t low = minY_ + r * side;
            const std::int32_t cy0 = std::max(y0, low), cy1 = std::min(y1, low + side - 1);
            const bool innerY = cy0 == low && cy1 == low + side - 1;
            const std::size_t row = static_cast<std::size_t>(r) * cols_;
            for (std::int32_t c = c0; c <= c1; ++c) {
                const std::size_t cell = row + static_cast<std::size_t>(c);
                if (start_[cell] == start_[cell + 1])
                    continue;
                const std::int32_t left = minX_ + c * side;
                const std::int32_t cx0 = std::max(x0, left), cx1 = std::min(x1, left + side - 1);
                f(Cell{entries_.data() + start_[cell], entries_.data() + start_[cell + 1], cx0, cx1,
                       cy0, cy1, innerY && cx0 == left && cx1 == left + side - 1,
                       cellNames_[cell].longest, cellNames_[cell].named});
            }
        }
    }

    // Calls f(entry) for every star with x0 <= x <= x1 and y0 <= y <= y1,
    // cell row by cell row.
    template <class F>
    void forEachIn(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, F f) const {
        std::int32_t c0, c1, r0, r1;
        if (!clip(x0, x1, y0, y1, c0, c1, r0, r1))
            return;
        // Inner cells need no test; only the outer rows and columns do.
        const bool testX = x0 != minX_ || x1 != maxX_;
        for (std::int32_t r = r0; r <= r1; ++r) {
            const std::size_t row = static_cast<std::size_t>(r) * cols_;
            const Entry* at = entries_.data() + start_[row + static_cast<std::size_t>(c0)];
            const Entry* end = entries_.data() + start_[row + static_cast<std::size_t>(c1) + 1];
            const bool testY = r == r0 || r == r1;
            for (; at != end; ++at)
                if ((!testX || (at->x >= x0 && at->x <= x1)) &&
                    (!testY || (at->y >= y0 && at->y <= y1)))
                    f(*at);
        }
    }

private:
    // The area cut to the stars' extent, and the columns and rows of cells
    // it meets; false when it holds no star.
    bool clip(std::int32_t& x0, std::int32_t& x1, std::int32_t& y0, std::int32_t& y1,
              std::int32_t& c0, std::int32_t& c1, std::int32_t& r0, std::int32_t& r1) const {
        x0 = std::max(x0, minX_);
        y0 = std::max(y0, minY_);
        x1 = std::min(x1, maxX_);
        y1 = std::min(y1, maxY_);
        if (empty() || x0 > x1 || y0 > y1)
            return false;
        c0 = (x0 - minX_) >> shift_;
        c1 = (x1 - minX_) >> shift_;
        r0 = (y0 - minY_) >> shift_;
        r1 = (y1 - minY_) >> shift_;
        return true;
    }

    bool fresh_ = false;
    std::uint64_t generation_ = 0;
    const TStars* data_ = nullptr; // the list sorted last: another one is sorted anew
    std::size_t size_ = 0;
    std::int32_t minX_ = 0, maxX_ = -1, minY_ = 0, maxY_ = -1;
    std::int32_t shift_ = 0; // a cell is 2^shift_ ly square
    std::size_t cols_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_; // per cell, row by row; one more at the end
    std::vector<Entry> entries_;
    std::vector<Star> stars_;
    struct CellNames {
        std::uint32_t named = 0;   // the stars with a name
        std::uint8_t longest = 0;  // the most nameBytes of any
    };
    std::vector<CellNames> cellNames_;
};

} // namespace starloom
