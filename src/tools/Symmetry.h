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

// Where a star's copies go, places[1] to places[players - 1]. Each copy's
// rounding, turned back to the original (whose own is none), lies within
// 1 ly of every other's, so that every star has a partner within 1 ly at
// every turn: each copy takes, among the whole ly around its exact place,
// the one nearest a common point; the point nearest the original that works
// is searched when the plain choice does not, and where none does, the one
// whose roundings lie closest together.
struct CopyPlace {
    std::int64_t x = 0, y = 0;
};

// The plain way: each candidate compared with the common point by distance.
void placeCopiesPlain(const TStars& original, double centreX, double centreY,
                      std::int32_t players, CopyPlace* places);

// The same places: a copy's nearest candidate found by rounding, and the
// points of the search that cannot beat the best so far given up early.
class CopyPlacer {
public:
    CopyPlacer(double centreX, double centreY, std::int32_t players);
    void place(const TStars& original, CopyPlace* places);

private:
    struct Back {
        double x, y;
    };
    static constexpr double kNoBound = 1e300;
    static constexpr std::size_t kTurns = 8; // kMaxSymmetry
    Back backOf(std::size_t k, std::int64_t cx, std::int64_t cy) const;
    // The largest distance between the roundings for this common point;
    // kNoBound where it is beyond `bound`, -1 where it is surely within 1 ly.
    double choose(double aimX, double aimY, double bound);

    double centreX_, centreY_;
    std::int32_t players_;
    double cos_[kTurns]{}, sin_[kTurns]{}, backCos_[kTurns]{}, backSin_[kTurns]{};
    double exactX_[kTurns]{}, exactY_[kTurns]{};
    std::int64_t baseX_[kTurns]{}, baseY_[kTurns]{};
    CopyPlace chosen_[kTurns]{};
    Back back_[kTurns]{};
};

// "12 stars kept, 30 removed, 24 copies added, 2 left out (...)".
std::string symmetryCounts(const SymmetryResult& result);

} // namespace starloom
