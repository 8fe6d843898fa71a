/*
 * Looks up and deletes settings in a map of keys, each holding a map of named values.
 */
#include "settings/SettingsStore.h"

namespace starloom {

std::optional<std::string> MemorySettingsStore::readString(const std::string& key,
                                                           const std::string& name) const {
    // find() rather than [], which would create the key and make keyExists() report it.
    const auto k = keys_.find(key);
    if (k == keys_.end())
        return std::nullopt;
    const auto v = k->second.find(name);
    if (v == k->second.end())
        return std::nullopt;
    return v->second;
}

void MemorySettingsStore::deleteKey(const std::string& key) {
    // Subkeys go with their key.
    const std::string prefix = key + "\\";
    // The backslash in the prefix spares siblings: deleting "A\path" takes "A\path\x" but not
    // "A\path2".
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == key || it->first.compare(0, prefix.size(), prefix) == 0)
            it = keys_.erase(it);
        else
            ++it;
    }
}

} // namespace starloom
