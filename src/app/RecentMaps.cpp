/*
 * Keeps a short list of map paths in memory and mirrors it in the settings store as values
 * numbered from 1, read once at construction; add and clear change the list, then save rewrites
 * the stored key and calls onChanged.
 */
#include "app/RecentMaps.h"

#include <algorithm>
#include <exception>

namespace starloom {

RecentMaps::RecentMaps(SettingsStore& store) : store_(store) {
    // A missing or empty number is passed over, so a gap does not hide the entries behind it.
    for (std::size_t i = 1; i <= kLimit; ++i)
        if (auto path = store_.readString(kRecentKey, std::to_string(i)); path && !path->empty())
            paths_.push_back(*path);
}

void RecentMaps::add(const std::string& path) {
    if (path.empty())
        return;
    // Erased first, so a path stands once: adding B to A, B gives B, A. Paths are compared as
    // plain text.
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kLimit)
        paths_.resize(kLimit);
    save();
}

void RecentMaps::clear() {
    paths_.clear();
    save();
}

std::vector<std::string>
RecentMaps::existing(const std::function<bool(const std::string&)>& exists) const {
    std::vector<std::string> result;
    std::copy_if(paths_.begin(), paths_.end(), std::back_inserter(result), exists);
    return result;
}

void RecentMaps::save() {
    // The list is a convenience: a store that cannot be written must not stop
    // the open or save that changed it.
    try {
        // Without this a list that became shorter would leave its old higher numbers in the store.
        store_.deleteKey(kRecentKey);
        for (std::size_t i = 0; i < paths_.size(); ++i)
            store_.writeString(kRecentKey, std::to_string(i + 1), paths_[i]);
    } catch (const std::exception&) {
    }
    // Outside the try: the list in memory has changed even when the store could not be written.
    if (onChanged)
        onChanged();
}

} // namespace starloom
