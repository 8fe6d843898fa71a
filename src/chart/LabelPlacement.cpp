#include "chart/LabelPlacement.h"

#include "util/Text.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace starloom {

namespace {

std::int32_t ceil64(std::int64_t v) {
    return static_cast<std::int32_t>((v + 63) / 64);
}

// Boxes to a cell on average, at most, for keeping the boxes.
constexpr std::int64_t kBoxesPerCell = 1;

constexpr LabelPlace kTried[] = {LabelPlace::Right, LabelPlace::Left, LabelPlace::Above,
                                 LabelPlace::Below};

// Counting-sort keys: three groups of 22 temperatures, the hottest first and
// types outside 1..21 last in their group.
constexpr std::uint32_t kTypes = 22;
std::uint32_t orderKey(const LabelStar& s) {
    const std::uint32_t group = s.current ? 0 : s.selected ? 1 : 2;
    const std::uint32_t heat = s.starType >= 1 && s.starType <= 21 ? s.starType : 0;
    return group * kTypes + (21 - heat);
}

} // namespace

LabelMetrics LabelMetrics::fixed(std::int32_t advance64, std::int32_t height) {
    LabelMetrics m;
    m.advance.fill(advance64);
    m.height = height;
    m.fixedPitch = true;
    return m;
}

const LabelMetrics& LabelMetrics::standard() {
    // An 11 px fixed-pitch font: 7 px a character, 13 px a line.
    static const LabelMetrics m = fixed(7 * 64, 13);
    return m;
}

std::int32_t LabelMetrics::width(std::string_view text) const {
    text = withoutTrailingBlanks(text);
    // Bytes below the blank and the soft hyphen may have advances of their own.
    if (fixedPitch || (pitch > 0 && std::none_of(text.begin(), text.end(), [](char c) {
                           const auto b = static_cast<unsigned char>(c);
                           return b < 0x20 || b == 0xad;
                       })))
        return ceil64(static_cast<std::int64_t>(text.size()) * (fixedPitch ? advance[' '] : pitch));
    std::int64_t sum = 0;
    for (const char c : text)
        sum += advance[static_cast<unsigned char>(c)];
    return ceil64(sum);
}

// The boxes' cells, in px.
constexpr std::int32_t kCellWidth = 64;
constexpr std::int32_t kCellHeight = 16;

void LabelPlacement::Taken::reset(const LabelBox& area, bool bits) {
    area_ = area;
    bits_ = bits;
    sieved_ = false;
    const auto columns = static_cast<std::size_t>(std::max(area.right - area.left, 0));
    const auto height = static_cast<std::size_t>(std::max(area.bottom - area.top, 0));
    if (bits) {
        stride_ = (columns + 63) / 64;
        words_.assign(stride_ * height, 0);
        return;
    }
    columns_ = static_cast<std::int32_t>((columns + kCellWidth - 1) / kCellWidth);
    cellRows_ = static_cast<std::int32_t>((height + kCellHeight - 1) / kCellHeight);
    heads_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(cellRows_), -1);
    nodes_.clear();
}

inline LabelBox LabelPlacement::Taken::within(const LabelBox& box) const {
    return {std::max(box.left, area_.left) - area_.left, std::max(box.top, area_.top) - area_.top,
            std::min(box.right, area_.right) - area_.left,
            std::min(box.bottom, area_.bottom) - area_.top};
}

template <class CellWork>
bool LabelPlacement::Taken::cells(const LabelBox& box, CellWork work) const {
    const auto [left, top, right, bottom] = within(box);
    if (left >= right || top >= bottom)
        return true;
    for (std::int32_t r = top / kCellHeight; r <= (bottom - 1) / kCellHeight; ++r)
        for (std::int32_t c = left / kCellWidth; c <= (right - 1) / kCellWidth; ++c)
            if (!work(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(c)))
                return false;
    return true;
}

template <class RowWork>
inline bool LabelPlacement::Taken::rows(const LabelBox& box, RowWork work) const {
    const auto [left, top, right, bottom] = within(box);
    if (left >= right || top >= bottom)
        return true;
    const auto first = static_cast<std::size_t>(left) >> 6;
    const auto last = static_cast<std::size_t>(right - 1) >> 6;
    const std::uint64_t firstMask = ~std::uint64_t{0} << (left & 63);
    const std::uint64_t lastMask = ~std::uint64_t{0} >> (63 - ((right - 1) & 63));
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint64_t* row = words_.data() + static_cast<std::size_t>(y) * stride_;
        if (first == last) {
            if (!work(row[first], firstMask & lastMask))
                return false;
            continue;
        }
        if (!work(row[first], firstMask))
            return false;
        for (std::size_t w = first + 1; w < last; ++w)
            if (!work(row[w], ~std::uint64_t{0}))
                return false;
        if (!work(row[last], lastMask))
            return false;
    }
    return true;
}

inline void LabelPlacement::Taken::take(const LabelBox& box) {
    if (bits_) {
        rows(box, [](std::uint64_t& word, std::uint64_t mask) {
            word |= mask;
            return true;
        });
        return;
    }
    if (box.empty())
        return;
    cells(box, [&](std::size_t cell) {
        nodes_.push_back({box, heads_[cell]});
        heads_[cell] = static_cast<std::int32_t>(nodes_.size() - 1);
        return true;
    });
}

void LabelPlacement::Taken::takeDots(std::span<const LabelStar> stars,
                                     std::span<const LabelPoint> others, std::int32_t radius) {
    const std::int32_t side = 2 * (radius + 1);
    if (!bits_ || stride_ == 0 || side > 64) {
        for (const LabelStar& s : stars)
            take(dotBox(s.x, s.y, radius));
        for (const LabelPoint& d : others)
            take(dotBox(d.x, d.y, radius));
        return;
    }
    // The dots all have one size: a bit at each one's corner, spread over
    // the dot's width and height, sets the same pixels as taking each box.
    // Dots the area's edge cuts are taken one by one.
    corners_.assign(words_.size(), 0);
    const auto corner = [&](std::int32_t x, std::int32_t y) {
        const LabelBox box = dotBox(x, y, radius);
        if (box.left < area_.left || box.top < area_.top || box.right > area_.right ||
            box.bottom > area_.bottom) {
            take(box);
            return;
        }
        const auto cx = static_cast<std::size_t>(box.left - area_.left);
        const auto cy = static_cast<std::size_t>(box.top - area_.top);
        corners_[cy * stride_ + (cx >> 6)] |= std::uint64_t{1} << (cx & 63);
    };
    for (const LabelStar& s : stars)
        corner(s.x, s.y);
    for (const LabelPoint& d : others)
        corner(d.x, d.y);
    const std::size_t rowCount = words_.size() / stride_;
    // Each row ORed with those above it, by doubling spans, from the bottom
    // up so that each pass reads the rows of the pass before.
    const auto down = [&](std::size_t span) {
        for (std::size_t y = rowCount; y-- > span;)
            for (std::size_t w = 0; w < stride_; ++w)
                corners_[y * stride_ + w] |= corners_[(y - span) * stride_ + w];
    };
    const auto spread = static_cast<std::size_t>(side);
    std::size_t span = 1;
    for (; span * 2 <= spread; span *= 2)
        down(span);
    if (span < spread)
        down(spread - span);
    // The same along each row, to the left: bit x of word w stands for
    // column 64 w + x.
    const auto right = [&](int shift) {
        for (std::size_t y = 0; y < rowCount; ++y) {
            std::uint64_t* row = corners_.data() + y * stride_;
            for (std::size_t w = stride_; w-- > 0;)
                row[w] |= (row[w] << shift) | (w > 0 ? row[w - 1] >> (64 - shift) : 0);
        }
    };
    int reach = 1;
    for (; reach * 2 <= side; reach *= 2)
        right(reach);
    if (reach < side)
        right(side - reach);
    for (std::size_t k = 0; k < words_.size(); ++k)
        words_[k] |= corners_[k];
}

void LabelPlacement::Taken::sieve(std::int32_t width, std::int32_t height) {
    if (!bits_ || stride_ == 0 || width <= 0 || height <= 0)
        return;
    width = std::min(width, 64);
    const std::size_t rowCount = words_.size() / stride_;
    open_ = words_;
    // Each row ORed with those below it, by doubling spans: then a bit is
    // set where a pixel of the column below it is taken.
    const auto down = [&](std::size_t span) {
        for (std::size_t y = 0; y + span < rowCount; ++y)
            for (std::size_t w = 0; w < stride_; ++w)
                open_[y * stride_ + w] |= open_[(y + span) * stride_ + w];
    };
    std::size_t span = 1;
    for (; span * 2 <= static_cast<std::size_t>(height); span *= 2)
        down(span);
    if (span < static_cast<std::size_t>(height))
        down(static_cast<std::size_t>(height) - span);
    // The same along each row, to the right: bit x of word w stands for
    // column 64 w + x.
    const auto right = [&](int shift) {
        for (std::size_t y = 0; y < rowCount; ++y) {
            std::uint64_t* row = open_.data() + y * stride_;
            for (std::size_t w = 0; w < stride_; ++w)
                row[w] |= (row[w] >> shift) | (w + 1 < stride_ ? row[w + 1] << (64 - shift) : 0);
        }
    };
    int reach = 1;
    for (; reach * 2 <= width; reach *= 2)
        right(reach);
    if (reach < width)
        right(width - reach);
    for (std::uint64_t& word : open_)
        word = ~word;
    sieved_ = true;
}

inline bool LabelPlacement::Taken::mayBeFree(const LabelBox& box) const {
    if (!sieved_ || box.left < area_.left || box.top < area_.top || box.left >= area_.right ||
        box.top >= area_.bottom)
        return true;
    const auto x = static_cast<std::size_t>(box.left - area_.left);
    const auto y = static_cast<std::size_t>(box.top - area_.top);
    return (open_[y * stride_ + (x >> 6)] >> (x & 63)) & 1;
}

inline bool LabelPlacement::Taken::free(const LabelBox& box) const {
    if (bits_)
        return rows(box,
                    [](const std::uint64_t& word, std::uint64_t mask) { return !(word & mask); });
    // Only what lies in the area counts, as with the pixels.
    const LabelBox clipped{std::max(box.left, area_.left), std::max(box.top, area_.top),
                           std::min(box.right, area_.right), std::min(box.bottom, area_.bottom)};
    return cells(clipped, [&](std::size_t cell) {
        // Neither box is empty here.
        for (std::int32_t n = heads_[cell]; n >= 0;) {
            const Node& node = nodes_[static_cast<std::size_t>(n)];
            if (node.box.left < clipped.right && clipped.left < node.box.right &&
                node.box.top < clipped.bottom && clipped.top < node.box.bottom)
                return false;
            n = node.next;
        }
        return true;
    });
}

namespace {

// Calls put(place in the order, n) for each star n: a counting sort that
// writes each star once, in a stream per key.
template <class Put>
void sortForPlacing(std::span<const LabelStar> stars, Put put) {
    std::array<std::uint32_t, 3 * kTypes + 1> start{};
    for (const LabelStar& s : stars)
        ++start[orderKey(s) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    for (std::uint32_t n = 0; n < stars.size(); ++n)
        put(start[orderKey(stars[n])]++, n);
}

} // namespace

void LabelPlacement::order(std::vector<std::uint32_t>& out, std::span<const LabelStar> stars) {
    out.resize(stars.size());
    sortForPlacing(stars, [&](std::uint32_t at, std::uint32_t n) { out[at] = n; });
}

void LabelPlacement::place(std::span<const LabelStar> stars, std::span<const LabelPoint> others,
                           std::int32_t radius, std::int32_t height, const LabelBox& view) {
    places_.assign(stars.size(), LabelPlace::None);
    shown_ = 0;
    labelled_ = 0;
    constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
    std::int32_t minX = big, minY = big, maxX = -big, maxY = -big, widest = 0;
    for (const LabelStar& s : stars) {
        if (s.width <= 0)
            continue;
        ++labelled_;
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        widest = std::max(widest, s.width);
    }
    if (labelled_ == 0)
        return;
    // Every candidate box lies in here; dots beyond it cannot meet one.
    const std::int32_t reach = radius + 1;
    const LabelBox area{minX - reach - widest, minY - reach - height, maxX + reach + widest,
                        maxY + reach + height};
    // The boxes while there are few to a cell: each test then reads a handful.
    const std::int64_t cellCount = (std::int64_t{area.right - area.left} / kCellWidth + 1) *
                                   (std::int64_t{area.bottom - area.top} / kCellHeight + 1);
    const auto most = static_cast<std::int64_t>(stars.size() + others.size()) + labelled_;
    taken_.reset(area, storage_ == Storage::Bits ||
                           (storage_ == Storage::Either && most > kBoxesPerCell * cellCount));
    taken_.takeDots(stars, others, radius);

    // Where the dots leave no room for the narrowest label anywhere around
    // a star, it stays without one, as the dots stay: such stars are not
    // tried. Every place of a label lies in the area.
    std::int32_t narrowest = big;
    for (const LabelStar& s : stars)
        if (s.width > 0)
            narrowest = std::min(narrowest, s.width);
    taken_.sieve(narrowest, height);
    candidates_.clear();
    for (std::uint32_t n = 0; n < stars.size(); ++n) {
        const LabelStar& s = stars[n];
        if (s.width <= 0)
            continue;
        bool room = s.current;
        for (std::size_t k = 0; k < std::size(kTried) && !room; ++k)
            room = taken_.mayBeFree(labelBox(kTried[k], s.x, s.y, radius, s.width, height));
        if (room)
            candidates_.push_back(n);
    }
    // The candidates copied in their order, so that the loop below reads
    // them one after the other.
    std::array<std::uint32_t, 3 * kTypes + 1> start{};
    for (const std::uint32_t n : candidates_)
        ++start[orderKey(stars[n]) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    sorted_.resize(candidates_.size());
    for (const std::uint32_t n : candidates_) {
        const LabelStar& s = stars[n];
        sorted_[start[orderKey(s)]++] = {s.x, s.y, s.width, n, s.current};
    }
    for (const Sorted& s : sorted_) {
        const std::uint32_t n = s.n;
        // Places inside the view first, then those the edge cuts; each box
        // is tested once.
        std::array<LabelBox, std::size(kTried)> boxes;
        unsigned cut = 0; // a bit for each place the edge cuts
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const LabelBox& box = boxes[k] = labelBox(kTried[k], s.x, s.y, radius, s.width, height);
            if (box.left < view.left || box.top < view.top || box.right > view.right ||
                box.bottom > view.bottom)
                cut |= 1u << k;
        }
        for (const unsigned wanted : {0u, 1u}) {
            for (std::size_t k = 0; k < boxes.size() && places_[n] == LabelPlace::None; ++k)
                if (((cut >> k) & 1u) == wanted && taken_.free(boxes[k])) {
                    taken_.take(boxes[k]);
                    places_[n] = kTried[k];
                }
            if (!cut)
                break;
        }
        if (places_[n] == LabelPlace::None && s.current) {
            places_[n] = LabelPlace::Right;
            taken_.take(labelBox(LabelPlace::Right, s.x, s.y, radius, s.width, height));
        }
        if (places_[n] != LabelPlace::None)
            ++shown_;
    }
}

} // namespace starloom
