// The pool of planet names with its names file, the free names that stars are
// named from, and the scans and export of the names dialog.
#pragma once

#include "map/StarMap.h"
#include "names/NameText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

inline constexpr char kNamesFileName[] = "names.sl";
inline constexpr char kExportedNamesFileName[] = "exportedNames.txt";

struct NameEntry {
    std::string name; // exactly 40 single bytes, blank-padded
    bool active = true;

    bool operator==(const NameEntry&) const = default;
};

// Ordering of names without regard to case: bytes compared after folding the
// Windows-1252 capitals to their small letters.
int compareNamesIgnoringCase(std::string_view a, std::string_view b);
bool equalNamesIgnoringCase(std::string_view a, std::string_view b);

// The name as it enters the pool: padded with blanks or cut to 40 bytes.
std::string poolName(std::string_view name);

class NamePool {
public:
    // Told with 0..1000 once per star while initFreeNames looks the stars up.
    using Progress = std::function<void(std::int32_t)>;

    // Entries in ascending order without regard to case; names equal in that
    // sense keep the order in which they arrived. A position is valid only
    // until the pool changes.
    const std::vector<NameEntry>& entries() const { return entries_; }
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    std::int32_t activeCount() const;

    void clear();
    // Adds the name (made a pool name first) in its sorted place, after any
    // name equal to it without regard to case; returns its position.
    std::int32_t addName(std::string_view name, bool active);
    // Adds every name as addName would one after the other, in one pass: the
    // batch is sorted, then merged into the pool once.
    void addNames(const std::vector<std::string>& names, bool active);
    void setActive(std::int32_t position, bool active);
    void setAllActive(bool active);
    // The first entry equal to the name as a whole string without regard to
    // case (trailing blanks count), or none.
    std::optional<std::int32_t> findName(std::string_view name) const;
    // Whether an entry equals the name byte for byte.
    bool containsExactly(std::string_view name) const;

    // Replaces the pool by the names file; a missing file gives an empty pool.
    // IoError naming the file when it cannot be read or ends inside a record;
    // the complete records before that stay in the pool.
    void loadNames(const std::string& path);
    // The same from the file's bytes; `path` names it in the message.
    void loadNamesBytes(const std::string& bytes, const std::string& path);
    // Writes the whole pool, replacing the file atomically. IoError on failure.
    void saveNames(const std::string& path) const;
    // The bytes saveNames writes.
    std::string namesBytes() const;
    // Writes every name as stored, one per CR LF line. IoError on failure.
    void exportNames(const std::string& path) const;

    // Every active position becomes free; with ignoreStars false, less those
    // whose name one of the stars carries. Reseeds the random generator.
    void initFreeNames(bool ignoreStars, const std::vector<TStars>& stars,
                       const Progress& progress = {});
    // A random free name, which stops being free; "Planet " and n + 1 when
    // none is left. Constant time.
    std::string drawName(std::int32_t n);
    // Position p is no longer free; a position that is not free changes nothing.
    void removeFreeName(std::int32_t p);
    // The free positions; their order carries no meaning.
    const std::vector<std::int32_t>& freeNames() const { return freeNames_; }

private:
    std::vector<NameEntry> entries_;
    std::vector<std::int32_t> freeNames_;
    // Per pool position its index in freeNames_, or -1 when not free.
    std::vector<std::int32_t> freeIndex_;

    void dropFreeNames();
    void takeNamesBytes(const std::string& bytes, const std::string& path);
};

// Names for the stars that a command adds to a map (a stamp, symmetry's
// copies): from the pool while it has free names; then "Planet " and the
// new star's ID, unless the map has that name or a higher "Planet N"
// already, when the numbers count on past the highest in use. The map's
// names are looked at once, when the pool first runs out.
class NewStarNames {
public:
    NewStarNames(NamePool& pool, const std::vector<TStars>& stars) : pool_(pool), stars_(stars) {}
    // The name of the star at index n.
    std::string draw(std::int32_t n);

private:
    NamePool& pool_;
    const std::vector<TStars>& stars_;
    std::optional<std::int64_t> next_; // the least number not in use
};

// A names file that the user named (the batch modes' --names): unlike the
// editor's own names file, a missing one is an error.
void loadRequestedNames(NamePool& pool, const std::string& path);

// The names dialog's test for a found or typed name (source 1: map scan,
// 2: text scan, 0: typed): not empty, and its first 40 bytes equal, byte for
// byte, neither a pool name nor a name already found by the same scan.
bool isNewName(std::string_view candidate, std::int32_t source, const NamePool& pool,
               const std::vector<std::string>& mapNewNames,
               const std::vector<std::string>& txtNewNames);

// Rebuilds mapNewNames from the name table of a binary map file (count at
// offset 100, name table position after it; the magic is not tested). The
// list is emptied once the header was read; IoError naming the file when it
// cannot be read or is shorter than its header or name table claims, with
// the names found before the end of the file kept.
void scanMapNames(const std::string& path, const NamePool& pool,
                  std::vector<std::string>& mapNewNames);
void scanMapNameBytes(const std::string& bytes, const std::string& path, const NamePool& pool,
                      std::vector<std::string>& mapNewNames);

// Rebuilds txtNewNames from a text file, one name per line, each padded or
// cut to 40 bytes. A missing file (or empty path) gives no names and no error.
void scanTxtNames(const std::string& path, const NamePool& pool,
                  std::vector<std::string>& txtNewNames);
void scanTxtNameBytes(std::string bytes, const std::string& path, const NamePool& pool,
                      std::vector<std::string>& txtNewNames);

} // namespace starloom
