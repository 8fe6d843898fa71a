// The rows of the list of stars: which stars a filter keeps and in which order
// a column sorts them, worked out on the stars themselves so that 100,000 rows
// filter and sort at once.
#pragma once

#include "map/StarMap.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace starloom {

enum class StarColumn { Id, Name, X, Y, Type };
inline constexpr int kStarColumns = 5;

// The stars (indices) whose name or ID holds `filter` (Windows-1252 bytes;
// letters of either case match), sorted by `column`; equal values keep the
// order of their IDs, whichever the direction.
std::vector<std::int32_t> starTableRows(const StarMap& map, std::string_view filter,
                                        StarColumn column, bool descending);

} // namespace starloom
