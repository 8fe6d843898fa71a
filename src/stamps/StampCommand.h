// The stamp batch modes: --stamp-info and --copy-stamp.
#pragma once

#include "stamps/StampPlacement.h"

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

// --edit's "--stamp FILE.sls@X,Y": the stamp file placed at the ly point as
// a click there places it, named from the pool's names that no star of the
// map carries. ConversionError for a value of another form.
PlacementResult placeStampOperation(StarMap& map, NamePool& pool, const std::string& value);

} // namespace starloom
