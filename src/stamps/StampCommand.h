// The stamp batch modes: --stamp-info and --copy-stamp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace starloom {

// {"size": S, "stars": [[x, y], ...]} in file order; the reader's errors.
std::string stampInfoJson(const std::string& path);

// The stars of the map with these indices, in this order, as "copy
// selection" turns them into a stamp, written as the editor's OK writes it.
// Nothing is written when the map cannot be read or an index is wrong.
void copyStamp(const std::string& mapPath, const std::string& stampPath,
               const std::vector<std::int32_t>& indices);

} // namespace starloom
