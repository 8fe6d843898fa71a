/*
 * Keeps a sorted list of 40-byte names with an active flag, stores it as 41-byte records, and
 * hands names out at random. Lookups are binary searches, so whatever fills the pool must leave it
 * sorted by folded bytes. The free list refers to entries by position; adding, loading or clearing
 * therefore drops it, and initFreeNames has to run again before drawName can give a pool name. The
 * scans read candidate names from a map or a text file and keep those that the pool lacks, in file
 * order and without repeats. NewStarNames draws from the same pool and turns to numbered names
 * when nothing is free.
 */
#include "names/NamePool.h"

#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/Files.h"
#include "util/Random.h"
#include "util/Rounding.h"
#include "util/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <unordered_set>

namespace starloom {

namespace {

// A record is the 40 name bytes and one flag byte, 41 in all.
constexpr std::size_t kRecordLength = kNameLength + 1;
constexpr std::size_t kMapCountOffset = 100;
// The count takes bytes 100 to 103 and the table position bytes 108 to 111, so a header must reach
// 112 before both can be read.
constexpr std::size_t kMapHeaderEnd = 112;

// Windows-1252 capitals to small letters; every other byte stays.
constexpr std::array<unsigned char, 256> makeFoldTable() {
    std::array<unsigned char, 256> t{};
    // Identity first, so that bytes without a small letter map to themselves; the loops below
    // overwrite the capitals.
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<unsigned char>(i);
    for (std::size_t c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    // In this range the small letter lies 32 higher: 0xC4 becomes 0xE4. 0xD7 is the multiplication
    // sign and has no case; shifting it would make it equal to the division sign 0xF7.
    for (std::size_t c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[c] = static_cast<unsigned char>(c + 32);
    t[0x8A] = 0x9A; // S caron
    t[0x8C] = 0x9C; // OE
    t[0x8E] = 0x9E; // Z caron
    // This pair does not fit the distance of 32: 0xFF - 32 is 0xDF, the sharp s.
    t[0x9F] = 0xFF; // Y diaeresis
    return t;
}
constexpr std::array<unsigned char, 256> kFold = makeFoldTable();

unsigned char fold(char c) {
    // Plain char may be signed; without the cast a byte such as 0xC4 could become a negative
    // index.
    return kFold[static_cast<unsigned char>(c)];
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return compareNamesIgnoringCase(a, b) < 0;
}

// A stable sort places each entry as adding them one by one would.
// Pool names all have 40 bytes: sorted by their folded bytes, compared as
// plain bytes, they come in the order without regard to case, found without
// a table look-up in each comparison.
void sortByName(std::vector<NameEntry>& entries) {
    // Names built by poolName or cut from complete records have 40 bytes and take the quick way. A
    // vector with any other length falls back to the general comparison, which gives the same
    // order.
    const bool allFull = std::all_of(entries.begin(), entries.end(),
                                     [](const NameEntry& e) { return e.name.size() == kNameLength; });
    if (!allFull) {
        std::stable_sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
            return lessIgnoringCase(a.name, b.name);
        });
        return;
    }
    // The sort moves these small records and leaves the strings in place until the order is known.
    struct Keyed {
        std::array<unsigned char, kNameLength> key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t k = 0; k < kNameLength; ++k)
            keyed[i].key[k] = kFold[static_cast<unsigned char>(entries[i].name[k])];
        keyed[i].index = static_cast<std::uint32_t>(i);
    }
    // Stability keeps names that differ only in case in the order they arrived. memcmp compares
    // unsigned bytes, just as compareNamesIgnoringCase does, so the searches agree with this
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::memcmp(a.key.data(), b.key.data(), kNameLength) < 0;
    });
    std::vector<NameEntry> sorted;
    sorted.reserve(entries.size());
    // The indexes are a permutation, so each entry is moved from once.
    for (const Keyed& k : keyed)
        sorted.push_back(std::move(entries[k.index]));
    entries = std::move(sorted);
}

// A shorter name comes back whole. The result is a view into the caller's bytes and lives no
// longer than they do.
std::string_view firstForty(std::string_view name) {
    return name.substr(0, kNameLength);
}

// The pool's names as the scans look them up byte for byte: a hash set when
// many candidates meet a large pool, else the pool's own sorted search.
// An open-addressing table of pool positions keeps the lookups to one or two
// probes without a node per name.
class PoolLookup {
public:
    PoolLookup(const NamePool& pool, std::size_t candidates) : pool_(pool) {
        const std::size_t n = pool.entries().size();
        // Few candidates do not repay building the table. With 1600 pool names, 100 candidates
        // leave slots_ empty and use the binary search, while 101 build it.
        if (candidates <= n / 16)
            return;
        std::size_t size = 16;
        // A power of two lets mask_ stand in for a division, and at least twice n keeps half the
        // slots empty, so that probing ends. 1000 names give 2048 slots.
        while (size < 2 * n)
            size *= 2;
        mask_ = size - 1;
        slots_.assign(size, kEmpty);
        for (std::size_t p = 0; p < n; ++p) {
            std::size_t at = hash(pool.entries()[p].name);
            // Collisions move on to the next slot, wrapping at the end; contains must walk the
            // same way.
            while (slots_[at] != kEmpty)
                at = (at + 1) & mask_;
            slots_[at] = static_cast<std::uint32_t>(p);
        }
    }
    bool contains(std::string_view name) const {
        if (slots_.empty())
            return pool_.containsExactly(name);
        // Nothing is removed from the table, so the first empty slot proves that the name is
        // absent. The slots hold positions, so the pool must not change while the lookup is in
        // use.
        for (std::size_t at = hash(name); slots_[at] != kEmpty; at = (at + 1) & mask_)
            if (pool_.entries()[slots_[at]].name == name)
                return true;
        return false;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    std::size_t hash(std::string_view name) const {
        // Usable only once mask_ is set, which the constructor does before its first insertion.
        return std::hash<std::string_view>{}(name) & mask_;
    }
    const NamePool& pool_;
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
};

// isNewName against a set of the names found so far, for the scans.
bool isNewFound(std::string_view candidate, const PoolLookup& pool,
                const std::unordered_set<std::string_view>& found) {
    // The key is a view; found stores such views, so the buffer behind the candidates must outlive
    // the set.
    const std::string_view key = firstForty(candidate);
    // An empty line, or one of blanks only, names nothing.
    return !trimControlView(candidate).empty() && !pool.contains(key) && found.count(key) == 0;
}

} // namespace

int compareNamesIgnoringCase(std::string_view a, std::string_view b) {
    // Bytes decide first, then length: "abc" against "ABD" gives -1 at the third byte, and "Mars"
    // against "mars " gives -1 because the shorter name comes first.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char fa = fold(a[i]);
        const unsigned char fb = fold(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalNamesIgnoringCase(std::string_view a, std::string_view b) {
    // Names of different length cannot be equal, so the sizes settle those cases without folding.
    return a.size() == b.size() && compareNamesIgnoringCase(a, b) == 0;
}

std::string poolName(std::string_view name) {
    // Cut, then pad, so the result has exactly 40 bytes: "Sol" gains 37 blanks and a name of 45
    // bytes loses its last 5.
    return completeName(std::string(firstForty(name)));
}

std::int32_t NamePool::activeCount() const {
    return static_cast<std::int32_t>(std::count_if(entries_.begin(), entries_.end(),
                                                   [](const NameEntry& e) { return e.active; }));
}

void NamePool::clear() {
    entries_.clear();
    dropFreeNames();
}

void NamePool::dropFreeNames() {
    // Positions shift when the pool changes; the next initFreeNames rebuilds.
    freeNames_.clear();
    // Both lists go together: with freeIndex_ empty, removeFreeName ignores any position, and
    // drawName gives numbered names until the next rebuild.
    freeIndex_.clear();
}

std::int32_t NamePool::addName(std::string_view name, bool active) {
    std::string entry = poolName(name);
    // upper_bound lands behind the run of equal names. With Ares, mars and Venus in the pool,
    // adding MARS gives position 2.
    const auto at = std::upper_bound(
        entries_.begin(), entries_.end(), entry,
        [](const std::string& key, const NameEntry& e) { return lessIgnoringCase(key, e.name); });
    // Taken before the insertion, which may reallocate the vector and invalidate the iterator.
    const auto position = at - entries_.begin();
    entries_.insert(at, NameEntry{std::move(entry), active});
    dropFreeNames();
    return static_cast<std::int32_t>(position);
}

void NamePool::addNames(const std::vector<std::string>& names, bool active) {
    std::vector<NameEntry> batch;
    batch.reserve(names.size());
    for (const std::string& name : names)
        batch.push_back(NameEntry{poolName(name), active});
    // std::merge needs both ranges sorted by the comparison it is given; the pool already is.
    sortByName(batch);
    // A merge takes the pool's entry first among equal names, as addName
    // places a new name after the names equal to it.
    std::vector<NameEntry> merged;
    merged.reserve(entries_.size() + batch.size());
    // The strings are moved, not copied, and entries_ is left with hollow entries until merged
    // replaces it. The comparison takes references and moves nothing.
    std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
               std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
               std::back_inserter(merged), [](const NameEntry& a, const NameEntry& b) {
                   return lessIgnoringCase(a.name, b.name);
               });
    entries_ = std::move(merged);
    dropFreeNames();
}

void NamePool::setActive(std::int32_t position, bool active) {
    // A position outside the pool, negative ones included, throws std::out_of_range. The free list
    // stays as it is; a changed flag counts for drawing from the next initFreeNames.
    entries_.at(static_cast<std::size_t>(position)).active = active;
}

void NamePool::setAllActive(bool active) {
    for (auto& e : entries_)
        e.active = active;
}

std::optional<std::int32_t> NamePool::findName(std::string_view name) const {
    // lower_bound gives the first entry not less than the name, which may be a different name,
    // hence the equality test after it. Entries have 40 bytes, so a caller pads the name first,
    // for instance with poolName.
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), name,
        [](const NameEntry& e, std::string_view key) { return lessIgnoringCase(e.name, key); });
    if (at == entries_.end() || !equalNamesIgnoringCase(at->name, name))
        return std::nullopt;
    return static_cast<std::int32_t>(at - entries_.begin());
}

bool NamePool::containsExactly(std::string_view name) const {
    // Byte-equal names are also equal without regard to case, so they lie in
    // that run of the sorted pool.
    const auto first = findName(name);
    if (!first)
        return false;
    // Walks the run of names equal but for case. If the pool has MARS and then Mars, findName
    // stops at MARS and the second step finds Mars.
    for (auto i = static_cast<std::size_t>(*first);
         i < entries_.size() && equalNamesIgnoringCase(entries_[i].name, name); ++i)
        if (entries_[i].name == name)
            return true;
    return false;
}

void NamePool::loadNames(const std::string& path) {
    // Emptied before the file is looked at, so a missing or unreadable file leaves no names from
    // an earlier load.
    clear();
    if (!regularFileExists(path))
        return;
    loadNamesBytes(readWholeFile(path), path);
}

void NamePool::loadNamesBytes(const std::string& bytes, const std::string& path) {
    namingMemory("read the names of \"" + path + "\" (" + std::to_string(bytes.size()) + " bytes)",
                 [&] { takeNamesBytes(bytes, path); });
}

void NamePool::takeNamesBytes(const std::string& bytes, const std::string& path) {
    clear();
    // The division drops a partial record: 100 bytes hold 2 records, with 18 bytes over.
    const std::size_t records = bytes.size() / kRecordLength;
    entries_.reserve(records);
    for (std::size_t r = 0; r < records; ++r) {
        const std::size_t at = r * kRecordLength;
        // Any flag byte but zero counts as active; namesBytes writes it back as 1.
        entries_.push_back(NameEntry{bytes.substr(at, kNameLength), bytes[at + kNameLength] != 0});
    }
    // The order in the file is not relied on, since the searches need the pool's own. Sorting
    // comes before the length check so that the complete records remain searchable when that
    // throws.
    sortByName(entries_);
    if (bytes.size() % kRecordLength != 0)
        throw IoError("Could not read \"" + path + "\": it ends inside a name record (" +
                      std::to_string(bytes.size()) + " bytes is not a multiple of " +
                      std::to_string(kRecordLength) + ")");
}

std::string NamePool::namesBytes() const {
    std::string bytes;
    bytes.reserve(entries_.size() * kRecordLength);
    for (const auto& e : entries_) {
        // poolName keeps the record length fixed; one name of another length would shift the
        // records after it.
        bytes += poolName(e.name);
        bytes += e.active ? '\1' : '\0';
    }
    return bytes;
}

void NamePool::saveNames(const std::string& path) const {
    writeFileAtomically(path, namesBytes());
}

void NamePool::exportNames(const std::string& path) const {
    std::string text;
    for (const auto& e : entries_) {
        // Names go out with their padding, active or not, in pool order.
        text += e.name;
        text += "\r\n";
    }
    writeFileAtomically(path, text);
}

void NamePool::initFreeNames(bool ignoreStars, const std::vector<TStars>& stars,
                             const Progress& progress) {
    const std::size_t n = entries_.size();
    // Both lists start as the identity, with each position free and found at its own index; the
    // removals below then keep them in step.
    freeNames_.resize(n);
    freeIndex_.resize(n);
    for (std::size_t p = 0; p < n; ++p) {
        freeNames_[p] = static_cast<std::int32_t>(p);
        freeIndex_[p] = static_cast<std::int32_t>(p);
    }
    if (!ignoreStars && n > 0) {
        // With 4 stars the reports are 0, 250, 500 and 750. Without stars the loop does not run
        // and the quotient goes unused.
        const double step = 1000.0 / static_cast<double>(stars.size());
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (progress)
                progress(static_cast<std::int32_t>(roundHalfEven(step * static_cast<double>(i))));
            // A text map's names carry no padding; the pool's always do.
            if (const auto p = findName(poolName(stars[i].name)))
                removeFreeName(*p);
        }
    }
    // Walks the pool's positions, not freeNames_, whose order changes with each removal. An
    // inactive name already taken by a star is simply passed over.
    for (std::size_t p = 0; p < n; ++p)
        if (!entries_[p].active)
            removeFreeName(static_cast<std::int32_t>(p));
    Randomize();
}

std::string NamePool::drawName(std::int32_t n) {
    if (freeNames_.empty()) {
        // Built in place: the generator asks for tens of thousands of these.
        char text[32] = "Planet ";
        // Writing starts behind the 7 characters of "Planet ", and the 25 left hold any 64-bit
        // number. The sum is made in 64 bits so that the largest n does not overflow: n = 11 gives
        // "Planet 12".
        const auto end =
            std::to_chars(text + 7, text + sizeof text, static_cast<std::int64_t>(n) + 1).ptr;
        return std::string(text, end);
    }
    // The draw is over the free names alone, so no retry is needed however few are left. k must be
    // below the list's size.
    const auto k = static_cast<std::size_t>(Random(static_cast<std::int32_t>(freeNames_.size())));
    const std::int32_t p = freeNames_[k];
    // p was copied first, because the removal overwrites slot k. A pool name is returned with its
    // padding, a numbered one without.
    removeFreeName(p);
    return entries_[static_cast<std::size_t>(p)].name;
}

namespace {

// N of a name "Planet N" (blanks around it aside), or none.
std::optional<std::int64_t> fallbackNumber(std::string_view name) {
    name = trimControlView(name);
    constexpr std::string_view prefix = "Planet ";
    // At most 12 characters may follow the prefix, which keeps the number, and the one counted on
    // from it, well inside 64 bits.
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.size() > prefix.size() + 12)
        return std::nullopt;
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
    // The number must reach the end of the trimmed name: "Planet 12" gives 12, "Planet 12b" gives
    // none.
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return n;
}

} // namespace

std::string NewStarNames::draw(std::int32_t n) {
    if (!pool_.freeNames().empty())
        return pool_.drawName(n);
    // The stars are read as they stand at the first draw without a free pool name; later draws
    // rely on next_ alone.
    if (!next_) {
        std::int64_t highest = 0;
        for (const TStars& s : stars_)
            if (const auto k = fallbackNumber(s.name.view()))
                highest = std::max(highest, *k);
        next_ = highest + 1;
    }
    // Takes the larger of the two, so numbers rise with each draw and do not repeat. If "Planet
    // 57" is the highest, n = 49 gives 58, not 50; a following n = 99 gives 100, and next_ becomes
    // 101.
    const std::int64_t number = std::max<std::int64_t>(*next_, std::int64_t{n} + 1);
    next_ = number + 1;
    return "Planet " + std::to_string(number);
}

void NamePool::removeFreeName(std::int32_t p) {
    // Also covers the time after dropFreeNames, when freeIndex_ is empty.
    if (p < 0 || static_cast<std::size_t>(p) >= freeIndex_.size())
        return;
    const std::int32_t k = freeIndex_[static_cast<std::size_t>(p)];
    if (k < 0)
        return;
    // The last free position fills the gap, which saves shifting the rest. Removing 1 from {0, 1,
    // 2, 3} leaves {0, 3, 2}, with index 1 noted for position 3.
    const std::int32_t last = freeNames_.back();
    freeNames_[static_cast<std::size_t>(k)] = last;
    freeIndex_[static_cast<std::size_t>(last)] = k;
    freeNames_.pop_back();
    // Must come last: when p is itself the last entry, the line that stores k has just written to
    // this same slot.
    freeIndex_[static_cast<std::size_t>(p)] = -1;
}

bool isNewName(std::string_view candidate, std::int32_t source, const NamePool& pool,
               const std::vector<std::string>& mapNewNames,
               const std::vector<std::string>& txtNewNames) {
    const std::string_view key = firstForty(candidate);
    if (trimControlView(candidate).empty() || pool.containsExactly(key))
        return false;
    // A typed name, source 0, is tested against the pool alone. The tests are byte for byte, so
    // the caller pads a short name beforehand.
    const std::vector<std::string>* found = source == 1   ? &mapNewNames
                                            : source == 2 ? &txtNewNames
                                                          : nullptr;
    return !found || std::find(found->begin(), found->end(), key) == found->end();
}

void scanMapNames(const std::string& path, const NamePool& pool,
                  std::vector<std::string>& mapNewNames) {
    scanMapNameBytes(readWholeFile(path), path, pool, mapNewNames);
}

void scanMapNameBytes(const std::string& bytes, const std::string& path, const NamePool& pool,
                      std::vector<std::string>& mapNewNames) {
    if (bytes.size() < kMapHeaderEnd)
        throw IoError("Could not scan \"" + path + "\": its " + std::to_string(bytes.size()) +
                      " bytes end before the star count and table positions");
    const std::int64_t count = readI32(bytes, kMapCountOffset);
    // The stored position counts from 1: 113 means offset 112. In 64 bits neither the subtraction
    // nor the products below overflow.
    const std::int64_t start = static_cast<std::int64_t>(readI32(bytes, kMapCountOffset + 8)) - 1;
    // A file too short for its header has thrown by now and leaves the former list alone.
    mapNewNames.clear();
    if (count <= 0)
        return;
    if (start < 0)
        throw IoError("Could not scan \"" + path + "\": its name table starts at position " +
                      std::to_string(start + 1) + ", before the start of the file");
    // Only the names the file holds are read, however large its count.
    const auto size = static_cast<std::int64_t>(bytes.size());
    // With 1000 bytes, a start of 200 and a count of 30, 800 / 40 = 20 names are present; these
    // are kept and the error then says that 1400 bytes are needed.
    const std::int64_t present =
        std::min(count, start < size ? (size - start) / static_cast<std::int64_t>(kNameLength) : 0);
    const PoolLookup lookup(pool, static_cast<std::size_t>(present));
    std::unordered_set<std::string_view> found;
    std::vector<std::string_view> names;
    for (std::int64_t k = 0; k < present; ++k) {
        const std::string_view name(
            bytes.data() + start + k * static_cast<std::int64_t>(kNameLength), kNameLength);
        // The set rejects repeats and the vector keeps the order of the file; both hold views into
        // bytes.
        if (isNewFound(name, lookup, found)) {
            found.insert(name);
            names.push_back(name);
        }
    }
    // The views become strings of their own here, before the check that may throw.
    mapNewNames.assign(names.begin(), names.end());
    if (present < count)
        throw IoError("Could not scan \"" + path + "\": its name table of " +
                      std::to_string(count) + " names needs " +
                      std::to_string(start + count * static_cast<std::int64_t>(kNameLength)) +
                      " bytes, but the file has " + std::to_string(size));
}

void scanTxtNames(const std::string& path, const NamePool& pool,
                  std::vector<std::string>& txtNewNames) {
    // Cleared first, so that a missing file or an empty path leaves an empty list and not the
    // former one.
    txtNewNames.clear();
    if (path.empty() || !regularFileExists(path))
        return;
    scanTxtNameBytes(readWholeFile(path), path, pool, txtNewNames);
}

void scanTxtNameBytes(std::string bytes, const std::string& path, const NamePool& pool,
                      std::vector<std::string>& txtNewNames) {
    txtNewNames.clear();
    // A list written by a UTF-8 editor is read in the names' own code page.
    if (auto converted = textFileAsCp1252(bytes, [&](std::size_t line) {
            // Thrown out of the conversion, so no name of such a file is taken and the list stays
            // empty.
            throw IoError("\"" + path + "\", line " + std::to_string(line) +
                          ": a name with a character that the names' code page (Windows-1252) "
                          "lacks");
        }))
        bytes = std::move(*converted);
    // Every line padded or cut into one buffer, reserved whole so that the
    // views into it stay valid.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    std::string padded;
    // The reserve has to cover every line added below; a reallocation would leave the views in
    // found and names dangling.
    padded.reserve(lines * kNameLength);
    const PoolLookup lookup(pool, lines);
    std::unordered_set<std::string_view> found;
    found.reserve(lines);
    std::vector<std::string_view> names;
    forEachLine(bytes, [&](std::string_view line) {
        const std::size_t at = padded.size();
        padded += firstForty(line);
        // The min keeps the unsigned subtraction from wrapping: a line of 45 bytes adds no blanks,
        // one of 3 adds 37.
        padded.append(kNameLength - std::min(line.size(), kNameLength), ' ');
        const std::string_view name(padded.data() + at, kNameLength);
        if (isNewFound(name, lookup, found)) {
            found.insert(name);
            names.push_back(name);
        }
        return true;
    });
    txtNewNames.assign(names.begin(), names.end());
}

} // namespace starloom

namespace starloom {

void loadRequestedNames(NamePool& pool, const std::string& path) {
    // Tested here because NamePool::loadNames takes a missing file for an empty pool. The pool is
    // untouched when this throws.
    if (!regularFileExists(path))
        throw IoError("Could not open \"" + path + "\": no such file");
    pool.loadNames(path);
}

} // namespace starloom
