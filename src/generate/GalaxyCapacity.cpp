#include "generate/GalaxyCapacity.h"
#include "generate/GalaxyShapes.h"

#include "util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace starloom {

namespace {

std::int32_t roundToInt(double value) {
    return static_cast<std::int32_t>(roundHalfEven(value));
}

// Against the last bit of a square root: a position on the edge is counted.
constexpr double kEdge = 1e-9;

} // namespace

ShapeParams makeParams(GalaxyShape shape, std::int32_t knots, std::int32_t width,
                       std::int32_t height) {
    ShapeParams p{shape,     width,      height,
                  width / 2, height / 2, static_cast<double>(height) / static_cast<double>(width),
                  1,         true};
    // Knots 1..4 give k = 1, 1, 2, 2 with sine, cosine, sine, cosine.
    p.k = (knots + 1) / 2;
    p.sine = knots % 2 == 1;
    return p;
}

double bandSpread(const ShapeParams& p, std::int32_t t) {
    const double a = static_cast<double>(p.k) * std::numbers::pi * static_cast<double>(t) /
                     static_cast<double>(p.halfW);
    return -(p.sine ? std::sin(a) : std::cos(a));
}

std::int64_t shapePositions(const ShapeParams& p, std::int64_t limit) {
    switch (p.shape) {
    case GalaxyShape::Rectangle: {
        // y = Round(j * ratio) for j < W: steps below 1 leave no integer out,
        // steps above 1 give W distinct values.
        const std::int64_t ys = p.ratio > 1 ? p.width : roundToInt((p.width - 1) * p.ratio) + 1;
        return std::min<std::int64_t>(limit, std::int64_t{p.width} * ys);
    }
    case GalaxyShape::Ellipse: {
        // Before rounding a candidate lies strictly inside the ellipse, and
        // never beyond halfH from its axis: a position is reached only if
        // its square of a ly meets the inside.
        std::int64_t total = 0;
        for (std::int32_t x = 0; x <= p.halfW && total < limit; ++x) {
            double rest = 1.0;
            if (p.halfW > 0) {
                const double ax = std::max(0.0, x - 0.5) / p.halfW;
                rest = 1.0 - ax * ax;
            }
            const auto reach = static_cast<std::int64_t>(
                std::floor(p.halfH * std::sqrt(std::max(rest, 0.0)) + 0.5 + kEdge));
            const std::int64_t column = 2 * std::min<std::int64_t>(p.halfH, reach) + 1;
            total += x == 0 ? column : 2 * column;
        }
        return std::min(total, limit);
    }
    default: // the band
        break;
    }
    // Per column, v = Round(u * s) with |s| <= 1 takes every integer between
    // its ends, and y = Round(v * ratio) then every integer between its own
    // ends (ratio <= 1) or one value per v (ratio > 1).
    std::int64_t total = 0;
    const std::int32_t uMin = -p.halfW;
    const std::int32_t uMax = p.width - 1 - p.halfW;
    for (std::int32_t t = uMin; t <= uMax && total < limit; ++t) {
        const double s = bandSpread(p, t);
        const std::int32_t v0 = roundToInt(uMin * s);
        const std::int32_t v1 = roundToInt(uMax * s);
        const std::int32_t y0 = roundToInt(v0 * p.ratio);
        const std::int32_t y1 = roundToInt(v1 * p.ratio);
        total += std::min(std::abs(v1 - v0), std::abs(y1 - y0)) + 1;
    }
    return std::min(total, limit);
}

bool shapeHolds(const ShapeParams& p, GalaxyPoint c) {
    if (c.x < -p.halfW || c.x > p.width - 1 - p.halfW)
        return false;
    switch (p.shape) {
    case GalaxyShape::Rectangle:
        return c.y >= -p.halfH && c.y <= roundToInt((p.width - 1) * p.ratio) - p.halfH;
    case GalaxyShape::Ellipse: {
        if (std::abs(c.y) > p.halfH)
            return false;
        const auto near = [](std::int32_t v, std::int32_t half) {
            return half > 0 ? std::max(0.0, std::abs(v) - 0.5) / half : 0.0;
        };
        const double ax = near(c.x, p.halfW);
        const double ay = near(c.y, p.halfH);
        return ax * ax + ay * ay < 1.0 + kEdge;
    }
    default: // the band
        break;
    }
    const double s = bandSpread(p, c.x);
    const std::int32_t v0 = roundToInt(-p.halfW * s);
    const std::int32_t v1 = roundToInt((p.width - 1 - p.halfW) * s);
    const std::int32_t y0 = roundToInt(std::min(v0, v1) * p.ratio);
    const std::int32_t y1 = roundToInt(std::max(v0, v1) * p.ratio);
    return c.y >= y0 && c.y <= y1;
}

void shapeColumn(const ShapeParams& p, std::int32_t x, std::vector<ColumnSpan>& out) {
    if (x < -p.halfW || x > p.width - 1 - p.halfW)
        return;
    switch (p.shape) {
    case GalaxyShape::Rectangle:
        out.push_back({-p.halfH, roundToInt((p.width - 1) * p.ratio) - p.halfH});
        return;
    case GalaxyShape::Ellipse: {
        const double ax = p.halfW > 0 ? std::max(0.0, std::abs(x) - 0.5) / p.halfW : 0.0;
        const double guess = 0.5 + p.halfH * std::sqrt(std::max(0.0, 1.0 - ax * ax));
        const std::int32_t reach =
            lastHeld(static_cast<std::int32_t>(guess), p.halfH,
                     [&](std::int32_t y) { return shapeHolds(p, {x, y}); });
        if (reach >= 0)
            out.push_back({-reach, reach});
        return;
    }
    default: // the band
        break;
    }
    const double s = bandSpread(p, x);
    const std::int32_t v0 = roundToInt(-p.halfW * s);
    const std::int32_t v1 = roundToInt((p.width - 1 - p.halfW) * s);
    out.push_back({roundToInt(std::min(v0, v1) * p.ratio), roundToInt(std::max(v0, v1) * p.ratio)});
}

double galaxyArea(const GalaxyRequest& r, const ExtraShape* extra) {
    const double w = r.width;
    const double h = r.height;
    const double ellipse = std::numbers::pi * w * h / 4.0;
    switch (r.shape) {
    case GalaxyShape::Rectangle:
        return w * h;
    case GalaxyShape::Ellipse:
        return ellipse;
    case GalaxyShape::Singularities: {
        if (r.width < 2)
            return 0;
        // Each column spans |s| of the height.
        const ShapeParams p = makeParams(r.shape, r.knots, r.width, r.height);
        double sum = 0;
        for (std::int32_t t = -p.halfW; t < r.width - p.halfW; ++t)
            sum += std::abs(bandSpread(p, t));
        return sum * h;
    }
    case GalaxyShape::Spiral:
        return ellipse;
    case GalaxyShape::Ring:
        return ellipse * (1.0 - r.hole / 100.0 * (r.hole / 100.0));
    case GalaxyShape::Clusters: {
        if (extra)
            return extra->area();
        // The largest clusters, as if none overlapped.
        const double most = std::max(1, std::min(r.width, r.height) / 8) + 0.5;
        return std::min(w * h, r.clusters * std::numbers::pi * most * most);
    }
    case GalaxyShape::Image:
        break;
    }
    return maskArea(r.mask, r.width, r.height);
}

double jammingCount(double area, std::int32_t distance) {
    const double d = std::max(distance, 1);
    return kJammingCoverage * area / (std::numbers::pi * d * d / 4.0);
}

double hexagonalCount(double area, std::int32_t distance) {
    const double d = std::max(distance, 1);
    return area / (std::numbers::sqrt3 / 2.0 * d * d);
}

double spacedBound(const GalaxyRequest& r, double area) {
    const double d = std::max(r.minDistance, 1);
    return hexagonalCount(area, r.minDistance) + 2.0 * (r.width + r.height) / d + 1;
}

double latticeCount(double area, std::int32_t distance) {
    const SpacedLattice l = spacedLattice(distance);
    return area / (static_cast<double>(l.dx) * l.dy);
}

SpacedLattice spacedLattice(std::int32_t distance) {
    const std::int64_t d = std::max(distance, 1);
    SpacedLattice l{static_cast<std::int32_t>(d), 1, static_cast<std::int32_t>(d / 2)};
    // Points of the next row lie `shift` and d - shift >= shift to the side.
    while (std::int64_t{l.shift} * l.shift + std::int64_t{l.dy} * l.dy < d * d)
        ++l.dy;
    return l;
}

} // namespace starloom
