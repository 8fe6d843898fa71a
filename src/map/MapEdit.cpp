/*
 * Undoes and redoes changes to a star map's stars, selection, current star and extent. An edit is
 * built before its change, which is when the base captures the old state and some subclasses copy
 * star data; finish() then captures the new state. undo() and redo() let the subclass put the
 * stars right first and write the captured state afterwards. The stored indices and star order fit
 * only the map the edit was made on, so edits have to be undone in reverse order and redone in
 * forward order. Removal and reinsertion also renumber the drawn stars, which are not part of the
 * captured state.
 */
#include "map/MapEdit.h"

#include <algorithm>
#include <cstring>

namespace starloom {

namespace {

// New index of every old one after removing the ascending indices; -1 for a
// removed star.
std::vector<std::int32_t> indicesAfterRemoval(std::size_t count,
                                              const std::vector<std::int32_t>& removed) {
    // One cursor walks the removed list alongside the stars, so the list must be ascending and
    // free of duplicates: a repeated index would hold the cursor there and the later ones would be
    // kept. For count 5 and removed {1, 3} the result is {0, -1, 1, -1, 2}.
    std::vector<std::int32_t> result(count);
    std::size_t next = 0;
    std::int32_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (next < removed.size() && static_cast<std::size_t>(removed[next]) == i) {
            result[i] = -1;
            ++next;
        } else {
            result[i] = kept++;
        }
    }
    return result;
}

// Entries whose star is gone, or that lie outside the table, are dropped; the rest keep their
// order.
void renumber(std::vector<std::int32_t>& entries, const std::vector<std::int32_t>& newIndex) {
    std::vector<std::int32_t> out;
    out.reserve(entries.size());
    for (const std::int32_t e : entries)
        if (e >= 0 && static_cast<std::size_t>(e) < newIndex.size() && newIndex[e] >= 0)
            out.push_back(newIndex[e]);
    entries = std::move(out);
}

} // namespace

EditState EditState::of(const StarMap& map) {
    return {map.selection(), map.currentStar, map.extent};
}

void EditState::restore(StarMap& map) const {
    map.currentStar = currentStar;
    map.extent = extent;
    if (map.selection() != selection)
        map.setSelection(selection);
}

void PackedNames::append(std::string_view name) {
    // Padded names end in dozens of blanks: skip them eight at a time.
    std::size_t trimmed = name.size();
    while (trimmed >= 8 && std::memcmp(name.data() + trimmed - 8, "        ", 8) == 0)
        trimmed -= 8;
    while (trimmed > 0 && name[trimmed - 1] == ' ')
        --trimmed;
    // Lengths as 7-bit groups: almost always one byte each.
    char lengths[20];
    std::size_t used = 0;
    // The trimmed length goes first, then the blank count, each with its low group first and the
    // high bit set on every byte but its last. 200 becomes 0xC8 0x01. Twenty bytes hold both,
    // since a 64-bit length needs at most ten groups.
    for (std::size_t n : {trimmed, name.size() - trimmed}) {
        while (n >= 0x80) {
            lengths[used++] = static_cast<char>(0x80 | (n & 0x7F));
            n >>= 7;
        }
        lengths[used++] = static_cast<char>(n);
    }
    data_.append(lengths, used);
    data_.append(name.data(), trimmed);
}

// Names come back in the order they were appended. There is no end marker or check, so call this
// at most once per appended name.
std::string_view PackedNames::Reader::next() {
    auto getLength = [this] {
        std::size_t n = 0;
        int shift = 0;
        for (;;) {
            const auto byte = static_cast<unsigned char>(data_[at_++]);
            // The reverse of append's grouping: 0xC8 0x01 gives 72 + (1 << 7) = 200.
            n |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return n;
            shift += 7;
        }
    };
    const std::size_t trimmed = getLength();
    const std::size_t blanks = getLength();
    name_.assign(data_, at_, trimmed);
    name_.append(blanks, ' ');
    at_ += trimmed;
    return name_;
}

MapEdit::MapEdit(const StarMap& map, MapChanges changes)
    : changes_(changes), before_(EditState::of(map)) {}

void MapEdit::finish(const StarMap& map) {
    after_ = EditState::of(map);
    // Side effects are added to the flags given at construction only where they really happened,
    // so views are not told of a selection or extent that stayed the same.
    if (after_.selection != before_.selection)
        changes_ |= MapChange::Selection;
    if (after_.currentStar != before_.currentStar)
        changes_ |= MapChange::CurrentStar;
    if (after_.extent != before_.extent)
        changes_ |= MapChange::Extent;
}

void MapEdit::undo(StarMap& map) {
    // The stars go first because some star steps alter the selection and current star themselves,
    // as removeStars does; restoring last makes the captured state win.
    undoStars(map);
    before_.restore(map);
}

void MapEdit::redo(StarMap& map) {
    redoStars(map);
    after_.restore(map);
}

MapChanges MapEdit::changes() const {
    return changes_;
}

std::size_t MapEdit::heldBytes() const {
    return sizeof(*this) + starBytes() +
           (before_.selection.capacity() + after_.selection.capacity()) * sizeof(std::int32_t);
}

NamesEdit::NamesEdit(const StarMap& map) : MapEdit(map, MapChange::NamesOrTypes) {
    names_.reserve(map.stars.size() * 16);
    for (const TStars& s : map.stars)
        names_.append(s.name.view());
    names_.compact();
}

// The map's names are packed before any is overwritten, and the pack then trades places with the
// stored one, so the next call reverses this one. The star count must be the one the stored pack
// was made with.
void NamesEdit::swap(StarMap& map) {
    PackedNames current;
    current.reserve(names_.bytes());
    for (const TStars& s : map.stars)
        current.append(s.name.view());
    current.compact();
    PackedNames::Reader reader(names_);
    for (TStars& s : map.stars)
        s.name = reader.next();
    names_ = std::move(current);
}

// A negative index turns into a huge unsigned one, so at() throws for it as for one past the end.
StarEdit::StarEdit(const StarMap& map, std::int32_t index)
    : MapEdit(map, MapChange::Positions | MapChange::NamesOrTypes), index_(index),
      star_(map.stars.at(static_cast<std::size_t>(index))) {}

void StarEdit::swap(StarMap& map) {
    TStars& s = map.stars.at(static_cast<std::size_t>(index_));
    std::swap(s.name, star_.name);
    std::swap(s.starType, star_.starType);
    std::swap(s.x, star_.x);
    std::swap(s.y, star_.y);
}

MirrorEdit::MirrorEdit(const StarMap& map, MirrorAxis axis)
    : MapEdit(map, MapChange::Positions), axis_(axis), extent_(map.extent) {}

void MirrorEdit::undoStars(StarMap& map) {
    mirrorPositions(map, axis_, extent_);
}

void MirrorEdit::redoStars(StarMap& map) {
    mirrorPositions(map, axis_, extent_);
}

void mirrorPositions(StarMap& map, MirrorAxis axis, const Extent& e) {
    for (TStars& s : map.stars) {
        // Axis X flips y and axis Y flips x; Both does both. With minY 10 and maxY 50, y 20
        // becomes 40, and a second pass gives 20 again.
        if (axis != MirrorAxis::Y)
            s.y = static_cast<std::uint16_t>(mirrored(e.minY, e.maxY, s.y));
        if (axis != MirrorAxis::X)
            s.x = static_cast<std::uint16_t>(mirrored(e.minX, e.maxX, s.x));
    }
}

void removeStars(StarMap& map, const std::vector<std::int32_t>& ascending) {
    if (ascending.empty())
        return;
    const std::vector<std::int32_t> newIndex = indicesAfterRemoval(map.stars.size(), ascending);
    std::size_t out = 0;
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (newIndex[i] >= 0) {
            if (out != i)
                map.stars[out] = std::move(map.stars[i]);
            ++out;
        }
    map.stars.resize(out);
    // A removed current star becomes -1 through the table, and so does one that was already out of
    // range.
    if (map.currentStar >= 0 && static_cast<std::size_t>(map.currentStar) < newIndex.size())
        map.currentStar = newIndex[map.currentStar];
    else
        map.currentStar = -1;
    renumber(map.visibleStars, newIndex);
    std::vector<std::int32_t> selection = map.selection();
    renumber(selection, newIndex);
    if (selection != map.selection())
        map.setSelection(std::move(selection));
}

RemoveStarsEdit::RemoveStarsEdit(const StarMap& map, std::vector<std::int32_t> indices)
    : MapEdit(map, MapChange::StarList), indices_(std::move(indices)) {
    fields_.reserve(indices_.size() * 3);
    // Fields and names are stored in the order of indices_, which is how undoStars pairs them
    // again.
    for (const std::int32_t i : indices_) {
        const TStars& s = map.stars.at(static_cast<std::size_t>(i));
        fields_.insert(fields_.end(), {s.starType, s.x, s.y});
        names_.append(s.name.view());
    }
    names_.compact();
}

void RemoveStarsEdit::redoStars(StarMap& map) {
    removeStars(map, indices_);
}

void RemoveStarsEdit::undoStars(StarMap& map) {
    // Back into their places, in one pass from the end.
    const std::size_t oldCount = map.stars.size();
    const std::size_t newCount = oldCount + indices_.size();
    std::vector<TStars> removed(indices_.size());
    PackedNames::Reader reader(names_);
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        removed[k].name = reader.next();
        removed[k].starType = fields_[3 * k];
        removed[k].x = fields_[3 * k + 1];
        removed[k].y = fields_[3 * k + 2];
    }
    map.stars.resize(newCount);
    std::size_t from = oldCount;
    std::size_t k = indices_.size();
    // Filling from the end never overwrites a star still to be moved, since `from` stays at or
    // below `to`. With three stars left and indices {1, 3}, slots 4 to 0 receive old star 2,
    // removed 1, old star 1, removed 0, old star 0.
    for (std::size_t to = newCount; to-- > 0;) {
        if (k > 0 && static_cast<std::size_t>(indices_[k - 1]) == to)
            map.stars[to] = std::move(removed[--k]);
        else
            map.stars[to] = std::move(map.stars[--from]);
    }
    // The drawn stars move up past the reinserted ones.
    std::vector<std::int32_t> newIndex(oldCount);
    // Builds the opposite table to indicesAfterRemoval: indices {1, 3} in five stars give {0, 2,
    // 4}. The reinserted stars are not added to the drawn ones here.
    std::size_t inserted = 0;
    for (std::size_t i = 0, j = 0; i < newCount; ++i) {
        if (inserted < indices_.size() && static_cast<std::size_t>(indices_[inserted]) == i)
            ++inserted;
        else
            newIndex[j++] = static_cast<std::int32_t>(i);
    }
    renumber(map.visibleStars, newIndex);
}

std::size_t RemoveStarsEdit::starBytes() const {
    return indices_.capacity() * sizeof(std::int32_t) + fields_.capacity() * sizeof(std::uint16_t) +
           names_.bytes();
}

// The count before the appending marks where the added stars will begin.
AppendStarsEdit::AppendStarsEdit(const StarMap& map)
    : MapEdit(map, MapChange::StarList), firstIndex_(map.stars.size()) {}

void AppendStarsEdit::undoStars(StarMap& map) {
    const auto first = map.stars.begin() + static_cast<std::ptrdiff_t>(firstIndex_);
    // The tail is moved into the edit rather than copied, so the stars live either in the map or
    // here. Drawn entries that point into the tail have to go with it.
    added_.assign(std::make_move_iterator(first), std::make_move_iterator(map.stars.end()));
    map.stars.erase(first, map.stars.end());
    std::erase_if(map.visibleStars,
                  [this](std::int32_t v) { return static_cast<std::size_t>(v) >= firstIndex_; });
}

void AppendStarsEdit::redoStars(StarMap& map) {
    map.stars.insert(map.stars.end(), std::make_move_iterator(added_.begin()),
                     std::make_move_iterator(added_.end()));
    // The moved-from records are released, so the edit holds no stars again until the next undo.
    added_.clear();
    added_.shrink_to_fit();
}

std::size_t AppendStarsEdit::starBytes() const {
    return added_.capacity() * sizeof(TStars);
}

// Last part first, as each part expects the map as it left it. Calling undo() rather than
// undoStars() also restores the state between parts, which a later part may rely on.
void SequenceEdit::undoStars(StarMap& map) {
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
        (*part)->undo(map);
}

void SequenceEdit::redoStars(StarMap& map) {
    for (const auto& part : parts_)
        part->redo(map);
}

std::size_t SequenceEdit::starBytes() const {
    std::size_t bytes = 0;
    for (const auto& part : parts_)
        bytes += part->heldBytes();
    return bytes;
}

} // namespace starloom
