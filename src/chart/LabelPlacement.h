// Which star labels the chart can show so that none covers another label or a
// star: each is tried right of its star, then left, above and below, and left
// out when it fits nowhere. The order is fixed by the stars themselves, not by
// the view, so that panning does not make labels jump.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace starloom {

// A label's size in chart pixels, from the chart font.
struct LabelMetrics {
    std::array<std::int32_t, 256> advance{}; // 1/64 px for each Windows-1252 byte
    std::int32_t height = 0;
    bool fixedPitch = false; // every byte's advance the same: width by counting
    // Where not, the advance every byte from the blank up but the soft hyphen
    // has, if they share one; else 0.
    std::int32_t pitch = 0;

    // Every byte `advance64` / 64 px wide.
    static LabelMetrics fixed(std::int32_t advance64, std::int32_t height);
    // The chart font's usual figures, for a layout made without a font.
    static const LabelMetrics& standard();

    // Of the text as drawn: blanks at its end leave no ink and take no room.
    std::int32_t width(std::string_view text) const;
};

// A box of pixels from (left, top) to (right, bottom), both ends excluded.
struct LabelBox {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool meets(const LabelBox& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    bool operator==(const LabelBox&) const = default;
};

enum class LabelPlace : std::uint8_t { Right, Left, Above, Below, None };

// The label's box at `place` beside a star at (x, y) whose dot reaches
// radius + 1 px from its centre; Right is where labels have always stood.
// Inline: the placement asks for it some million times a repaint.
inline LabelBox labelBox(LabelPlace place, std::int32_t x, std::int32_t y, std::int32_t radius,
                         std::int32_t width, std::int32_t height) {
    const std::int32_t reach = radius + 1;
    std::int32_t left = x + reach;
    std::int32_t top = y + reach;
    switch (place) {
    case LabelPlace::Right:
    case LabelPlace::None:
        break;
    case LabelPlace::Left:
        left = x - reach - width;
        break;
    case LabelPlace::Above:
        left = x - width / 2;
        top = y - reach - height;
        break;
    case LabelPlace::Below:
        left = x - width / 2;
        break;
    }
    return {left, top, left + width, top + height};
}
// The box a star's dot covers.
inline LabelBox dotBox(std::int32_t x, std::int32_t y, std::int32_t radius) {
    const std::int32_t reach = radius + 1;
    return {x - reach, y - reach, x + reach, y + reach};
}

struct LabelStar {
    std::int32_t x = 0, y = 0; // its centre, px
    std::int32_t width = 0;    // of its label; 0: it has none
    std::int32_t index = 0;    // its ID - 1
    std::uint16_t starType = 0;
    bool current = false;
    bool selected = false;
};

// A pixel of the chart.
struct LabelPoint {
    std::int32_t x = 0, y = 0;
};

// The placement's storage, kept from one paint to the next.
class LabelPlacement {
public:
    // What is taken is kept as pixels, one bit each, where the stars are
    // dense, and as a list of boxes sorted into cells where they are few:
    // clearing the pixels of a whole chart would cost more than the boxes.
    // Both give the same places.
    enum class Storage { Either, Bits, Boxes };
    void setStorage(Storage storage) { storage_ = storage; }

    // Places the labels of `stars` (given in ascending index order) among the
    // dots of every one of them and of `others`, the stars near enough to
    // matter that have no label here. The current star's label is shown even
    // where it fits nowhere, at Right. A place wholly inside `view` goes
    // before one that the chart's edge would cut.
    void place(std::span<const LabelStar> stars, std::span<const LabelPoint> others,
               std::int32_t radius, std::int32_t height, const LabelBox& view = kAnywhere);
    static constexpr LabelBox kAnywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

    // For each star of the last place(), where its label went.
    const std::vector<LabelPlace>& places() const { return places_; }
    std::int32_t shown() const { return shown_; }
    std::int32_t labelled() const { return labelled_; }

    // How the stars are tried: the current star, the selected ones, then the
    // rest; within each the hottest type first, then by index. Positions in
    // `stars`, which is in ascending index order.
    static void order(std::vector<std::uint32_t>& out, std::span<const LabelStar> stars);

private:
    // What is taken, over the box every candidate lies in.
    class Taken {
    public:
        void reset(const LabelBox& area, bool bits);
        void take(const LabelBox& box);
        // Takes the dot of each star: as take(dotBox) for each, in fewer steps.
        void takeDots(std::span<const LabelStar> stars, std::span<const LabelPoint> others,
                      std::int32_t radius);
        bool free(const LabelBox& box) const;
        // Notes, as pixels, where a box `width` (at most 64) by `height` px
        // is free of what is taken now; without pixels, nothing.
        void sieve(std::int32_t width, std::int32_t height);
        // False when `box`, at least that large, cannot be free now or later.
        bool mayBeFree(const LabelBox& box) const;

    private:
        // Rows of `area`'s width in words, its columns counted from area.left.
        template <class RowWork>
        bool rows(const LabelBox& box, RowWork work) const;
        // The part of a box in the area, counted from its top-left corner.
        LabelBox within(const LabelBox& box) const;
        // The cells a box meets, clipped to the area.
        template <class CellWork>
        bool cells(const LabelBox& box, CellWork work) const;
        LabelBox area_;
        bool bits_ = true;
        std::size_t stride_ = 0;
        mutable std::vector<std::uint64_t> words_;
        std::vector<std::uint64_t> corners_; // as words_: a bit at each dot's top-left corner
        bool sieved_ = false;
        std::vector<std::uint64_t> open_; // as words_: a bit where such a box starts free
        struct Node {
            LabelBox box;
            std::int32_t next;
        };
        std::int32_t columns_ = 0, cellRows_ = 0;
        std::vector<std::int32_t> heads_; // per cell, its first node; -1: none
        std::vector<Node> nodes_;
    };

    Storage storage_ = Storage::Either;
    Taken taken_;
    struct Sorted {
        std::int32_t x, y, width;
        std::uint32_t n; // its position in the stars
        bool current;
    };
    std::vector<Sorted> sorted_;
    std::vector<std::uint32_t> candidates_;
    std::vector<LabelPlace> places_;
    std::int32_t shown_ = 0;
    std::int32_t labelled_ = 0;
};

} // namespace starloom
