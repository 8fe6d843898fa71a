// How many stars a galaxy's shape takes: the whole-ly positions its
// candidates reach, and with a minimum distance D the random jamming limit
// and the hexagonal packing bound of its area. The generator, its refusals
// and the dense lattice all count from here.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "generate/GalaxyShapes.h"

#include <cstdint>
#include <vector>

namespace starloom {

// The numbers every candidate of the first three shapes is drawn with.
struct ShapeParams {
    GalaxyShape shape;
    std::int32_t width, height;
    std::int32_t halfW, halfH;
    double ratio;
    std::int32_t k; // singularities: half-waves across the band
    bool sine;      // singularities: sine or cosine wave
};
ShapeParams makeParams(GalaxyShape shape, std::int32_t knots, std::int32_t width,
                       std::int32_t height);
// The wave factor of the singularity band at column t.
double bandSpread(const ShapeParams& p, std::int32_t t);

// The distinct whole-ly positions the candidates of the rectangle, the
// ellipse or the band can take, counted until `limit` is reached: the
// rectangle and the band exactly, the ellipse as the positions whose square
// of a ly meets its inside (a bound a little above the positions reached).
std::int64_t shapePositions(const ShapeParams& p, std::int64_t limit);

// Whether the rectangle, the ellipse or the band holds the whole-ly
// position, centred: what shapePositions() counts, the band and the
// rectangle with every whole ly between their ends.
bool shapeHolds(const ShapeParams& p, GalaxyPoint c);
// Appends the run of column x that shapeHolds() takes, if any.
void shapeColumn(const ShapeParams& p, std::int32_t x, std::vector<ColumnSpan>& out);

// Random sequential placement covers at most this fraction of a plane with
// disks of diameter D around its points (Feder 1980).
inline constexpr double kJammingCoverage = 0.547;

// The area in ly^2 that the request's stars are drawn in: the rectangle, the
// ellipse, the band between its waves, the spiral's ellipse, the ring
// without its hole, the clusters' disks and the picture's cells that are not
// black. Without `extra` the clusters count as if none overlapped.
double galaxyArea(const GalaxyRequest& request, const ExtraShape* extra = nullptr);
// Stars D apart that random placement fits into the area: disks of diameter
// D covering kJammingCoverage of it.
double jammingCount(double area, std::int32_t distance);
// Stars D apart in a hexagonal packing of the area: one per sqrt(3)/2 D^2.
double hexagonalCount(double area, std::int32_t distance);

// The most stars D apart the request's shape can hold, said before any
// draw: the hexagonal packing of its area, the stars its edge adds (two per
// D of its bounding box's sides) and one.
double spacedBound(const GalaxyRequest& request, double area);

// Stars D apart on the spaced lattice over the area.
double latticeCount(double area, std::int32_t distance);

// The whole-ly lattice the dense placement sets stars on: rows `dy` apart,
// points `dx` apart in a row, every other row shifted by `shift`; every two
// points at least D apart.
struct SpacedLattice {
    std::int32_t dx, dy, shift;
};
SpacedLattice spacedLattice(std::int32_t distance);

} // namespace starloom
