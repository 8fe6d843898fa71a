#include "tools/Symmetry.h"

#include "document/EditCommands.h"
#include "names/NamePool.h"
#include "util/Rounding.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

namespace starloom {

namespace {

struct Vec {
    double x, y;
};

Vec turned(Vec v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

double length(Vec v) {
    return std::hypot(v.x, v.y);
}

std::uint32_t keyOf(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
}

std::string countOf(std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

SymmetryResult makeSymmetric(StarMap& map, NamePool& pool, std::int32_t players) {
    if (players < kMinSymmetry || players > kMaxSymmetry)
        throw EditRefused("the number of players must be from 2 to 8, not " +
                          std::to_string(players));
    const double step = 2 * std::numbers::pi / players;
    const Vec centre{static_cast<double>(map.extent.centerX),
                     static_cast<double>(map.extent.centerY)};
    const auto angleOf = [&](const TStars& s) {
        const double a = std::atan2(s.y - centre.y, s.x - centre.x);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };

    SymmetryResult result;
    auto edit = std::make_unique<SequenceEdit>(map, MapChange::StarList);
    std::vector<std::int32_t> outsideWedge;
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (angleOf(map.stars[i]) >= step)
            outsideWedge.push_back(static_cast<std::int32_t>(i));
    result.removed = static_cast<std::int32_t>(outsideWedge.size());
    if (!outsideWedge.empty()) {
        auto removal = std::make_unique<RemoveStarsEdit>(map, outsideWedge);
        removeStars(map, outsideWedge);
        removal->finish(map);
        edit->add(std::move(removal));
    }
    result.kept = map.starCount();

    auto copies = std::make_unique<AppendStarsEdit>(map);
    std::unordered_set<std::uint32_t> taken;
    for (const TStars& s : map.stars)
        taken.insert(keyOf(s.x, s.y));
    const std::size_t kept = map.stars.size();
    // Each copy's rounding, turned back to its original: kept within 1 ly of
    // the previous copy's and, for the last, of the original's (none), so
    // that every star has a partner within 1 ly one turn on.
    std::vector<Vec> error(kept, Vec{0, 0});
    map.stars.reserve(kept * static_cast<std::size_t>(players));
    for (std::int32_t k = 1; k < players; ++k) {
        for (std::size_t i = 0; i < kept; ++i) {
            const TStars original = map.stars[i];
            const Vec offset{original.x - centre.x, original.y - centre.y};
            if (offset.x == 0 && offset.y == 0)
                continue; // the centre is its own copy
            const Vec r = turned(offset, k * step);
            const Vec exact{centre.x + r.x, centre.y + r.y};
            const auto baseX = static_cast<std::int64_t>(std::floor(exact.x));
            const auto baseY = static_cast<std::int64_t>(std::floor(exact.y));
            double best = 1e9;
            std::int64_t bx = roundHalfEven(exact.x), by = roundHalfEven(exact.y);
            Vec bestError{0, 0};
            for (std::int64_t cx = baseX - 1; cx <= baseX + 2; ++cx)
                for (std::int64_t cy = baseY - 1; cy <= baseY + 2; ++cy) {
                    const Vec back = turned(
                        {static_cast<double>(cx) - exact.x, static_cast<double>(cy) - exact.y},
                        -k * step);
                    const double toPrevious = length({back.x - error[i].x, back.y - error[i].y});
                    const double toOriginal = length(back);
                    // The last copy meets the original again one turn on.
                    const double worst =
                        k == players - 1 ? std::max(toPrevious, toOriginal) : toPrevious;
                    // Within 1 ly of both, as near the exact place as can be.
                    const double score = (worst <= 1.0 ? 0.0 : 10.0 + worst) + toOriginal;
                    if (score < best) {
                        best = score;
                        bx = cx;
                        by = cy;
                        bestError = back;
                    }
                }
            error[i] = bestError;
            if (bx < 0 || by < 0 || bx > kMaxPlanetCoordinate || by > kMaxPlanetCoordinate) {
                ++result.outside;
                continue;
            }
            if (!taken.insert(keyOf(bx, by)).second) {
                ++result.taken;
                continue;
            }
            TStars& copy = map.stars.emplace_back();
            copy.x = static_cast<std::uint16_t>(bx);
            copy.y = static_cast<std::uint16_t>(by);
            copy.starType = original.starType;
            copy.name = pool.drawName(map.starCount() - 1);
            ++result.added;
        }
    }
    copies->finish(map);
    edit->add(std::move(copies));
    edit->finish(map);
    result.edit = std::move(edit);
    return result;
}

std::string symmetryCounts(const SymmetryResult& result) {
    std::string text = countOf(result.kept, "star", "stars") + " kept, " +
                       std::to_string(result.removed) + " removed, " +
                       countOf(result.added, "copy", "copies") + " added";
    const std::int32_t left = result.outside + result.taken;
    if (left == 0)
        return text;
    text += ", " + std::to_string(left) + " left out (";
    if (result.outside > 0)
        text += std::to_string(result.outside) + " outside 0..30000 ly";
    if (result.outside > 0 && result.taken > 0)
        text += ", ";
    if (result.taken > 0)
        text += std::to_string(result.taken) +
                (result.taken == 1 ? " on a taken position" : " on taken positions");
    return text + ")";
}

} // namespace starloom
