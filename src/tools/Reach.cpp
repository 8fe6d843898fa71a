/*
 * Finds the pairs of stars within a range and joins them into groups. CellIndex sorts star indices
 * by grid cell, eachLink looks through the 3 x 3 cells around each star and hands every qualifying
 * pair to a callback once. computeReach counts the links there and merges groups with a union-find
 * array, while reachLinks just collects the pairs, so both see the same links.
 */
#include "tools/Reach.h"

#include <algorithm>
#include <numeric>

namespace starloom {

namespace {

// Stars sorted by the cell of side `range` they lie in, row by row.
class CellIndex {
public:
    // A range of 0 would divide by zero. Cells of side 1 are enough then, as only stars on the
    // same position link.
    CellIndex(const std::vector<TStars>& stars, std::int32_t range) : side_(std::max(range, 1)) {
        entries_.reserve(stars.size());
        for (std::size_t i = 0; i < stars.size(); ++i)
            entries_.push_back(
                {keyOf(stars[i].x / side_, stars[i].y / side_), static_cast<std::int32_t>(i)});
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }

    // Calls visit(j) for every star j in the 3 x 3 cells around (x, y).
    template <class Visit> void around(std::int32_t x, std::int32_t y, Visit visit) const {
        const std::int32_t cx = x / side_;
        const std::int32_t cy = y / side_;
        for (std::int32_t row = cy - 1; row <= cy + 1; ++row) {
            if (row < 0)
                continue;
            // A row's keys are contiguous, so one run from `from` to `to` covers its three cells.
            // Column -1 would turn into the largest 32-bit column and empty that run, hence the
            // lower bound of 0.
            const std::uint64_t from = keyOf(std::max(cx - 1, 0), row);
            const std::uint64_t to = keyOf(cx + 1, row);
            auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                       [](const Entry& e, std::uint64_t k) { return e.key < k; });
            for (; it != entries_.end() && it->key <= to; ++it)
                visit(it->index);
        }
    }

private:
    struct Entry {
        std::uint64_t key;
        std::int32_t index;
    };
    // The row fills the high half, so sorting by key orders by row first and by column within it.
    static std::uint64_t keyOf(std::int32_t cx, std::int32_t cy) {
        return static_cast<std::uint64_t>(cy) << 32 | static_cast<std::uint32_t>(cx);
    }
    std::int32_t side_;
    std::vector<Entry> entries_;
};

template <class Link>
void eachLink(const std::vector<TStars>& stars, std::int32_t range, Link link) {
    const CellIndex cells(stars, range);
    // Squares are compared, so no root is rounded. They need 64 bits: a range of 60000 gives
    // 3,600,000,000.
    const std::int64_t reach2 = static_cast<std::int64_t>(range) * range;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const TStars& a = stars[i];
        cells.around(a.x, a.y, [&](std::int32_t j) {
            // Each pair turns up from both of its stars, and each star finds itself. Keeping only
            // j > i reports a link once, with the lower index first.
            if (static_cast<std::size_t>(j) <= i)
                return;
            const std::int64_t dx = std::int64_t{a.x} - stars[static_cast<std::size_t>(j)].x;
            const std::int64_t dy = std::int64_t{a.y} - stars[static_cast<std::size_t>(j)].y;
            if (dx * dx + dy * dy <= reach2)
                link(static_cast<std::int32_t>(i), j);
        });
    }
}

// Follows the parents up to the star that is its own parent. On the way each visited entry is
// pointed at its grandparent, which keeps later walks short.
std::int32_t findRoot(std::vector<std::int32_t>& parent, std::int32_t i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        auto& p = parent[static_cast<std::size_t>(i)];
        p = parent[static_cast<std::size_t>(p)];
        i = p;
    }
    return i;
}

} // namespace

Reach computeReach(const std::vector<TStars>& stars, std::int32_t range) {
    Reach r;
    r.range = range;
    const std::size_t n = stars.size();
    r.links.assign(n, 0);
    std::vector<std::int32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    eachLink(stars, range, [&](std::int32_t i, std::int32_t j) {
        ++r.links[static_cast<std::size_t>(i)];
        ++r.links[static_cast<std::size_t>(j)];
        const std::int32_t a = findRoot(parent, i);
        const std::int32_t b = findRoot(parent, j);
        // The lower index becomes the root, so a root is the first star of its group. The
        // numbering below relies on this.
        if (a != b)
            parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    });
    // Groups numbered in the order of their first star.
    r.group.assign(n, -1);
    std::vector<std::int32_t> sizes;
    for (std::size_t i = 0; i < n; ++i) {
        const auto root = static_cast<std::size_t>(findRoot(parent, static_cast<std::int32_t>(i)));
        // With links 0-2 and 1-3 the roots are 0, 1, 0, 1. Stars 0 and 1 open groups 0 and 1, and
        // stars 2 and 3 then find their root already numbered.
        if (r.group[root] < 0) {
            r.group[root] = static_cast<std::int32_t>(sizes.size());
            sizes.push_back(0);
        }
        r.group[i] = r.group[root];
        ++sizes[static_cast<std::size_t>(r.group[i])];
        r.isolated += r.links[i] == 0;
        r.deadEnds += r.links[i] == 1;
    }
    r.groups = static_cast<std::int32_t>(sizes.size());
    r.largestGroup = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    return r;
}

std::vector<std::pair<std::int32_t, std::int32_t>> reachLinks(const std::vector<TStars>& stars,
                                                              std::int32_t range) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    eachLink(stars, range, [&](std::int32_t i, std::int32_t j) { out.emplace_back(i, j); });
    return out;
}

} // namespace starloom
