/*
 * Gives a map rotational symmetry for a number of players. makeSymmetric keeps the stars in the
 * first share of the circle around the extent's centre, removes the others, appends the kept ones
 * turned by each further step, and gathers both changes in one edit. Copies must lie on whole ly,
 * so the roundings of one star's copies are chosen together: turned back onto the original, they
 * should lie within 1 ly of each other. placeCopiesPlain does this directly; CopyPlacer, which
 * makeSymmetric uses, aims at the same choice with stored angles and early exits.
 */
#include "tools/Symmetry.h"

#include "document/EditCommands.h"
#include "names/NamePool.h"
#include "util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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

// The common points tried, in steps of 0.05 ly up to 0.5 ly along each
// axis, the nearest the original first (and of two alike, the one of the
// lower x, then y).
const std::vector<std::pair<int, int>>& aimsNearestFirst() {
    // Built once on first use: 21 by 21 steps without (0, 0), which callers try beforehand, make
    // 440. The stable sort keeps the generated order among equals, so the list opens with (-1, 0),
    // (0, -1), (0, 1), (1, 0).
    static const std::vector<std::pair<int, int>> aims = [] {
        std::vector<std::pair<int, int>> all;
        for (int u = -10; u <= 10; ++u)
            for (int v = -10; v <= 10; ++v)
                if (u != 0 || v != 0)
                    all.emplace_back(u, v);
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second <
                   b.first * b.first + b.second * b.second;
        });
        return all;
    }();
    return aims;
}

} // namespace

// Fills places[1] to places[players - 1] and leaves places[0], the original, untouched. Lists the
// possible roundings of every copy first, then lets choose pick among them for one aim after
// another.
void placeCopiesPlain(const TStars& original, double centreX, double centreY,
                      std::int32_t players, CopyPlace* places) {
    const Vec centre{centreX, centreY};
    const double step = 2 * std::numbers::pi / players;
    const Vec offset{original.x - centre.x, original.y - centre.y};
    // back is a rounding's error as seen from the original. For a star 10 ly along x from a whole
    // centre and three players, copy 1 falls at (-5, 8.66) from it and rounds to (-5, 9); the
    // error (0, 0.34) turned back 120 degrees is (0.29, -0.17).
    struct Candidate {
        CopyPlace place;
        Vec back; // its rounding turned back
    };
    std::vector<std::vector<Candidate>> candidates(static_cast<std::size_t>(players));
    for (std::int32_t k = 1; k < players; ++k) {
        const Vec r = turned(offset, k * step);
        const Vec exact{centre.x + r.x, centre.y + r.y};
        const auto baseX = static_cast<std::int64_t>(std::floor(exact.x));
        const auto baseY = static_cast<std::int64_t>(std::floor(exact.y));
        // Sixteen points, from one below the floor to two above on each axis. An aim lies at most
        // 0.71 ly from the exact place, so the whole ly nearest the aim is always among them.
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
    // Aim (0, 0) rounds each copy to its nearest whole ly. Such an error can reach 0.71 ly, so two
    // can lie 1.41 apart; other aims are tried only past the limit of 1.
    double spread = choose({0, 0});
    if (spread > 1.0) {
        double bestSpread = spread;
        Vec bestAim{0, 0};
        for (const auto& [u, v] : aimsNearestFirst()) {
            const Vec aim{u * 0.05, v * 0.05};
            const double d = choose(aim);
            if (d <= 1.0) {
                bestAim = aim;
                break;
            }
            if (d < bestSpread - 1e-12) {
                bestSpread = d;
                bestAim = aim;
            }
        }
        // chosen holds the picks of the last aim tried, so those of the best are made again before
        // they are read.
        choose(bestAim);
    }
    for (std::int32_t k = 1; k < players; ++k)
        places[k] = chosen[static_cast<std::size_t>(k)]->place;
}

// The angles depend only on the number of players, so one placer serves every star. Slot 0, the
// original, stays unset and is not read.
CopyPlacer::CopyPlacer(double centreX, double centreY, std::int32_t players)
    : centreX_(centreX), centreY_(centreY), players_(players) {
    const double step = 2 * std::numbers::pi / players;
    // The same angles as the plain way's, so that every sum comes out alike.
    for (std::int32_t k = 1; k < players; ++k) {
        const auto i = static_cast<std::size_t>(k);
        cos_[i] = std::cos(k * step);
        sin_[i] = std::sin(k * step);
        backCos_[i] = std::cos(-k * step);
        backSin_[i] = std::sin(-k * step);
    }
}

// Stores the exact positions and their floors in members that choose and backOf read, so they must
// be set before either runs, and one placer handles one star at a time.
void CopyPlacer::place(const TStars& original, CopyPlace* places) {
    const std::int32_t n = players_;
    const double ox = original.x - centreX_, oy = original.y - centreY_;
    for (std::int32_t k = 1; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        exactX_[i] = centreX_ + (ox * cos_[i] - oy * sin_[i]);
        exactY_[i] = centreY_ + (ox * sin_[i] + oy * cos_[i]);
        baseX_[i] = static_cast<std::int64_t>(std::floor(exactX_[i]));
        baseY_[i] = static_cast<std::int64_t>(std::floor(exactY_[i]));
    }
    double spread = choose(0, 0, kNoBound);
    if (spread > 1.0) {
        double bestSpread = spread;
        double bestU = 0, bestV = 0;
        for (const auto& [u, v] : aimsNearestFirst()) {
            const double au = u * 0.05, av = v * 0.05;
            // Only a point that works or beats the best so far counts.
            const double d = choose(au, av, std::max(1.0, bestSpread - 1e-12));
            if (d <= 1.0) {
                bestU = au;
                bestV = av;
                break;
            }
            if (d < bestSpread - 1e-12) {
                bestSpread = d;
                bestU = au;
                bestV = av;
            }
        }
        // A call that gave up early leaves chosen_ partly overwritten; this one, without a bound,
        // runs through and restores the best picks.
        choose(bestU, bestV, kNoBound);
    }
    for (std::int32_t k = 1; k < n; ++k)
        places[k] = chosen_[static_cast<std::size_t>(k)];
}

CopyPlacer::Back CopyPlacer::backOf(std::size_t k, std::int64_t cx, std::int64_t cy) const {
    // The plain way's rounding turned back, sum for sum.
    const double vx = static_cast<double>(cx) - exactX_[k];
    const double vy = static_cast<double>(cy) - exactY_[k];
    return {vx * backCos_[k] - vy * backSin_[k], vx * backSin_[k] + vy * backCos_[k]};
}

namespace {
// x above y in 16 bits each: (3, 5) gives 196613. A negative y would spill into x, so
// makeSymmetric sets copies below 0 aside before asking.
std::uint32_t positionKey(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
}

// Stable by position (the high half): two counting passes of 16 bits.
void sortByPosition(std::vector<std::uint64_t>& held) {
    if (held.size() < 4096) {
        std::stable_sort(held.begin(), held.end(),
                         [](std::uint64_t a, std::uint64_t b) { return a >> 32 < b >> 32; });
        return;
    }
    std::vector<std::uint64_t> other(held.size());
    std::vector<std::uint32_t> counts(1 << 16);
    // The half with y first, then the one with x. Each pass keeps the order of equals, so y stays
    // sorted within x and entries of one position stay as they came.
    for (const int shift : {32, 48}) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const std::uint64_t h : held)
            ++counts[(h >> shift) & 0xffff];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : counts)
            sum += std::exchange(c, sum);
        for (const std::uint64_t h : held)
            other[counts[(h >> shift) & 0xffff]++] = h;
        held.swap(other);
    }
}

// floor() without a library call: the places lie far inside 64 bits.
std::int64_t floorOf(double v) {
    auto t = static_cast<std::int64_t>(v);
    return v < static_cast<double>(t) ? t - 1 : t;
}
} // namespace

// Gives -1 when the roundings surely lie within 1 ly, kNoBound when it gave up past bound, and
// otherwise their spread by the plain way's distances. The picks stay in chosen_.
double CopyPlacer::choose(double aimX, double aimY, double bound) {
    const std::int32_t n = players_;
    // Beyond this square no choice can beat the best so far: given up as
    // soon as two roundings lie farther apart.
    if (bound != kNoBound && bound <= 0)
        return kNoBound;
    // Squares spare the roots; the sliver added keeps rounding noise from rejecting a choice the
    // plain way's distance would accept.
    const double limit2 = bound == kNoBound ? kNoBound : bound * bound * (1 + 1e-9);
    back_[0] = {0, 0};
    double largest2 = 0;
    for (std::int32_t k = 1; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The candidate nearest the aim is the whole ly nearest the aim
        // turned onto the copy; near a tie the candidates are compared by
        // the plain way's distances, which then decide.
        const double qx = exactX_[i] + (aimX * cos_[i] - aimY * sin_[i]);
        const double qy = exactY_[i] + (aimX * sin_[i] + aimY * cos_[i]);
        const std::int64_t fqx = floorOf(qx), fqy = floorOf(qy);
        const double fx = qx - static_cast<double>(fqx), fy = qy - static_cast<double>(fqy);
        CopyPlace pick{fqx + (fx >= 0.5), fqy + (fy >= 0.5)};
        const bool tie = std::abs(fx - 0.5) < 1e-6 || std::abs(fy - 0.5) < 1e-6;
        if (tie || pick.x < baseX_[i] - 1 || pick.x > baseX_[i] + 2 || pick.y < baseY_[i] - 1 ||
            pick.y > baseY_[i] + 2) {
            // The same sixteen points in the same order, the first of equals kept, so a tie falls
            // as in placeCopiesPlain.
            double bestDistance = 1e9;
            for (std::int64_t cx = baseX_[i] - 1; cx <= baseX_[i] + 2; ++cx)
                for (std::int64_t cy = baseY_[i] - 1; cy <= baseY_[i] + 2; ++cy) {
                    const Back b = backOf(i, cx, cy);
                    const double d = std::hypot(b.x - aimX, b.y - aimY);
                    if (d < bestDistance) {
                        bestDistance = d;
                        pick = {cx, cy};
                    }
                }
        }
        chosen_[i] = pick;
        back_[i] = backOf(i, pick.x, pick.y);
        // Each error meets all earlier ones, the original's zero included, so every pair is
        // measured once, and a hopeless aim ends early.
        for (std::size_t a = 0; a < i; ++a) {
            const double dx = back_[a].x - back_[i].x, dy = back_[a].y - back_[i].y;
            largest2 = std::max(largest2, dx * dx + dy * dy);
        }
        if (largest2 > limit2)
            return kNoBound;
    }
    // Within 1 ly for sure: the plain way's distance would say so too, and
    // only that is asked of it.
    if (largest2 <= 1 - 1e-9)
        return -1;
    // The plain way's distances for the pairs that come near the largest.
    double spread = 0;
    // Squares and hypot may rank nearly equal pairs differently, so every pair close to the
    // largest square is measured again by hypot.
    for (std::int32_t a = 0; a < n; ++a)
        for (std::int32_t b = a + 1; b < n; ++b) {
            const Back& ea = back_[static_cast<std::size_t>(a)];
            const Back& eb = back_[static_cast<std::size_t>(b)];
            const double dx = ea.x - eb.x, dy = ea.y - eb.y;
            if (dx * dx + dy * dy >= largest2 * (1 - 1e-9))
                spread = std::max(spread, std::hypot(dx, dy));
        }
    return spread;
}

namespace {

std::string countOf(std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// Changes map at once and returns the edit that records it. A refused number of players throws
// before anything is touched.
SymmetryResult makeSymmetric(StarMap& map, NamePool& pool, std::int32_t players) {
    if (players < kMinSymmetry || players > kMaxSymmetry)
        throw EditRefused("the number of players must be from 2 to 8, not " +
                          std::to_string(players));
    const double step = 2 * std::numbers::pi / players;
    const Vec centre{static_cast<double>(map.extent.centerX),
                     static_cast<double>(map.extent.centerY)};
    // atan2 runs from minus pi to pi; adding a full turn below 0 makes it run from 0 upward. A
    // star on the centre gets 0 and is kept.
    const auto angleOf = [&](const TStars& s) {
        const double a = std::atan2(s.y - centre.y, s.x - centre.x);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };

    SymmetryResult result;
    auto edit = std::make_unique<SequenceEdit>(map, MapChange::StarList);
    std::vector<std::int32_t> outsideWedge;
    // The share includes its first edge but not its last: with four players a star at exactly 90
    // degrees goes, since the copy of one at 0 degrees can land there.
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        if (angleOf(map.stars[i]) >= step)
            outsideWedge.push_back(static_cast<std::int32_t>(i));
    result.removed = static_cast<std::int32_t>(outsideWedge.size());
    if (!outsideWedge.empty()) {
        // Built while the stars are still there and finished once they are gone; the edit for the
        // copies brackets its change likewise.
        auto removal = std::make_unique<RemoveStarsEdit>(map, outsideWedge);
        removeStars(map, outsideWedge);
        removal->finish(map);
        edit->add(std::move(removal));
    }
    result.kept = map.starCount();

    auto copies = std::make_unique<AppendStarsEdit>(map);
    const std::size_t kept = map.stars.size();
    const auto turns = static_cast<std::size_t>(players);
    // Turn by turn, as the copies are appended.
    std::vector<CopyPlace> places(kept * turns);
    CopyPlacer placer(centre.x, centre.y, players);
    for (std::size_t i = 0; i < kept; ++i) {
        CopyPlace star[kMaxSymmetry];
        placer.place(map.stars[i], star);
        for (std::size_t k = 1; k < turns; ++k)
            places[k * kept + i] = star[k];
    }
    // What each copy meets: off the plane, the star itself (the centre's
    // copies), or a position a star or an earlier copy holds.
    enum Fate : std::uint8_t { Added, Outside, Taken };
    std::vector<Fate> fate(kept * turns, Added);
    std::vector<std::uint64_t> held; // position << 32 | order, 0 for the stars there
    held.reserve(kept * turns);
    // Stars enter before copies, and copies turn by turn; the sort keeps that, so whoever came
    // first holds a shared position.
    for (const TStars& s : map.stars)
        held.push_back(std::uint64_t{positionKey(s.x, s.y)} << 32);
    for (std::size_t k = 1; k < turns; ++k)
        for (std::size_t i = 0; i < kept; ++i) {
            const std::size_t at = k * kept + i;
            const CopyPlace& p = places[at];
            // What is settled here stays out of held, so a copy outside the plane takes no
            // position from another.
            if (map.stars[i].x == centre.x && map.stars[i].y == centre.y)
                fate[at] = Taken;
            else if (p.x < 0 || p.y < 0 || p.x > kMaxPlanetCoordinate || p.y > kMaxPlanetCoordinate)
                fate[at] = Outside;
            else
                held.push_back(std::uint64_t{positionKey(p.x, p.y)} << 32 | at);
        }
    sortByPosition(held);
    // Equal positions are neighbours now, and each entry after the first is taken. Two kept stars
    // on one spot mark fate[0], a slot of turn 0 that nothing reads.
    for (std::size_t j = 1; j < held.size(); ++j)
        if (held[j] >> 32 == held[j - 1] >> 32)
            fate[static_cast<std::uint32_t>(held[j])] = Taken;
    std::vector<std::uint64_t>().swap(held);

    // Room for what is added only: the stars' own room often holds it.
    map.stars.reserve(kept + static_cast<std::size_t>(std::count(fate.begin() + kept, fate.end(), Added)));
    NewStarNames names(pool, map.stars);
    for (std::size_t k = 1; k < turns; ++k) {
        for (std::size_t i = 0; i < kept; ++i) {
            const TStars original = map.stars[i];
            const CopyPlace& at = places[k * kept + i];
            const Fate f = fate[k * kept + i];
            if (f != Added) {
                // Every copy is counted once: added, outside and taken together make kept *
                // (players - 1).
                ++(f == Outside ? result.outside : result.taken);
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

// For 1 kept, 3 removed, 2 added, 1 outside and 1 taken: 1 star kept, 3 removed, 2 copies added, 2
// left out (1 outside 0..30000 ly, 1 on a taken position).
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
