#include "map/StarName.h"

#include "map/StarMap.h"

#include <functional>
#include <mutex>
#include <type_traits>
#include <unordered_set>

namespace starloom {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

} // namespace

const std::string* StarName::keep(std::string_view text) {
    // Never destroyed: a name may still be made or read while other statics
    // go. The set's entries stay where they are when it grows.
    static auto* const kept = new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    static auto* const guard = new std::mutex;
    const std::lock_guard<std::mutex> lock(*guard);
    auto found = kept->find(text);
    if (found == kept->end())
        found = kept->emplace(text).first;
    return &*found;
}

static_assert(std::is_trivially_destructible_v<StarName>, "a list of names is freed as a whole");
static_assert(std::is_trivially_destructible_v<TStars>, "a list of stars is freed as a whole");

} // namespace starloom
