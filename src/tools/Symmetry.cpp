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

struct Place {
    std::int64_t x = 0, y = 0;
};

// The places of a star's copies, places[1] to places[players - 1]. Each
// copy's rounding, turned back to the original (whose own is none), lies
// within 1 ly of every other's, so that every star has a partner within
// 1 ly at every turn. Each copy takes, among the whole ly around its exact
// place, the one nearest a common point; the point nearest the original
// that works is searched when the plain choice does not.
void placeCopies(const TStars& original, Vec centre, std::int32_t players, Place* places) {
    const double step = 2 * std::numbers::pi / players;
    const Vec offset{original.x - centre.x, original.y - centre.y};
    struct Candidate {
        Place place;
        Vec back; // its rounding turned back
    };
    std::vector<std::vector<Candidate>> candidates(static_cast<std::size_t>(players));
    for (std::int32_t k = 1; k < players; ++k) {
        const Vec r = turned(offset, k * step);
        const Vec exact{centre.x + r.x, centre.y + r.y};
        const auto baseX = static_cast<std::int64_t>(std::floor(exact.x));
        const auto baseY = static_cast<std::int64_t>(std::floor(exact.y));
        for (std::int64_t cx = baseX - 1; cx <= baseX + 2; ++cx)
            for (std::int64_t cy = baseY - 1; cy <= baseY + 2; ++cy)
                candidates[static_cast<std::size_t>(k)].push_back(
                    {{cx, cy},
                     turned({static_cast<double>(cx) - exact.x, static_cast<double>(cy) - exact.y},
                            -k * step)});
    }
    // The choice nearest `aim` for every copy, and how far apart the
    // roundings then lie at most.
    std::vector<const Candidate*> chosen(static_cast<std::size_t>(players), nullptr);
    const auto choose = [&](Vec aim) {
        for (std::int32_t k = 1; k < players; ++k) {
            const Candidate* best = nullptr;
            double bestDistance = 1e9;
            for (const Candidate& c : candidates[static_cast<std::size_t>(k)]) {
                const double d = length({c.back.x - aim.x, c.back.y - aim.y});
                if (d < bestDistance) {
                    bestDistance = d;
                    best = &c;
                }
            }
            chosen[static_cast<std::size_t>(k)] = best;
        }
        double spread = 0;
        for (std::int32_t a = 0; a < players; ++a)
            for (std::int32_t b = a + 1; b < players; ++b) {
                const Vec ea = a == 0 ? Vec{0, 0} : chosen[static_cast<std::size_t>(a)]->back;
                const Vec eb = chosen[static_cast<std::size_t>(b)]->back;
                spread = std::max(spread, length({ea.x - eb.x, ea.y - eb.y}));
            }
        return spread;
    };
    double spread = choose({0, 0});
    if (spread > 1.0) {
        double bestSpread = spread;
        Vec bestAim{0, 0};
        for (int u = -10; u <= 10; ++u)
            for (int v = -10; v <= 10; ++v) {
                const Vec aim{u * 0.05, v * 0.05};
                const double d = choose(aim);
                if (d < bestSpread - 1e-12) {
                    bestSpread = d;
                    bestAim = aim;
                }
            }
        choose(bestAim);
    }
    for (std::int32_t k = 1; k < players; ++k)
        places[k] = chosen[static_cast<std::size_t>(k)]->place;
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
    const auto turns = static_cast<std::size_t>(players);
    std::vector<Place> places(kept * turns);
    for (std::size_t i = 0; i < kept; ++i)
        placeCopies(map.stars[i], centre, players, &places[i * turns]);
    map.stars.reserve(kept * turns);
    NewStarNames names(pool, map.stars);
    for (std::size_t k = 1; k < turns; ++k) {
        for (std::size_t i = 0; i < kept; ++i) {
            const TStars original = map.stars[i];
            if (original.x == centre.x && original.y == centre.y) {
                ++result.taken; // the copy would land on the star itself
                continue;
            }
            const Place& at = places[i * turns + k];
            if (at.x < 0 || at.y < 0 || at.x > kMaxPlanetCoordinate ||
                at.y > kMaxPlanetCoordinate) {
                ++result.outside;
                continue;
            }
            if (!taken.insert(keyOf(at.x, at.y)).second) {
                ++result.taken;
                continue;
            }
            TStars& copy = map.stars.emplace_back();
            copy.x = static_cast<std::uint16_t>(at.x);
            copy.y = static_cast<std::uint16_t>(at.y);
            copy.starType = original.starType;
            copy.name = names.draw(map.starCount() - 1);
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
