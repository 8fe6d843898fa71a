// Name padding shared by the map writer and the name pool.
#pragma once

#include <string>

namespace starloom {

constexpr std::size_t kNameLength = 40;

// The name with blanks appended up to 40 characters; longer names unchanged.
inline std::string completeName(std::string name) {
    if (name.size() < kNameLength)
        name.append(kNameLength - name.size(), ' ');
    return name;
}

} // namespace starloom
