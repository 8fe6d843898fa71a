// Reversible changes of the star map: what an edit command did, kept small
// enough for a long history on a big map, and what each change touched, so
// that every view can refresh itself from one notification.
#pragma once

#include "map/StarMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace starloom {

// What a change touched.
namespace MapChange {
enum : unsigned {
    Positions = 1u << 0,
    NamesOrTypes = 1u << 1,
    StarList = 1u << 2, // the number or order of the stars
    Selection = 1u << 3,
    CurrentStar = 1u << 4,
    NewMap = 1u << 5, // the whole content was replaced (open, new, generate)
    Modified = 1u << 6,
    View = 1u << 7,
    Extent = 1u << 8,
    // The current star was chosen to be looked at (a pick on the chart, the
    // list's double click): the planet view comes up with it.
    ShownStar = 1u << 9,
};
inline constexpr unsigned Stars = Positions | NamesOrTypes | StarList | NewMap;
} // namespace MapChange
using MapChanges = unsigned;

// The part of the document besides the stars that undo and redo restore.
struct EditState {
    std::vector<std::int32_t> selection;
    std::int32_t currentStar = -1;
    Extent extent;

    static EditState of(const StarMap& map);
    void restore(StarMap& map) const;
    bool operator==(const EditState&) const = default;
};

// Names packed one after another, trailing blanks counted instead of stored:
// a 40-byte padded name such as "Vega" takes 7 bytes instead of a whole
// name record.
class PackedNames {
public:
    void append(std::string_view name);
    void reserve(std::size_t bytes) { data_.reserve(bytes); }
    // Gives back what the appends reserved beyond their need.
    void compact() { data_.shrink_to_fit(); }
    std::size_t bytes() const { return data_.capacity(); }

    class Reader {
    public:
        explicit Reader(const PackedNames& names) : data_(names.data_) {}
        // Valid until the next call.
        std::string_view next();

    private:
        const std::string& data_;
        std::size_t at_ = 0;
        std::string name_;
    };

private:
    std::string data_;
};

// A change already applied to the map. undo() gives back exactly the state
// before it (stars, selection, current star, extent), redo() the state after.
class MapEdit {
public:
    virtual ~MapEdit() = default;
    MapEdit(const MapEdit&) = delete;
    MapEdit& operator=(const MapEdit&) = delete;

    void undo(StarMap& map);
    void redo(StarMap& map);
    // What undo and redo touch.
    MapChanges changes() const;
    // Memory held for the history.
    std::size_t heldBytes() const;

    // Takes the state after the change; called once the change is made.
    void finish(const StarMap& map);

protected:
    MapEdit(const StarMap& map, MapChanges changes);
    virtual void undoStars(StarMap& map) = 0;
    virtual void redoStars(StarMap& map) = 0;
    virtual std::size_t starBytes() const = 0;

private:
    MapChanges changes_;
    EditState before_;
    EditState after_;
};

// The changes below are made after the edit is created and before finish():
//   auto edit = std::make_unique<TypesEdit>(map); ...change types...; edit->finish(map);

// One field of every star, swapped between the document and the edit: undo
// and redo are the same exchange, and only one copy is held.
template <class Field> class FieldsEdit final : public MapEdit {
public:
    explicit FieldsEdit(const StarMap& map) : MapEdit(map, Field::kChanges) {
        values_.reserve(map.stars.size());
        for (const TStars& s : map.stars)
            values_.push_back(Field::get(s));
    }

private:
    void undoStars(StarMap& map) override { swap(map); }
    void redoStars(StarMap& map) override { swap(map); }
    std::size_t starBytes() const override {
        return values_.capacity() * sizeof(typename Field::Value);
    }
    void swap(StarMap& map) {
        for (std::size_t i = 0; i < values_.size() && i < map.stars.size(); ++i) {
            const typename Field::Value stored = values_[i];
            values_[i] = Field::get(map.stars[i]);
            Field::set(map.stars[i], stored);
        }
    }
    std::vector<typename Field::Value> values_;
};

struct TypeField {
    using Value = std::uint16_t;
    static constexpr MapChanges kChanges = MapChange::NamesOrTypes;
    static Value get(const TStars& s) { return s.starType; }
    static void set(TStars& s, Value v) { s.starType = v; }
};

struct PositionField {
    using Value = std::uint32_t;
    static constexpr MapChanges kChanges = MapChange::Positions;
    static Value get(const TStars& s) { return static_cast<std::uint32_t>(s.x) << 16 | s.y; }
    static void set(TStars& s, Value v) {
        s.x = static_cast<std::uint16_t>(v >> 16);
        s.y = static_cast<std::uint16_t>(v & 0xFFFF);
    }
};

// Star types of every star.
using TypesEdit = FieldsEdit<TypeField>;
// Positions of every star (a rescale).
using PositionsEdit = FieldsEdit<PositionField>;

// Names of every star.
class NamesEdit final : public MapEdit {
public:
    explicit NamesEdit(const StarMap& map);

private:
    void undoStars(StarMap& map) override { swap(map); }
    void redoStars(StarMap& map) override { swap(map); }
    std::size_t starBytes() const override { return names_.bytes(); }
    void swap(StarMap& map);
    PackedNames names_;
};

// One star's fields.
class StarEdit final : public MapEdit {
public:
    StarEdit(const StarMap& map, std::int32_t index);

private:
    void undoStars(StarMap& map) override { swap(map); }
    void redoStars(StarMap& map) override { swap(map); }
    std::size_t starBytes() const override { return sizeof star_; }
    void swap(StarMap& map);
    std::int32_t index_;
    TStars star_;
};

// Mirroring is its own inverse about an unchanged extent: nothing to store.
enum class MirrorAxis { X, Y, Both };
class MirrorEdit final : public MapEdit {
public:
    MirrorEdit(const StarMap& map, MirrorAxis axis);

private:
    void undoStars(StarMap& map) override;
    void redoStars(StarMap& map) override;
    std::size_t starBytes() const override { return 0; }
    MirrorAxis axis_;
    Extent extent_; // the one mirrored about, whatever the extent is later
};

// Stars removed at the given indices (ascending), in one pass.
class RemoveStarsEdit final : public MapEdit {
public:
    // The indices must be valid, ascending and without duplicates.
    RemoveStarsEdit(const StarMap& map, std::vector<std::int32_t> indices);

private:
    void undoStars(StarMap& map) override;
    void redoStars(StarMap& map) override;
    std::size_t starBytes() const override;
    std::vector<std::int32_t> indices_;
    std::vector<std::uint16_t> fields_; // type, x, y of each removed star
    PackedNames names_;
};

// Stars appended at the end of the list.
class AppendStarsEdit final : public MapEdit {
public:
    explicit AppendStarsEdit(const StarMap& map);

private:
    void undoStars(StarMap& map) override;
    void redoStars(StarMap& map) override;
    std::size_t starBytes() const override;
    std::size_t firstIndex_;
    std::vector<TStars> added_; // taken by the first undo
};

// Edits made one after another, undone and redone as one step.
class SequenceEdit final : public MapEdit {
public:
    SequenceEdit(const StarMap& map, MapChanges changes) : MapEdit(map, changes) {}
    // A part already made and finished, after the ones before it.
    void add(std::unique_ptr<MapEdit> part) { parts_.push_back(std::move(part)); }

private:
    void undoStars(StarMap& map) override;
    void redoStars(StarMap& map) override;
    std::size_t starBytes() const override;
    std::vector<std::unique_ptr<MapEdit>> parts_;
};

// The mirrored coordinate of v about lo..hi, as stored in 32-bit arithmetic.
inline std::int32_t mirrored(std::int32_t lo, std::int32_t hi, std::int32_t v) {
    return lo + hi - v;
}
void mirrorPositions(StarMap& map, MirrorAxis axis, const Extent& about);

// Removes the stars at the ascending indices in one pass, with exactly the
// result of deleting them one by one with deleteStar from the highest down:
// the other stars keep their order, currentStar and the drawn stars follow,
// and the selection loses the removed entries.
void removeStars(StarMap& map, const std::vector<std::int32_t>& ascending);

} // namespace starloom
