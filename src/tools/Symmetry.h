// Symmetric maps for N players: the stars of one wedge about the extent's
// centre are kept and turned N - 1 times by 360/N degrees.
#pragma once

#include "map/MapEdit.h"
#include "map/StarMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace starloom {

class NamePool;

inline constexpr std::int32_t kMinSymmetry = 2;
inline constexpr std::int32_t kMaxSymmetry = 8;

struct SymmetryResult {
    std::unique_ptr<MapEdit> edit;
    std::int32_t kept = 0;    // stars of the wedge
    std::int32_t removed = 0; // stars outside it
    std::int32_t added = 0;   // copies placed
    std::int32_t outside = 0; // copies that would leave 0..30000 ly
    std::int32_t taken = 0;   // copies onto a taken position
};

// Keeps the stars whose angle about the extent's centre, from the positive x
// axis counter-clockwise, is below 360/N degrees, and adds their copies at
// each turn by 360/N, named from the pool, of their originals' types. The
// copies of one star stay within 1 ly of each other's turned positions. One
// edit. EditRefused for N outside 2..8.
SymmetryResult makeSymmetric(StarMap& map, NamePool& pool, std::int32_t players);

// "12 stars kept, 30 removed, 24 copies added, 2 left out (...)".
std::string symmetryCounts(const SymmetryResult& result);

} // namespace starloom
