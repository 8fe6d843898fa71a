/*
 * Picks home stars for a number of players so that their surroundings are alike, or measures homes
 * already given, and writes and reads such lists as text. A Chooser keeps to the largest group of
 * linked stars and tries the orbits of a rotational symmetry, then every combination if they are
 * few, then a seeded search. All three judge a set of homes through one Evaluator, which counts on
 * two StarGrids and remembers the last territories for quick trial moves. resultOf turns the final
 * homes into figures and spreads, which the JSON and table functions lay out.
 */
#include "tools/Starts.h"

#include "tools/Reach.h"
#include "util/Errors.h"
#include "util/Json.h"
#include "util/Numbers.h"
#include "util/Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace starloom {

// Types 1 to 21 fall into three classes of seven: 1..7 give 0, 8..14 give 1 and 15..21 give 2. Any
// other type gives -1, so the result has to be tested before it serves as an index.
int temperatureClass(std::uint16_t starType) {
    if (starType < 1 || starType > 21)
        return -1;
    return (starType - 1) / 7;
}

// The names must stand in the order of StartFigure's values, which index them. They are both the
// JSON keys and the column heads of the table, so a shift here would put figures under wrong
// names.
const char* figureKey(StartFigure figure) {
    static constexpr const char* keys[kStartFigures] = {
        "withinR",   "within2R",  "within3R", "nearestStar", "nearestHome",
        "territory", "cool2R", "warm2R",   "hot2R"};
    return keys[static_cast<std::size_t>(figure)];
}

// Puts counts and distances behind one index as doubles, so that costs, spreads and output can
// loop over 0 .. kStartFigures - 1. The three entries of classes2R follow the numbers
// temperatureClass gives.
double HomeFigures::figure(StartFigure f) const {
    switch (f) {
    case StartFigure::WithinR: return within[0];
    case StartFigure::Within2R: return within[1];
    case StartFigure::Within3R: return within[2];
    case StartFigure::NearestStar: return nearestStar;
    case StartFigure::NearestHome: return nearestHome;
    case StartFigure::Territory: return territory;
    case StartFigure::Cool2R: return classes2R[0];
    case StartFigure::Warm2R: return classes2R[1];
    case StartFigure::Hot2R: return classes2R[2];
    }
    return 0;
}

// An infinite spread of a single figure makes the worst infinite too.
double StartsResult::worstSpread() const {
    return *std::max_element(spread.begin(), spread.end());
}

std::vector<std::int32_t> StartsResult::homeStars() const {
    std::vector<std::int32_t> stars;
    for (const HomeFigures& h : homes)
        stars.push_back(h.star);
    return stars;
}

// A spread is infinite when one home has 0 of a figure and another has some; the table shows that
// as a dash.
std::string spreadText(double spread) {
    if (!std::isfinite(spread))
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", spread);
    return buf;
}

namespace {

using Clock = std::chrono::steady_clock;

// The argument is 64 bits wide because a coordinate difference can reach 65535, whose square,
// 4294836225, is more than a signed 32-bit integer holds.
std::int64_t square(std::int64_t v) {
    return v * v;
}

// The stars in cells, counted by cell and by temperature class, so that the
// stars within a radius are summed cell by cell where a cell lies wholly
// inside, and looked at one by one only at the rim.
class StarGrid {
public:
    // A counting sort: stars are counted per cell, the counts are summed into first places, and
    // each star then goes to the next free place of its cell. The cells reach from 0 to the
    // largest coordinate on each axis, so every star has one; a list without stars still gives one
    // empty cell.
    StarGrid(const std::vector<TStars>& stars, std::int32_t side) {
        std::int32_t maxX = 0, maxY = 0;
        for (const TStars& s : stars) {
            maxX = std::max<std::int32_t>(maxX, s.x);
            maxY = std::max<std::int32_t>(maxY, s.y);
        }
        // At most about a million cells, however small the side asked for.
        side_ = std::max({side, 1, (std::max(maxX, maxY) + 1023) / 1024});
        // With a largest coordinate of 65535 the side is at least (65535 + 1023) / 1024 = 64,
        // which makes at most 65535 / 64 + 1 = 1024 columns and as many rows.
        cols_ = maxX / side_ + 1;
        rows_ = maxY / side_ + 1;
        const std::size_t cells = static_cast<std::size_t>(cols_) * rows_;
        // One entry more than there are cells: a cell's stars are counted at c + 1, so that the
        // running sum below leaves the cell's first place in starts_[c] and its end in starts_[c +
        // 1].
        starts_.assign(cells + 1, 0);
        counts_.assign(cells * (kTemperatureClasses + 1), 0);
        for (const TStars& s : stars) {
            const std::size_t c = cellOf(s.x, s.y);
            ++starts_[c + 1];
            const int k = temperatureClass(s.starType);
            if (k >= 0)
                ++counts_[c * (kTemperatureClasses + 1) + 1 + static_cast<std::size_t>(k)];
        }
        // The cell's total has to be copied before the running sum is added, or it would include
        // the stars of all cells before it. Cells of 2, 0 and 3 stars end as starts 0, 2, 2, 5.
        for (std::size_t c = 0; c < cells; ++c) {
            counts_[c * (kTemperatureClasses + 1)] = starts_[c + 1];
            starts_[c + 1] += starts_[c];
        }
        entries_.resize(stars.size());
        // A copy is advanced while the cells fill, so that starts_ keeps the first places. The
        // stars enter in index order and therefore stay ascending within a cell.
        std::vector<std::int32_t> fill(starts_.begin(), starts_.end() - 1);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const TStars& s = stars[i];
            entries_[static_cast<std::size_t>(fill[cellOf(s.x, s.y)]++)] = {
                s.x, s.y, static_cast<std::int32_t>(i),
                static_cast<std::int8_t>(temperatureClass(s.starType))};
        }
    }

    // Stars within `radius` of (x, y), the point's own star among them, and
    // by class.
    struct Count {
        // Includes stars without a temperature class, so it may be more than the classes add up
        // to.
        std::int32_t all = 0;
        std::array<std::int32_t, kTemperatureClasses> classes{};
    };
    // Exact integer arithmetic, with a star at just the radius counted. Radii go up to three times
    // the range, 180000 ly at the most, so the squares need 64 bits.
    Count within(std::int32_t x, std::int32_t y, std::int64_t radius) const {
        Count out;
        const std::int64_t r2 = radius * radius;
        forCells(x, y, radius, [&](std::int32_t cx, std::int32_t cy) {
            const std::size_t c = static_cast<std::size_t>(cy) * cols_ + cx;
            // The cell's farthest corner from the point.
            const std::int64_t fx = std::max(std::abs(x - cx * std::int64_t{side_}),
                                             std::abs(x - (cx + 1) * std::int64_t{side_} + 1));
            // Positions are whole numbers, so the last one in a cell is one less than where the
            // next begins, hence the + 1. With side 10, row 2 holds 20 to 29; from y = 5 the
            // larger of 15 and 24 is taken.
            const std::int64_t fy = std::max(std::abs(y - cy * std::int64_t{side_}),
                                             std::abs(y - (cy + 1) * std::int64_t{side_} + 1));
            if (fx * fx + fy * fy <= r2) {
                const std::int32_t* counts = &counts_[c * (kTemperatureClasses + 1)];
                out.all += counts[0];
                for (std::size_t k = 0; k < kTemperatureClasses; ++k)
                    out.classes[k] += counts[1 + k];
                return;
            }
            // Reached by the cells that the circle cuts and by those in the corners of its
            // bounding square, which forCells visits although they may hold nothing within the
            // radius.
            for (std::int32_t e = starts_[c]; e < starts_[c + 1]; ++e) {
                const Entry& s = entries_[static_cast<std::size_t>(e)];
                if (square(s.x - x) + square(s.y - y) <= r2) {
                    ++out.all;
                    if (s.cls >= 0)
                        ++out.classes[static_cast<std::size_t>(s.cls)];
                }
            }
        });
        return out;
    }

    // The squared distance from (x, y) to the nearest star other than `self`
    // (-1 for none), and that star; -1 when there is none.
    std::pair<std::int64_t, std::int32_t> nearest(std::int32_t x, std::int32_t y,
                                                  std::int32_t self) const {
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        std::int32_t found = -1;
        // A point beyond the last star, as a turned position may be, starts from the edge cell
        // nearest to it.
        const std::int32_t cx = std::clamp(x / side_, 0, cols_ - 1);
        const std::int32_t cy = std::clamp(y / side_, 0, rows_ - 1);
        // From any cell this many rings cover the whole grid, so a star is found however far off
        // it is, provided there is one besides `self`.
        const std::int32_t rings = std::max(cols_, rows_);
        for (std::int32_t ring = 0; ring <= rings; ++ring) {
            for (std::int32_t gy = cy - ring; gy <= cy + ring; ++gy) {
                if (gy < 0 || gy >= rows_)
                    continue;
                const bool edge = gy == cy - ring || gy == cy + ring;
                // The first and last row of a ring are walked in full, the rows between only at
                // their two ends, since smaller rings have done the inside. Ring 2 thus takes 5
                // cells twice and 2 cells three times, 16 in all.
                for (std::int32_t gx = cx - ring; gx <= cx + ring; gx += edge ? 1 : 2 * ring) {
                    if (gx >= 0 && gx < cols_) {
                        const std::size_t c = static_cast<std::size_t>(gy) * cols_ + gx;
                        for (std::int32_t e = starts_[c]; e < starts_[c + 1]; ++e) {
                            const Entry& s = entries_[static_cast<std::size_t>(e)];
                            if (s.index == self)
                                continue;
                            const std::int64_t d = square(s.x - x) + square(s.y - y);
                            // Equal distances go to the lower index, so the answer depends neither
                            // on the side of the cells nor on the order in which they are visited.
                            if (d < best || (d == best && s.index < found)) {
                                best = d;
                                found = s.index;
                            }
                        }
                    }
                    if (ring == 0)
                        break;
                }
            }
            // Every cell of the next ring lies at least `ring` sides away.
            if (found >= 0 && best <= square(std::int64_t{ring} * side_))
                break;
        }
        // With nothing found `best` still holds the largest 64-bit value, which must not pass for
        // a distance.
        return {found < 0 ? -1 : best, found};
    }

    // Calls visit(index) for every star within `radius` of (x, y).
    template <class Visit>
    void eachWithin(std::int32_t x, std::int32_t y, std::int64_t radius, Visit visit) const {
        // The indices arrive cell by cell, row after row, and ascend only within a cell; a caller
        // that needs an order over all of them has to sort.
        const std::int64_t r2 = radius * radius;
        forCells(x, y, radius, [&](std::int32_t cx, std::int32_t cy) {
            const std::size_t c = static_cast<std::size_t>(cy) * cols_ + cx;
            for (std::int32_t e = starts_[c]; e < starts_[c + 1]; ++e) {
                const Entry& s = entries_[static_cast<std::size_t>(e)];
                if (square(s.x - x) + square(s.y - y) <= r2)
                    visit(s.index);
            }
        });
    }

private:
    // The position and the class are copied in, so that the stars of a cell are read in one run
    // without going back to the star list.
    struct Entry {
        std::int32_t x, y, index;
        std::int8_t cls;
    };
    // Cells are numbered row by row. Nothing is clamped, so the position must lie inside the grid.
    std::size_t cellOf(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y / side_) * cols_ + static_cast<std::size_t>(x / side_);
    }
    template <class Visit>
    void forCells(std::int32_t x, std::int32_t y, std::int64_t radius, Visit visit) const {
        // The first cell on an axis that the radius touches, 0 when it reaches past the origin.
        // With side 100 and radius 250, a coordinate of 600 gives cells 350 / 100 = 3 to 850 / 100
        // = 8.
        const auto lo = [&](std::int64_t v) {
            return static_cast<std::int32_t>(std::max<std::int64_t>(0, (v - radius) / side_));
        };
        // The last cell, held within the grid. A circle wholly below 0 may give -1, which is less
        // than any first cell and leaves the loops empty.
        const auto hi = [&](std::int64_t v, std::int32_t n) {
            return static_cast<std::int32_t>(
                std::min<std::int64_t>(n - 1, std::max<std::int64_t>(-1, (v + radius) / side_)));
        };
        // A circle that begins past the far edge of the grid touches no cell.
        if (x - radius > std::int64_t{cols_} * side_ || y - radius > std::int64_t{rows_} * side_)
            return;
        for (std::int32_t cy = lo(y); cy <= hi(y, rows_); ++cy)
            for (std::int32_t cx = lo(x); cx <= hi(x, cols_); ++cx)
                visit(cx, cy);
    }

    std::int32_t side_ = 1, cols_ = 1, rows_ = 1;
    // The stars of cell c are entries_[starts_[c]] up to but not including entries_[starts_[c +
    // 1]]; the extra entry at the end makes this hold for the last cell as well.
    std::vector<std::int32_t> starts_;
    std::vector<std::int32_t> counts_; // per cell: all, then each class
    std::vector<Entry> entries_;
};

// What a star would have near as a home, apart from the other homes.
struct LocalFigures {
    // At one, two and three times the range.
    std::array<std::int32_t, 3> within{};
    std::array<std::int32_t, kTemperatureClasses> classes2R{};
    // 0 when the map has no other star, which reads the same as another star on the same spot.
    double nearestStar = 0;
};

// A choice's cost: its worst spread, then the sum of the spreads' logarithms,
// each spread taken as (largest + 1) / (smallest + 1) so that a figure of 0
// at one home weighs by how much the others have.
struct Cost {
    // Both start infinite, so a Cost not yet filled in loses to any finite one.
    double worst = std::numeric_limits<double>::infinity();
    double sum = std::numeric_limits<double>::infinity();
    // Worst spreads within 1e-9 of each other count as equal and leave the decision to the sum, so
    // that rounding in the last digits does not decide. Worst 1.5 with sum 3.0 beats worst 1.5
    // with sum 3.2, and worst 1.4 beats both whatever its sum.
    bool operator<(const Cost& o) const {
        constexpr double eps = 1e-9;
        if (worst < o.worst - eps)
            return true;
        if (worst > o.worst + eps)
            return false;
        return sum < o.sum - eps;
    }
};

// Works out figures and costs for sets of homes and remembers two things between calls: per star,
// the figures that do not depend on the other homes, and, for the homes of the last territories()
// call, whom each star belongs to. The star list is held by reference, so it must outlive the
// object and stay unchanged, or the grids and the remembered figures no longer fit it.
class Evaluator {
public:
    // The first grid has cells as wide as the range, for the counts at one to three ranges. The
    // second takes its side from the number of stars, so that a search for the nearest star meets
    // neither crowded nor mostly empty cells.
    Evaluator(const std::vector<TStars>& stars, std::int32_t range)
        : stars_(stars), range_(range), grid_(stars, range),
          nearGrid_(stars, nearSide(stars)) {}

    const StarGrid& grid() const { return grid_; }
    const StarGrid& nearGrid() const { return nearGrid_; }

    // Counted at first need and kept, since the same star comes up in many trials. The reference
    // stays good while other stars are added, because an unordered_map does not move its elements
    // when it grows.
    const LocalFigures& local(std::int32_t star) {
        auto it = cache_.find(star);
        if (it != cache_.end())
            return it->second;
        const TStars& s = stars_[static_cast<std::size_t>(star)];
        LocalFigures f;
        for (int k = 0; k < 3; ++k) {
            const StarGrid::Count c = grid_.within(s.x, s.y, std::int64_t{range_} * (k + 1));
            f.within[static_cast<std::size_t>(k)] = c.all - 1; // not the home itself
            // The classes are kept for twice the range alone. The home was counted there too, so
            // its own class, if it has one, is lowered by one.
            if (k == 1) {
                f.classes2R = c.classes;
                const int own = temperatureClass(s.starType);
                if (own >= 0)
                    --f.classes2R[static_cast<std::size_t>(own)];
            }
        }
        // The home is left out by its index and not by its position: another star on the same spot
        // still counts, at distance 0.
        const auto [d2, other] = nearGrid_.nearest(s.x, s.y, star);
        f.nearestStar = other < 0 ? 0 : std::sqrt(static_cast<double>(d2));
        return cache_.emplace(star, f).first->second;
    }

    // Squared distances stay exact and can be compared without a root. The largest possible, 2 *
    // 65535 * 65535 = 8589672450, needs the 64 bits.
    std::int64_t distance2(std::int32_t a, std::int32_t b) const {
        const TStars& p = stars_[static_cast<std::size_t>(a)];
        const TStars& q = stars_[static_cast<std::size_t>(b)];
        return square(std::int64_t{p.x} - q.x) + square(std::int64_t{p.y} - q.y);
    }

    // With fewer than two homes there is no pair and the largest 64-bit value comes back, which
    // acts as "no bound" in a later minimum; spreadOut relies on that when there are two players.
    std::int64_t leastDistance2(const std::vector<std::int32_t>& homes) const {
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < homes.size(); ++a)
            for (std::size_t b = a + 1; b < homes.size(); ++b)
                least = std::min(least, distance2(homes[a], homes[b]));
        return least;
    }

    // Territories: the stars nearest each home, a tie shared out.
    std::vector<double> territories(const std::vector<std::int32_t>& homes) {
        // These three lists and ownerHomes_ are what territoriesWith builds on. They describe the
        // homes of the latest call, so a call for other homes changes what a later trial is
        // measured against.
        owner_.assign(stars_.size(), 0);
        ties_.assign(stars_.size(), 0);
        best_.assign(stars_.size(), 0);
        std::vector<double> counts(homes.size(), 0);
        for (std::size_t i = 0; i < stars_.size(); ++i)
            shareOut(i, homes, counts, &owner_[i], &ties_[i], &best_[i]);
        ownerHomes_ = homes;
        return counts;
    }

    // The territories if home `slot` of the last territories() moved to
    // `star`, without keeping them.
    std::vector<double> territoriesWith(std::size_t slot, std::int32_t star) const {
        // Only stars that were tied or belonged to the moving home are compared with every home,
        // as they may go to any of them. Each other star has one owner that stays where it is, so
        // comparing its stored distance with the new position is enough.
        std::vector<std::int32_t> homes = ownerHomes_;
        homes[slot] = star;
        std::vector<double> counts(homes.size(), 0);
        for (std::size_t i = 0; i < stars_.size(); ++i) {
            if (ties_[i] > 1 || owner_[i] == slot) {
                shareOut(i, homes, counts, nullptr, nullptr, nullptr);
                continue;
            }
            const std::int64_t d = distance2(static_cast<std::int32_t>(i), star);
            if (d < best_[i]) {
                counts[slot] += 1;
            } else if (d == best_[i]) {
                // The star had a single nearest home before, so a tie with the newcomer is between
                // exactly two and each gets half.
                counts[slot] += 0.5;
                counts[owner_[i]] += 0.5;
            } else {
                counts[owner_[i]] += 1;
            }
        }
        return counts;
    }

    // Without territories that figure is 0 for every home; its spread is then (0 + 1) / (0 + 1) =
    // 1 and the other figures alone decide the cost. A given list must be in the order of `homes`.
    std::vector<HomeFigures> figures(const std::vector<std::int32_t>& homes,
                                     const std::vector<double>* territory) {
        std::vector<HomeFigures> out(homes.size());
        for (std::size_t h = 0; h < homes.size(); ++h) {
            const LocalFigures& l = local(homes[h]);
            HomeFigures& f = out[h];
            f.star = homes[h];
            f.within = l.within;
            f.classes2R = l.classes2R;
            f.nearestStar = l.nearestStar;
            std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
            for (std::size_t o = 0; o < homes.size(); ++o)
                if (o != h)
                    nearest = std::min(nearest, distance2(homes[h], homes[o]));
            f.nearestHome = homes.size() < 2 ? 0 : std::sqrt(static_cast<double>(nearest));
            f.territory = territory ? (*territory)[h] : 0;
        }
        return out;
    }

    // Built up from zeros, not from the infinite default, since the largest is taken and
    // logarithms are added. Counts of 3 and 7 give a spread of 8 / 4 = 2 and add log 2, about
    // 0.69, to the sum; equal counts give 1 and add nothing.
    static Cost costOf(const std::vector<HomeFigures>& figures) {
        Cost cost{0, 0};
        for (std::size_t f = 0; f < kStartFigures; ++f) {
            double lo = std::numeric_limits<double>::infinity(), hi = 0;
            for (const HomeFigures& h : figures) {
                const double v = h.figure(static_cast<StartFigure>(f));
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            const double spread = (hi + 1) / (lo + 1);
            cost.worst = std::max(cost.worst, spread);
            cost.sum += std::log(spread);
        }
        return cost;
    }

    // Goes through territories() and so replaces what territoriesWith measures against; a trial
    // move must be preceded by a fresh territories() call for its own homes.
    Cost fullCost(const std::vector<std::int32_t>& homes) {
        const std::vector<double> t = territories(homes);
        return costOf(figures(homes, &t));
    }

private:
    // Star i's share to the homes nearest it; its first owner, their number
    // and the distance where asked.
    void shareOut(std::size_t i, const std::vector<std::int32_t>& homes, std::vector<double>& counts,
                  std::uint8_t* owner, std::uint8_t* ties, std::int64_t* best) const {
        // The first pass finds the least distance and how many homes share it, the second hands
        // out the shares when there are several. Three homes equally near get 1/3 each, so the
        // territories add up to the number of stars, apart from rounding.
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        std::size_t first = 0, n = 0;
        for (std::size_t h = 0; h < homes.size(); ++h) {
            const std::int64_t d = distance2(static_cast<std::int32_t>(i), homes[h]);
            if (d < least) {
                least = d;
                first = h;
                n = 1;
            } else if (d == least) {
                ++n;
            }
        }
        if (n == 1) {
            counts[first] += 1;
        } else {
            for (std::size_t h = 0; h < homes.size(); ++h)
                if (distance2(static_cast<std::int32_t>(i), homes[h]) == least)
                    counts[h] += 1.0 / static_cast<double>(n);
        }
        // The three pointers are given together or not at all, so testing one is enough.
        if (owner) {
            *owner = static_cast<std::uint8_t>(first);
            *ties = static_cast<std::uint8_t>(n);
            *best = least;
        }
    }

    // A side for the nearest-star search: about four stars a cell.
    static std::int32_t nearSide(const std::vector<TStars>& stars) {
        // The area is taken as a square of 30001 ly whatever the map's real extent. 10000 stars
        // give a side of sqrt(4 / 10000) * 30001, about 600 ly. An empty map counts as one star,
        // so nothing is divided by 0, and StarGrid may still raise a very small side.
        const double area = 30001.0 * 30001.0;
        const double side = std::sqrt(area * 4 / std::max<double>(1, static_cast<double>(stars.size())));
        return static_cast<std::int32_t>(std::clamp(side, 1.0, 30001.0));
    }

    const std::vector<TStars>& stars_;
    std::int32_t range_;
    StarGrid grid_;
    StarGrid nearGrid_;
    std::unordered_map<std::int32_t, LocalFigures> cache_;
    // Per star, from the last territories(): the place in the list of the first nearest home, how
    // many homes are equally near and, in best_, their squared distance.
    std::vector<std::uint8_t> owner_, ties_;
    std::vector<std::int64_t> best_;
    std::vector<std::int32_t> ownerHomes_;
};

// Counts everything anew for the final homes. The spread reported here is the plain ratio of
// largest to smallest, not the one with 1 added that steers the choice: 3 and 7 give 2.33 here and
// 2 there. Homes that all have the same figure, 0 included, give 1.
StartsResult resultOf(Evaluator& eval, const std::vector<std::int32_t>& homes, std::int32_t range,
                      std::string method) {
    StartsResult r;
    r.range = range;
    r.method = std::move(method);
    const std::vector<double> t = eval.territories(homes);
    r.homes = eval.figures(homes, &t);
    for (std::size_t f = 0; f < kStartFigures; ++f) {
        double lo = std::numeric_limits<double>::infinity(), hi = 0;
        for (const HomeFigures& h : r.homes) {
            const double v = h.figure(static_cast<StartFigure>(f));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        r.spread[f] = hi == lo ? 1.0 : lo <= 0 ? std::numeric_limits<double>::infinity() : hi / lo;
    }
    // Relies on at least two homes, which checkPlayers has seen to; for one home this would be the
    // root of the largest 64-bit value.
    r.leastDistance = std::sqrt(static_cast<double>(eval.leastDistance2(homes)));
    return r;
}

double lengthOf(std::int64_t d2) {
    return std::sqrt(static_cast<double>(d2));
}

std::string lyText(double ly) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(ly));
    return buf;
}

// Orbits of a turn by 360/N degrees about the stars' mean position: on a map
// made symmetric for N players, the N stars that the turns map onto each
// other. Empty when the map is not symmetric so (fewer than half of the
// stars have a partner within 3 ly at every turn; copies a symmetry left
// out, off the plane or on a taken place, cost some their orbits).
std::vector<std::vector<std::int32_t>> orbitsAbout(const std::vector<TStars>& stars,
                                                   const StarGrid& grid, std::int32_t players,
                                                   double cx, double cy) {
    const double step = 2 * std::numbers::pi / players;
    constexpr std::int64_t kTolerance2 = 9;
    std::vector<std::vector<std::int32_t>> orbits;
    std::size_t misses = 0;
    // With 1000 stars up to 500 may fail to complete an orbit; the 501st ends the loop early and
    // the result is empty.
    const std::size_t allowed = stars.size() / 2;
    for (std::size_t i = 0; i < stars.size() && misses <= allowed; ++i) {
        std::vector<std::int32_t> orbit{static_cast<std::int32_t>(i)};
        const double ox = stars[i].x - cx, oy = stars[i].y - cy;
        for (std::int32_t k = 1; k < players; ++k) {
            // A rotation of the offset from the centre. For 4 players and k = 1 the offset (100,
            // 0) becomes (0, 100).
            const double c = std::cos(k * step), s = std::sin(k * step);
            const double tx = cx + ox * c - oy * s, ty = cy + ox * s + oy * c;
            // A turned point a little outside the plane is still looked up, as rounding in a
            // symmetric map may put the partner just inside the edge.
            if (tx < -2 || ty < -2 || tx > 65537 || ty > 65537)
                break;
            const auto px = static_cast<std::int32_t>(std::lround(std::max(0.0, tx)));
            const auto py = static_cast<std::int32_t>(std::lround(std::max(0.0, ty)));
            const auto [d2, j] = grid.nearest(px, py, -1);
            // A star found twice ends the orbit. Without this a star at the centre, which is its
            // own nearest at every turn, would stand for several homes.
            if (j < 0 || d2 > kTolerance2 ||
                std::find(orbit.begin(), orbit.end(), j) != orbit.end())
                break;
            orbit.push_back(j);
        }
        if (orbit.size() != static_cast<std::size_t>(players)) {
            ++misses;
            continue;
        }
        // The same orbit comes up from each of its stars; it is kept only when started from the
        // lowest index, so it is listed once.
        if (*std::min_element(orbit.begin(), orbit.end()) == static_cast<std::int32_t>(i))
            orbits.push_back(std::move(orbit));
    }
    // Too many misses discard even the orbits already gathered, since they may be chance matches.
    if (misses > allowed)
        return {};
    return orbits;
}

// How many of every `stride`-th star have a star within `near` ly one turn
// on about (cx, cy).
std::size_t partnersAbout(const std::vector<TStars>& stars, const StarGrid& grid, double turn,
                          double cx, double cy, std::size_t stride, std::int64_t near) {
    // Checks one turn and one star in `stride`, not whole orbits, so that a single centre costs
    // little and hundreds of them can be compared. Points turned off the plane count as having no
    // partner.
    const double cosine = std::cos(turn), sine = std::sin(turn);
    std::size_t found = 0;
    for (std::size_t i = 0; i < stars.size(); i += stride) {
        const double ox = stars[i].x - cx, oy = stars[i].y - cy;
        const double tx = cx + ox * cosine - oy * sine, ty = cy + ox * sine + oy * cosine;
        if (tx < 0 || ty < 0 || tx > 65535 || ty > 65535)
            continue;
        const auto [d2, j] = grid.nearest(static_cast<std::int32_t>(std::lround(tx)),
                                          static_cast<std::int32_t>(std::lround(ty)), -1);
        found += j >= 0 && d2 <= near * near;
    }
    return found;
}

// The orbits about the stars' mean; when that finds none, about the point
// near it that gives most stars a partner: copies a symmetry left out (off
// the plane, on a taken place) move the mean away from the centre.
std::vector<std::vector<std::int32_t>> symmetryOrbits(const std::vector<TStars>& stars,
                                                      const StarGrid& grid, std::int32_t players) {
    // With fewer than two stars per player no symmetry is looked for.
    if (stars.size() < static_cast<std::size_t>(players) * 2)
        return {};
    double cx = 0, cy = 0;
    for (const TStars& s : stars) {
        cx += s.x;
        cy += s.y;
    }
    cx /= static_cast<double>(stars.size());
    cy /= static_cast<double>(stars.size());
    std::vector<std::vector<std::int32_t>> orbits = orbitsAbout(stars, grid, players, cx, cy);
    if (!orbits.empty())
        return orbits;
    const double turn = 2 * std::numbers::pi / players;
    // Keeps the sample near 200 stars: of 5000 every 25th is taken, while fewer than 400 are all
    // taken.
    const std::size_t stride = std::max<std::size_t>(1, stars.size() / 200);
    // Coarse steps with a wide reach, then single ly with the orbits' own.
    for (const auto& [half, step, near] : {std::tuple{300, 20, std::int64_t{40}},
                                          std::tuple{20, 1, std::int64_t{3}}}) {
        // The middle of the points that do best: a wide reach makes a plateau.
        double sumX = 0, sumY = 0;
        // The first pass tries 31 x 31 centres 20 ly apart, the second 41 x 41 centres 1 ly apart.
        // Since `best` starts at 0, the first centre ties with it or beats it, so `ties` is at
        // least 1 when the sums are divided.
        std::size_t best = 0, ties = 0;
        for (int dx = -half; dx <= half; dx += step)
            for (int dy = -half; dy <= half; dy += step) {
                const std::size_t found =
                    partnersAbout(stars, grid, turn, cx + dx, cy + dy, stride, near);
                // A better count drops the centres gathered before it, and the next test then adds
                // this one. Tied centres at x 1000, 1020 and 1040 end as their middle, 1020.
                if (found > best) {
                    best = found;
                    sumX = sumY = 0;
                    ties = 0;
                }
                if (found == best) {
                    sumX += cx + dx;
                    sumY += cy + dy;
                    ++ties;
                }
            }
        const double bestX = sumX / static_cast<double>(ties), bestY = sumY / static_cast<double>(ties);
        // The centre changes only once a pass is over, as the loops measure their offsets from it;
        // the fine pass then starts from the coarse result.
        cx = bestX;
        cy = bestY;
    }
    return orbitsAbout(stars, grid, players, cx, cy);
}

// Carries one request from the star list to the homes. Every draw comes from one generator seeded
// by the request, in a fixed order, so a run repeats itself as long as the clock does not cut a
// phase short. Stars and request are held by reference and must outlive the object.
class Chooser {
public:
    Chooser(const std::vector<TStars>& stars, const StartsRequest& request)
        : stars_(stars), request_(request), eval_(stars, request.range),
          rng_(request.seed), started_(Clock::now()) {}

    StartsResult choose() {
        const Reach reach = computeReach(stars_, request_.range);
        std::vector<std::int32_t> sizes(static_cast<std::size_t>(reach.groups), 0);
        for (const std::int32_t g : reach.group)
            ++sizes[static_cast<std::size_t>(g)];
        // The first of equally large groups is taken; as groups are numbered by their first star,
        // that is the one with the lowest star index.
        const auto largest = static_cast<std::int32_t>(
            std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        inGroup_.assign(stars_.size(), false);
        for (std::size_t i = 0; i < stars_.size(); ++i)
            if (reach.group[i] == largest) {
                // The flags and the list describe the same stars: the flags answer whether a star
                // is in the group, the list is what sets are formed and drawn from.
                inGroup_[i] = true;
                candidates_.push_back(static_cast<std::int32_t>(i));
            }
        const auto players = static_cast<std::size_t>(request_.players);
        if (candidates_.size() < players)
            throw StartsRefused("the largest group of stars that ships of " +
                                std::to_string(request_.range) + " ly can reach holds " +
                                std::to_string(candidates_.size()) + " stars, fewer than " +
                                std::to_string(players) + " players");

        // An orbit is taken without comparison with other sets. Failing that, the number of sets
        // decides: 4 players among 30 candidates make 27405 and all are tried, among 50 they make
        // 230300 and the random search takes over.
        StartsResult result = [&] {
            if (auto orbit = bestOrbit())
                return resultOf(eval_, *orbit, request_.range, "orbit");
            if (combinations(candidates_.size(), players) <= 100000)
                return exhaustive();
            return search();
        }();
        result.groupStars = static_cast<std::int32_t>(candidates_.size());
        return result;
    }

private:
    // The share is of the whole limit and is measured from construction, not from the start of a
    // phase: 0.4 means that 40 percent of the limit is gone, whatever used it.
    bool timeUp(double share) const {
        return std::chrono::duration<double>(Clock::now() - started_).count() >
               request_.timeLimitSeconds * share;
    }

    // Multiplied and divided in turn, as a double because large groups exceed any integer type. 3
    // out of 5 runs through 5, 10 and 10.
    static double combinations(std::size_t n, std::size_t k) {
        double c = 1;
        for (std::size_t i = 0; i < k; ++i)
            c = c * static_cast<double>(n - i) / static_cast<double>(i + 1);
        return c;
    }

    // 0 when no distance was asked for, which every set meets.
    std::int64_t apart2() const {
        return request_.apart ? square(*request_.apart) : 0;
    }

    // May be called only when a least distance was asked for, because it reads the optional
    // without a test. `best2` is the squared distance of the best set found.
    [[noreturn]] void refuseApart(std::int64_t best2) const {
        throw StartsRefused(std::to_string(request_.players) + " homes cannot be " +
                            std::to_string(*request_.apart) +
                            " ly apart among the stars ships of " + std::to_string(request_.range) +
                            " ly can reach: at most " + lyText(lengthOf(best2)) + " ly");
    }

    std::optional<std::vector<std::int32_t>> bestOrbit() {
        std::vector<std::vector<std::int32_t>> orbits =
            symmetryOrbits(stars_, eval_.nearGrid(), request_.players);
        // A single star outside the reachable group rules out the whole orbit, as its player would
        // be cut off from the others.
        std::erase_if(orbits, [&](const std::vector<std::int32_t>& o) {
            return std::any_of(o.begin(), o.end(),
                               [&](std::int32_t s) { return !inGroup_[static_cast<std::size_t>(s)]; });
        });
        if (orbits.empty())
            return std::nullopt;
        std::vector<std::pair<std::int64_t, std::size_t>> byDistance;
        for (std::size_t i = 0; i < orbits.size(); ++i)
            byDistance.emplace_back(eval_.leastDistance2(orbits[i]), i);
        // Farthest apart first, equal ones by their place in the list, so that the order is fixed
        // and the scoring loop can stop at the first orbit that is too close.
        std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        // Not a refusal: homes that form no orbit may still be far enough apart, so the other
        // methods get their turn.
        if (byDistance.front().first < apart2())
            return std::nullopt;
        // The orbits nearly as far apart as the farthest: the fairest of them.
        const double floor2 = static_cast<double>(byDistance.front().first) * 0.81;
        // Distances are squared here, so the factor 0.81 stands for 0.9: when the best orbit has
        // its homes 1000 ly apart, those from 900 ly up are scored.
        std::vector<std::pair<Cost, std::size_t>> scored;
        for (const auto& [d2, i] : byDistance) {
            if (static_cast<double>(d2) < floor2 || d2 < apart2() || scored.size() >= 200)
                break;
            // Territories are left out at this stage because they look at every star of the map.
            // Up to 200 orbits are ranked by the other figures, and only the first 16 of them are
            // counted in full below.
            scored.emplace_back(Evaluator::costOf(eval_.figures(orbits[i], nullptr)), i);
        }
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::optional<std::vector<std::int32_t>> best;
        Cost bestCost;
        for (std::size_t k = 0; k < scored.size() && k < 16; ++k) {
            const Cost c = eval_.fullCost(orbits[scored[k].second]);
            if (!best || c < bestCost) {
                best = orbits[scored[k].second];
                bestCost = c;
            }
        }
        return best;
    }

    StartsResult exhaustive() {
        const std::size_t n = candidates_.size();
        const auto k = static_cast<std::size_t>(request_.players);
        // Ascending places in candidates_, starting at 0 .. k - 1 and stepped through every
        // combination in dictionary order.
        std::vector<std::size_t> pick(k);
        for (std::size_t i = 0; i < k; ++i)
            pick[i] = i;
        std::vector<std::pair<std::int64_t, std::vector<std::int32_t>>> sets;
        std::int64_t best2 = -1;
        std::vector<std::int32_t> homes(k);
        for (;;) {
            for (std::size_t i = 0; i < k; ++i)
                homes[i] = candidates_[pick[i]];
            const std::int64_t d2 = eval_.leastDistance2(homes);
            best2 = std::max(best2, d2);
            sets.emplace_back(d2, homes);
            std::size_t i = k;
            // Finds the last place that can still rise; it goes up by one and those after it
            // follow on directly. With 5 candidates and 3 players, 0 3 4 is followed by 1 2 3.
            // When no place can rise, as at 2 3 4, all sets have been seen.
            while (i > 0 && pick[i - 1] == n - k + i - 1)
                --i;
            if (i == 0)
                break;
            ++pick[i - 1];
            for (std::size_t j = i; j < k; ++j)
                pick[j] = pick[j - 1] + 1;
        }
        if (request_.apart && best2 < apart2())
            refuseApart(best2);
        // Without a distance asked for, only the sets that reach the greatest least distance stay;
        // with one, every set that keeps it. Either way best2 meets the bound, so at least one set
        // is left for front().
        const std::int64_t need2 = request_.apart ? apart2() : best2;
        std::erase_if(sets, [&](const auto& s) { return s.first < need2; });
        std::stable_sort(sets.begin(), sets.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::int32_t> chosen = sets.front().second;
        // Counted before the loop, so that there is an answer even when the time is already up.
        // Later sets replace it only when they cost less, so ties keep the one farther apart.
        Cost chosenCost = eval_.fullCost(chosen);
        for (std::size_t i = 1; i < sets.size() && !timeUp(0.9); ++i) {
            const Cost c = eval_.fullCost(sets[i].second);
            if (c < chosenCost) {
                chosen = sets[i].second;
                chosenCost = c;
            }
        }
        return resultOf(eval_, chosen, request_.range, "exhaustive");
    }

    // Both ends of the distribution are included, hence the - 1. candidates_ cannot be empty here,
    // since choose() has refused groups smaller than the number of players.
    std::int32_t randomCandidate() {
        return candidates_[std::uniform_int_distribution<std::size_t>(0, candidates_.size() - 1)(rng_)];
    }

    // Farthest-point: from a random star, each next home the candidate
    // farthest from those chosen; then the closest pair's homes moved where
    // the least distance grows, while it grows.
    std::vector<std::int32_t> spreadOut() {
        const auto k = static_cast<std::size_t>(request_.players);
        std::vector<std::int32_t> homes{randomCandidate()};
        // Per candidate the squared distance to its nearest chosen home. Only the newest home has
        // to be compared each time. A chosen star has 0 and is passed over as long as some
        // candidate stands on another spot.
        std::vector<std::int64_t> least(candidates_.size(), std::numeric_limits<std::int64_t>::max());
        while (homes.size() < k) {
            std::size_t far = 0;
            for (std::size_t c = 0; c < candidates_.size(); ++c) {
                least[c] = std::min(least[c], eval_.distance2(candidates_[c], homes.back()));
                if (least[c] > least[far])
                    far = c;
            }
            homes.push_back(candidates_[far]);
        }
        // Each round moves one home of the closest pair, at most 2 * k times, and the rounds end
        // earlier when neither of the two can be moved to advantage.
        for (std::size_t round = 0; round < 2 * k && !timeUp(0.4); ++round) {
            std::size_t a = 0, b = 1;
            std::int64_t closest = std::numeric_limits<std::int64_t>::max();
            for (std::size_t i = 0; i < k; ++i)
                for (std::size_t j = i + 1; j < k; ++j)
                    if (eval_.distance2(homes[i], homes[j]) < closest) {
                        closest = eval_.distance2(homes[i], homes[j]);
                        a = i;
                        b = j;
                    }
            // Starting from the present distance admits only moves that really widen it; a slot of
            // k means that none was found.
            std::int64_t bestGain = closest;
            std::size_t bestSlot = k;
            std::int32_t bestStar = -1;
            for (const std::size_t slot : {a, b}) {
                // The least distance among the other homes bounds what a move can give.
                std::vector<std::int32_t> others;
                for (std::size_t i = 0; i < k; ++i)
                    if (i != slot)
                        others.push_back(homes[i]);
                // With two players only one other home remains, there is no pair among the others,
                // and the distance to that home alone decides.
                const std::int64_t cap = eval_.leastDistance2(others);
                for (const std::int32_t c : candidates_) {
                    std::int64_t m = cap;
                    for (const std::int32_t o : others) {
                        m = std::min(m, eval_.distance2(c, o));
                        // The candidate can no longer beat the best move, so the remaining homes
                        // need no look. This also drops stars that already are one of the other
                        // homes, at distance 0.
                        if (m <= bestGain)
                            break;
                    }
                    if (m > bestGain) {
                        bestGain = m;
                        bestSlot = slot;
                        bestStar = c;
                    }
                }
            }
            if (bestSlot == k)
                break;
            homes[bestSlot] = bestStar;
        }
        return homes;
    }

    StartsResult search() {
        // Distance first: seeded farthest-point starts.
        std::vector<std::pair<std::int64_t, std::vector<std::int32_t>>> starts;
        // The first start is made even when the time is gone, so the list has a front. Each start
        // draws its own first star, which makes the results differ.
        for (int s = 0; s < 8 && (s == 0 || !timeUp(0.4)); ++s) {
            std::vector<std::int32_t> homes = spreadOut();
            // The distance is worked out before `homes` is emptied, because std::move by itself
            // moves nothing; the pair is built inside emplace_back.
            starts.emplace_back(eval_.leastDistance2(homes), std::move(homes));
        }
        std::stable_sort(starts.begin(), starts.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        const std::int64_t best2 = starts.front().first;
        if (request_.apart && best2 < apart2())
            refuseApart(best2);
        // Without a distance asked for, the widest one found becomes the requirement, so the
        // search for fairness cannot give any of it up.
        const std::int64_t need2 = request_.apart ? apart2() : best2;

        // Then fairness: moves of one home that keep every home `need` apart,
        // from each start far enough apart and from random ones that are,
        // the fairest kept.
        std::vector<std::vector<std::int32_t>> seeds;
        for (const auto& [d2, set] : starts)
            if (d2 >= need2)
                seeds.push_back(set);
        for (int r = 0; r < 8; ++r)
            if (auto set = randomApart(need2))
                seeds.push_back(std::move(*set));
        // The widest start meets need2 by its definition and comes first in the list, so front()
        // exists even if no random set was found.
        std::vector<std::int32_t> homes = seeds.front();
        Cost cost = eval_.fullCost(homes);
        // Each seed has its own deadline between 0.4 and 1 of the limit: with 16 seeds the first
        // may run to 0.4375 and the second to 0.475. Time that one leaves over goes to those after
        // it, and past 0.9 no further seed is begun.
        for (std::size_t s = 0; s < seeds.size() && (s == 0 || !timeUp(0.9)); ++s) {
            std::vector<std::int32_t> set = seeds[s];
            Cost c = eval_.fullCost(set);
            improve(set, c, need2, 0.4 + 0.6 * static_cast<double>(s + 1) / static_cast<double>(seeds.size()));
            if (c < cost) {
                homes = std::move(set);
                cost = c;
            }
        }
        return resultOf(eval_, homes, request_.range, "search");
    }

    // Homes drawn at random, each at least `need` from those before; none
    // when the draws run out first.
    std::optional<std::vector<std::int32_t>> randomApart(std::int64_t need2) {
        const auto k = static_cast<std::size_t>(request_.players);
        std::vector<std::int32_t> homes;
        // The 4000 draws are for the whole set, not for each home, so a demanding distance ends in
        // none and not in an endless loop.
        for (int tries = 0; tries < 4000 && homes.size() < k; ++tries) {
            const std::int32_t c = randomCandidate();
            // The stars are compared as well as the distance, since a need2 of 0 would let the
            // same star in twice.
            if (std::all_of(homes.begin(), homes.end(),
                            [&](std::int32_t h) { return h != c && eval_.distance2(c, h) >= need2; }))
                homes.push_back(c);
        }
        if (homes.size() < k)
            return std::nullopt;
        return homes;
    }

    // Until the share `until` of the time limit.
    void improve(std::vector<std::int32_t>& homes, Cost& cost, std::int64_t need2, double until) {
        // Each round picks one home, samples stars to take its place and makes the move that
        // lowers the cost most, if one does. On entry `cost` must be the full cost of `homes`; the
        // two are changed together, so the set is at no time worse than the one handed in. 4000
        // rounds, 200 in a row without a move, or the deadline end it.
        const std::size_t k = homes.size();
        // Half the required distance, but not less than the range. With 2000 ly required and a
        // range of 100, the samples below come from within 200, 250 and 1000 ly.
        const std::int64_t nearRadius = std::max<std::int64_t>(
            request_.range, static_cast<std::int64_t>(std::sqrt(static_cast<double>(need2)) / 2));
        std::size_t idle = 0;
        // Counted again only after a move: the territories take a look at every star.
        std::vector<double> t;
        std::vector<HomeFigures> figures;
        bool counted = false;
        for (std::size_t round = 0; round < 4000 && idle < 200 && !timeUp(until); ++round) {
            // This call also renews the owners that territoriesWith starts from, so it has to run
            // on the present homes before any trial of this round.
            if (!counted) {
                t = eval_.territories(homes);
                figures = eval_.figures(homes, &t);
                counted = true;
            }
            // The home with the most or the least of the worst figure.
            std::size_t worstFigure = 0;
            double worst = -1;
            // The same ratio as in costOf, so the figure found here is the one that sets the worst
            // part of the cost.
            for (std::size_t f = 0; f < kStartFigures; ++f) {
                double lo = std::numeric_limits<double>::infinity(), hi = 0;
                for (const HomeFigures& h : figures) {
                    lo = std::min(lo, h.figure(static_cast<StartFigure>(f)));
                    hi = std::max(hi, h.figure(static_cast<StartFigure>(f)));
                }
                if ((hi + 1) / (lo + 1) > worst) {
                    worst = (hi + 1) / (lo + 1);
                    worstFigure = f;
                }
            }
            std::size_t slot = 0;
            // Taking from the home that has most and giving to the one that has least both narrow
            // the spread, so a coin decides which of them is to move.
            const bool high = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
            for (std::size_t h = 1; h < k; ++h) {
                const double v = figures[h].figure(static_cast<StartFigure>(worstFigure));
                const double at = figures[slot].figure(static_cast<StartFigure>(worstFigure));
                if (high ? v > at : v < at)
                    slot = h;
            }
            // One round in four moves any home at all, which can help when the home singled out
            // has no better place to go.
            if (std::uniform_int_distribution<int>(0, 3)(rng_) == 0)
                slot = std::uniform_int_distribution<std::size_t>(0, k - 1)(rng_);

            // Samples near that home, at several reaches, and anywhere.
            std::vector<std::int32_t> samples;
            const TStars& at = stars_[static_cast<std::size_t>(homes[slot])];
            for (const std::int64_t radius : {std::int64_t{request_.range} * 2, nearRadius / 4,
                                              nearRadius}) {
                // At most 4096 stars of the group are collected per reach, and 24 draws are made
                // from them; a star may be drawn more than once. With the 16 from anywhere that
                // makes 88 samples at most.
                std::vector<std::int32_t> near;
                eval_.nearGrid().eachWithin(at.x, at.y, radius, [&](std::int32_t s) {
                    if (inGroup_[static_cast<std::size_t>(s)] && near.size() < 4096)
                        near.push_back(s);
                });
                for (int i = 0; i < 24 && !near.empty(); ++i)
                    samples.push_back(
                        near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(rng_)]);
            }
            for (int i = 0; i < 16; ++i)
                samples.push_back(randomCandidate());

            std::vector<std::pair<Cost, std::int32_t>> tried;
            std::vector<std::int32_t> trial = homes;
            for (const std::int32_t c : samples) {
                // Stars that are homes already are passed over, the one to be moved included.
                if (std::find(homes.begin(), homes.end(), c) != homes.end())
                    continue;
                bool fits = true;
                // The home in `slot` is leaving, so its distance does not matter.
                for (std::size_t h = 0; h < k && fits; ++h)
                    fits = h == slot || eval_.distance2(c, homes[h]) >= need2;
                if (!fits)
                    continue;
                trial[slot] = c;
                // The territories of the present homes stand in for those after the move. They are
                // the same for every sample, so the ranking rests on the other figures.
                std::vector<HomeFigures> f = eval_.figures(trial, &t);
                f[slot].territory = figures[slot].territory;
                tried.emplace_back(Evaluator::costOf(f), c);
            }
            std::stable_sort(tried.begin(), tried.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // The best few by the figures that cost nothing to count, then
            // the best of those with their territories.
            bool moved = false;
            std::int32_t bestStar = -1;
            // `cost` drops with each better trial, so the last one accepted is the best of the
            // eight. The trials are measured against the unmoved homes, which is why `homes` is
            // changed only after the loop.
            for (std::size_t i = 0; i < tried.size() && i < 8; ++i) {
                trial[slot] = tried[i].second;
                const std::vector<double> tt = eval_.territoriesWith(slot, tried[i].second);
                const Cost c = Evaluator::costOf(eval_.figures(trial, &tt));
                if (c < cost) {
                    bestStar = tried[i].second;
                    cost = c;
                    moved = true;
                }
            }
            if (moved) {
                homes[slot] = bestStar;
                counted = false;
            }
            // A single successful move gives the search another 200 rounds of patience.
            idle = moved ? 0 : idle + 1;
        }
    }

    const std::vector<TStars>& stars_;
    const StartsRequest& request_;
    Evaluator eval_;
    std::mt19937_64 rng_;
    Clock::time_point started_;
    std::vector<bool> inGroup_;
    std::vector<std::int32_t> candidates_;
};

// The upper bound also keeps a home's place and the number of ties within the single byte that
// Evaluator stores for each.
void checkPlayers(std::int32_t players) {
    if (players < kMinPlayers || players > kMaxPlayers)
        throw StartsRefused("the number of players must be from 2 to 30, not " +
                            std::to_string(players));
}

void checkRange(std::int32_t range) {
    if (range < 1 || range > kMaxReachRange)
        throw StartsRefused("the range must be from 1 to 60000 ly, not " + std::to_string(range));
}

// Quoting applies to comma-separated text alone; with another separator the text goes out as it
// is. A cell with a comma, a quote or a line break is enclosed in quotes and its own quotes are
// doubled: 5" disk, red becomes "5"" disk, red".
std::string csvCell(const std::string& text, char separator) {
    if (separator != ',' || text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// Undoes csvCell for one line. Inside quotes a comma belongs to the cell and two quotes stand for
// one, so a,"b,c" gives a and b,c. There is at least one cell even for an empty line, and a
// carriage return outside quotes is dropped, so both kinds of line ends read alike.
std::vector<std::string> csvCells(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}


// Distances, and territories with shared stars, are shown with a decimal.
bool isReal(StartFigure figure) {
    return figure == StartFigure::NearestStar || figure == StartFigure::NearestHome ||
           figure == StartFigure::Territory;
}

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

} // namespace

StartsResult chooseStarts(const std::vector<TStars>& stars, const StartsRequest& request) {
    checkPlayers(request.players);
    checkRange(request.range);
    if (request.apart && (*request.apart < 0 || *request.apart > 42427))
        throw StartsRefused("the least distance must be from 0 to 42427 ly, not " +
                            std::to_string(*request.apart));
    return namingMemory("choose the player starts", [&] {
        Chooser chooser(stars, request);
        StartsResult result = chooser.choose();
        // Set for chosen homes only, so that the run can be repeated; measured homes have no seed
        // to report.
        result.seed = request.seed;
        return result;
    });
}

StartsResult measureStarts(const std::vector<TStars>& stars, const std::vector<std::int32_t>& homes,
                           std::int32_t range) {
    // The number of players is the length of the list, so one home alone is refused. All checks
    // come before the Evaluator, which uses the homes as indices without testing them.
    checkPlayers(static_cast<std::int32_t>(homes.size()));
    checkRange(range);
    for (std::size_t i = 0; i < homes.size(); ++i) {
        if (homes[i] < 0 || static_cast<std::size_t>(homes[i]) >= stars.size())
            throw StartsRefused("there is no star " + std::to_string(homes[i] + 1) +
                                " in the map (it has " + std::to_string(stars.size()) + ")");
        // Looks among the homes before this one, so the second mention is what gets refused.
        // Messages give star IDs, which are the index plus one.
        if (std::find(homes.begin(), homes.begin() + static_cast<std::ptrdiff_t>(i), homes[i]) !=
            homes.begin() + static_cast<std::ptrdiff_t>(i))
            throw StartsRefused("star " + std::to_string(homes[i] + 1) +
                                " is given twice as a home");
    }
    return namingMemory("measure the player starts", [&] {
        Evaluator eval(stars, range);
        return resultOf(eval, homes, range, "given");
    });
}

// `stars` must be the list the result was made from, as the homes are indices into it. Players and
// IDs are written counting from 1, while both count from 0 inside.
std::string startsJson(const StartsResult& result, const std::vector<TStars>& stars) {
    JsonWriter json;
    json.beginObject()
        .field("players", static_cast<std::int64_t>(result.homes.size()))
        .field("range", result.range)
        .field("method", result.method);
    // The seed and the size of the group belong to a choice, so they are written only when they
    // are there.
    if (result.seed)
        json.key("seed").unsignedValue(*result.seed);
    if (result.groupStars > 0)
        json.field("groupStars", result.groupStars);
    json.key("leastDistance")
        .decimal(result.leastDistance, 1)
        .key("homes")
        .beginArray();
    for (std::size_t p = 0; p < result.homes.size(); ++p) {
        const HomeFigures& h = result.homes[p];
        const TStars& s = stars[static_cast<std::size_t>(h.star)];
        json.beginObject()
            .field("player", static_cast<std::int64_t>(p + 1))
            .field("id", h.star + 1)
            .field("name", trimControl(s.name.view()))
            .field("x", s.x)
            .field("y", s.y);
        // Distances and territories keep one decimal; the other figures are counts held as
        // doubles, so turning them into integers loses nothing.
        for (std::size_t f = 0; f < kStartFigures; ++f) {
            const auto figure = static_cast<StartFigure>(f);
            json.key(figureKey(figure));
            if (isReal(figure))
                json.decimal(h.figure(figure), 1);
            else
                json.value(static_cast<std::int64_t>(h.figure(figure)));
        }
        json.endObject();
    }
    json.endArray().key("spread").beginObject();
    for (std::size_t f = 0; f < kStartFigures; ++f)
        json.key(figureKey(static_cast<StartFigure>(f))).decimal(result.spread[f], 2);
    json.endObject().key("worstSpread").decimal(result.worstSpread(), 2).endObject();
    return json.text();
}

// One line of heads, one per home and one of spreads. With a comma as the separator, readStartsCsv
// can take the home stars back from it.
std::string startsTable(const StartsResult& result, const std::vector<TStars>& stars,
                        char separator) {
    const std::string sep(1, separator);
    std::string out = "player" + sep + "id" + sep + "name" + sep + "x" + sep + "y";
    for (std::size_t f = 0; f < kStartFigures; ++f)
        out += sep + figureKey(static_cast<StartFigure>(f));
    out += "\n";
    for (std::size_t p = 0; p < result.homes.size(); ++p) {
        const HomeFigures& h = result.homes[p];
        const TStars& s = stars[static_cast<std::size_t>(h.star)];
        out += std::to_string(p + 1) + sep + std::to_string(h.star + 1) + sep +
               csvCell(trimControl(s.name.view()), separator) + sep + std::to_string(s.x) + sep +
               std::to_string(s.y);
        for (std::size_t f = 0; f < kStartFigures; ++f) {
            const auto figure = static_cast<StartFigure>(f);
            const double v = h.figure(figure);
            out += sep + (isReal(figure) ? oneDecimal(v) : std::to_string(static_cast<std::int64_t>(v)));
        }
        out += "\n";
    }
    // Four empty cells stand under id, name, x and y, so that each spread comes below its own
    // figure.
    out += "spread" + sep + sep + sep + sep;
    for (std::size_t f = 0; f < kStartFigures; ++f)
        out += sep + spreadText(result.spread[f]);
    return out + "\n";
}

// Only the second column matters, beyond the first that marks heads and spreads, so a list may
// have fewer columns than startsTable writes. An ID counted from 1 becomes an index from 0.
// Repeated stars are let through here; measureStarts refuses them.
std::vector<std::int32_t> readStartsCsv(const std::string& text, std::int32_t starCount) {
    std::vector<std::int32_t> homes;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so that an error names the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> cells = csvCells(line);
        if (cells.size() == 1 && cells[0].empty())
            continue;
        if (cells[0] == "player" || cells[0] == "spread")
            continue;
        // A line with one column only has no ID and ends in the same error as an ID that is no
        // number or outside 1 to starCount.
        const auto id = cells.size() >= 2 ? parseDecimal(cells[1], 1, starCount) : std::nullopt;
        if (!id)
            throw FormatError("line " + std::to_string(number) +
                              ": no star ID of the map in the second column (1 to " +
                              std::to_string(starCount) + ")");
        homes.push_back(static_cast<std::int32_t>(*id - 1));
    }
    // Heads, spreads and blank lines alone make no list.
    if (homes.empty())
        throw FormatError("no home stars in the list");
    return homes;
}

} // namespace starloom
