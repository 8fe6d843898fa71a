// The maps opened or saved last, most recent first, kept in the settings store.
#pragma once

#include "settings/SettingsStore.h"

#include <functional>
#include <string>
#include <vector>

namespace starloom {

inline constexpr char kRecentKey[] = "Software\\Starloom\\recent";

class RecentMaps {
public:
    static constexpr std::size_t kLimit = 8;

    explicit RecentMaps(SettingsStore& store);

    // `path` to the front; an older entry of the same file goes.
    void add(const std::string& path);
    void clear();
    const std::vector<std::string>& all() const { return paths_; }
    // The entries whose file still exists, in order.
    std::vector<std::string> existing(const std::function<bool(const std::string&)>& exists) const;

    // Called after every change.
    std::function<void()> onChanged;

private:
    void save();

    SettingsStore& store_;
    std::vector<std::string> paths_;
};

} // namespace starloom
