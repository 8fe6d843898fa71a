#include "generate/GalaxyGenerator.h"
#include "generate/DensePlacement.h"
#include "generate/GalaxyCapacity.h"
#include "generate/GalaxyShapes.h"

#include "map/MapFile.h"

#include "util/HugePages.h"
#include "util/Random.h"
#include "util/Rounding.h"
#include "util/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>

namespace starloom {

namespace {

// A nearly full shape is noticed by this many refused candidates in a row; at
// that point a free position turns up less than once in a million draws.
constexpr std::int64_t kMaxRefusedInARow = 1'000'000;

std::int32_t roundToInt(double value) {
    return static_cast<std::int32_t>(roundHalfEven(value));
}

using Point = GalaxyPoint;

// The ellipse's angle is Random(36000) / 100, taken as radians (0 to 359.99)
// as the map maker does. Its cosines and sines are worked out once.
constexpr std::int32_t kAngleSteps = 36000;
struct AngleTable {
    struct Entry {
        double cos, sin;
    };
    std::vector<Entry> entries;
    AngleTable() : entries(kAngleSteps) {
        for (std::int32_t k = 0; k < kAngleSteps; ++k) {
            const double theta = k / 100.0;
            entries[static_cast<std::size_t>(k)] = {std::cos(theta), std::sin(theta)};
        }
    }
};
const AngleTable& angles() {
    static const AngleTable table;
    return table;
}

constexpr std::int32_t kRadiusSteps = 1000000;

Point ellipsePoint(const ShapeParams& p, const AngleTable::Entry& theta, std::int32_t radius) {
    const double r = std::sqrt(static_cast<double>(radius)) / 1000.0;
    return {roundToInt(theta.cos * (p.halfW * r)), roundToInt(theta.sin * (p.halfH * r))};
}

// One candidate, centred on the origin as a stamp stores it; the map adds
// halfW and halfH and the galaxy's origin. The draws come in the order of the
// formulas, from `random` (n gives 0 .. n - 1).
template <class Draw> Point drawCandidate(const ShapeParams& p, Draw random) {
    switch (p.shape) {
    case GalaxyShape::Rectangle: {
        const std::int32_t x = random(p.width) - p.halfW;
        const std::int32_t y = roundToInt(random(p.width) * p.ratio) - p.halfH;
        return {x, y};
    }
    case GalaxyShape::Ellipse: {
        const std::int32_t angle = random(kAngleSteps);
        return ellipsePoint(p, angles().entries[static_cast<std::size_t>(angle)],
                            random(kRadiusSteps));
    }
    default: // the band
        break;
    }
    const std::int32_t t = random(p.width) - p.halfW;
    const double s = bandSpread(p, t);
    const std::int32_t u = random(p.width) - p.halfW;
    const std::int32_t v = roundToInt(u * s);
    return {t, roundToInt(v * p.ratio)};
}

// Whether the shape's candidates can take `count` distinct positions; the
// new shapes are counted once their layout is drawn.
bool hasRoomFor(const ShapeParams& p, std::int64_t count) {
    return p.shape >= GalaxyShape::Spiral || shapePositions(p, count) >= count;
}

// Every position that the shape's candidates can take, centred on the origin,
// each once. Costs about as much as filling the shape did.
std::vector<Point> reachablePositions(const ShapeParams& p) {
    std::vector<Point> out;
    switch (p.shape) {
    case GalaxyShape::Rectangle: {
        std::vector<std::int32_t> ys;
        for (std::int32_t j = 0; j < p.width; ++j) {
            const std::int32_t y = roundToInt(j * p.ratio) - p.halfH;
            if (ys.empty() || ys.back() != y)
                ys.push_back(y); // ascending: each value once
        }
        for (std::int32_t i = 0; i < p.width; ++i)
            for (const std::int32_t y : ys)
                out.push_back({i - p.halfW, y});
        return out;
    }
    case GalaxyShape::Ellipse: {
        // Along one angle the point changes cell only where a coordinate
        // crosses a half; the first radius step past each crossing (and its
        // neighbours, against rounding in the estimate) reaches each cell.
        std::vector<std::uint32_t> keys;
        // Folded whenever it holds twice the positions there may be: the
        // table grows with the shape, not with the draws.
        const auto most = static_cast<std::size_t>(
            2 * shapePositions(p, std::numeric_limits<std::int64_t>::max()) + 65536);
        const auto add = [&](const AngleTable::Entry& theta, double r) {
            const double k = std::ceil(r * 1000.0 * r * 1000.0);
            const auto first = static_cast<std::int32_t>(std::clamp(k, 0.0, kRadiusSteps - 1.0));
            for (std::int32_t radius = std::max(first - 1, 0);
                 radius <= std::min(first + 1, kRadiusSteps - 1); ++radius) {
                const Point c = ellipsePoint(p, theta, radius);
                keys.push_back((static_cast<std::uint32_t>(c.x + p.halfW) << 16) |
                               static_cast<std::uint32_t>(c.y + p.halfH));
            }
        };
        for (const AngleTable::Entry& theta : angles().entries) {
            add(theta, 0.0);
            add(theta, 1.0);
            for (const double reach :
                 {std::abs(theta.cos * p.halfW), std::abs(theta.sin * p.halfH)})
                for (double n = 0.5; n < reach; n += 1.0)
                    add(theta, n / reach);
            if (keys.size() > most) {
                std::sort(keys.begin(), keys.end());
                keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            }
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const std::uint32_t key : keys)
            out.push_back({static_cast<std::int32_t>(key >> 16) - p.halfW,
                           static_cast<std::int32_t>(key & 0xffff) - p.halfH});
        return out;
    }
    default: // the band
        break;
    }
    // Per column v = Round(u * s) takes every integer between its ends, as
    // |s| <= 1; y = Round(v * ratio) is then listed once per value.
    const std::int32_t uMin = -p.halfW;
    const std::int32_t uMax = p.width - 1 - p.halfW;
    for (std::int32_t t = uMin; t <= uMax; ++t) {
        const double s = bandSpread(p, t);
        const std::int32_t a = roundToInt(uMin * s);
        const std::int32_t b = roundToInt(uMax * s);
        std::optional<std::int32_t> last;
        for (std::int32_t v = std::min(a, b); v <= std::max(a, b); ++v) {
            const std::int32_t y = roundToInt(v * p.ratio);
            if (last != y)
                out.push_back({t, y});
            last = y;
        }
    }
    return out;
}

// Open-addressing set of taken positions, kept in step with the list. It
// holds map coordinates, which fit 16 bits per axis.
class PositionSet {
public:
    explicit PositionSet(std::int64_t expected) {
        const auto wanted =
            static_cast<std::size_t>(std::clamp<std::int64_t>(expected, 0, 1 << 22));
        std::size_t size = 16;
        while (size < 2 * wanted)
            size *= 2;
        resize(size);
    }

    bool contains(std::int32_t x, std::int32_t y) const {
        const std::uint32_t key = keyOf(x, y);
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            if (slots_[i] == key)
                return true;
            if (slots_[i] == kEmpty)
                return false;
        }
    }

    std::size_t bytes() const { return slots_.size() * sizeof(slots_[0]); }

    // Where the look-up of the position begins.
    const std::uint32_t* firstSlot(std::int32_t x, std::int32_t y) const {
        return &slots_[slotOf(keyOf(x, y))];
    }

    // Takes the position; false when it was taken already.
    bool insert(std::int32_t x, std::int32_t y) {
        const std::uint32_t key = keyOf(x, y);
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            if (slots_[i] == key)
                return false;
            if (slots_[i] == kEmpty) {
                slots_[i] = key;
                if (++used_ * 2 > slots_.size())
                    grow();
                return true;
            }
        }
    }

private:
    // x = 65535 is never generated: no shape reaches past 1000 + size - 1
    // on the x axis, and the size stays within 64535.
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    int shift_ = 0;
    std::size_t used_ = 0;

    static std::uint32_t keyOf(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint32_t>(x) << 16) | static_cast<std::uint32_t>(y);
    }
    void resize(std::size_t size) {
        assignHuge(slots_, size, kEmpty);
        mask_ = size - 1;
        shift_ = 32 - std::countr_zero(size);
    }
    std::size_t slotOf(std::uint32_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B1u) >> shift_);
    }
    void grow() {
        std::vector<std::uint32_t> old = std::move(slots_);
        resize(old.size() * 2);
        for (std::uint32_t key : old) {
            if (key == kEmpty)
                continue;
            std::size_t i = slotOf(key);
            while (slots_[i] != kEmpty)
                i = (i + 1) & mask_;
            slots_[i] = key;
        }
    }
};

// Looks ahead of the loop, for a table too big for the cache: it reads the
// random numbers the loop is going to draw, works out the coming candidates
// as if each were accepted, and fetches their slots while the loop still
// works on earlier ones. The loop takes a foreseen candidate as it is and
// skips the numbers it came from, so that each is drawn once. A refused
// candidate, or a loop that is not where the next one was foreseen, starts
// the reading again at the loop's place.
// `linesOf(point)` names the memory that checking the point will read.
template <class DrawWith, class SkipAccept, class LinesOf> class LookAhead {
public:
    LookAhead(DrawWith drawWith, SkipAccept skipAccept, LinesOf linesOf)
        : drawWith_(drawWith), skipAccept_(skipAccept), linesOf_(linesOf) {}

    // Before the loop draws the candidate for accepted star `index`.
    void start(std::int32_t index) {
        // A crowded shape refuses too often for the reading to keep up.
        if (++starts_ > 64 + index / 16)
            on_ = false;
        if (!on_)
            return;
        ahead_.seek(source_.position());
        next_ = index;
        head_ = 0;
        for (Foreseen& f : queue_)
            f = foresee();
    }
    // The loop's next candidate: the foreseen one where the loop stands at
    // its numbers, else drawn by `plain`.
    template <class Draw> Point draw(Draw plain) {
        const Foreseen& f = queue_[head_];
        taken_ = on_ && f.begin == source_.position();
        if (!taken_)
            return plain();
        source_.skipTo(f.end);
        return f.c;
    }
    // After the loop accepted its candidate as star `index`.
    void accepted(std::int32_t index) {
        if (!on_)
            return;
        if (!taken_ || queue_[(head_ + 1) % kDepth].begin != source_.position()) {
            start(index + 1);
            return;
        }
        queue_[head_] = foresee();
        head_ = (head_ + 1) % kDepth;
    }

private:
    // Far enough to cover a miss to memory at the loop's pace.
    static constexpr int kDepth = 8;
    // A candidate and the raw random numbers it was drawn from.
    struct Foreseen {
        Point c;
        std::uint64_t begin, end;
    };
    DrawWith drawWith_;
    SkipAccept skipAccept_;
    LinesOf linesOf_;
    RandomSource& source_ = randomSource();
    RandomSource::Ahead ahead_{source_};
    Foreseen queue_[kDepth]{};
    int head_ = 0;
    bool taken_ = false; // the last candidate came from the queue
    std::int32_t starts_ = 0;
    bool on_ = true;
    std::int32_t next_ = 0; // the star the next foreseen candidate would become

    Foreseen foresee() {
        Foreseen f{};
        f.begin = ahead_.position();
        f.c = drawWith_(ahead_);
        f.end = ahead_.position();
        // Issued here: from within the set's own helper it measured half as fast.
        for (const void* line : linesOf_(f.c))
            __builtin_prefetch(line);
        skipAccept_(ahead_, next_++);
        return f;
    }
};

// The loop without look-ahead.
struct NoLookAhead {
    void start(std::int32_t) {}
    template <class Draw> Point draw(Draw plain) { return plain(); }
    void accepted(std::int32_t) {}
};

// Draws candidates until `count` are accepted. `isFree(point)` is asked
// before `accept(point, index)`. A long run of refused candidates means the
// shape is nearly full: the rest are then drawn uniformly from the reachable
// positions not `taken` yet. False when they are too few.
template <class Draw, class Reachable, class IsFree, class Taken, class Accept,
          class Ahead = NoLookAhead>
bool acceptanceLoop(Draw draw, Reachable reachable, std::int32_t count, IsFree isFree, Taken taken,
                    Accept accept, Ahead&& ahead = {}) {
    std::int64_t refusedInARow = 0;
    if (count > 0)
        ahead.start(0);
    for (std::int32_t i = 0; i < count;) {
        const Point c = ahead.draw(draw);
        if (!isFree(c)) {
            ahead.start(i);
            if (++refusedInARow < kMaxRefusedInARow)
                continue;
            std::vector<Point> free = reachable();
            std::erase_if(free, taken);
            if (free.size() < static_cast<std::size_t>(count - i))
                return false;
            for (std::size_t k = 0; i < count; ++k, ++i) {
                const std::size_t pick =
                    k +
                    static_cast<std::size_t>(Random(static_cast<std::int32_t>(free.size() - k)));
                std::swap(free[k], free[pick]);
                accept(free[k], i);
            }
            return true;
        }
        refusedInARow = 0;
        accept(c, i);
        ahead.accepted(i);
        ++i;
    }
    return true;
}

// Tables above this size leave the cache and are looked up ahead.
constexpr std::size_t kLookAheadBytes = std::size_t{2} << 20;

// Runs the loop on a set of the taken positions, looking ahead where `check`
// asks for it or the set outgrows the cache. `drawWith(source)` draws a
// candidate from the program's source or an Ahead of it; the shape must
// also hold it. `skipAccept(source, index)` draws from an Ahead what
// accept() would draw for star `index`.
template <class DrawWith, class Reachable, class Holds, class Accept, class SkipAccept>
bool hashedLoop(const ShapeParams& p, std::int32_t count, PositionCheck check, DrawWith drawWith,
                Reachable reachable, Holds holds, Accept accept, SkipAccept skipAccept) {
    // The set works in map coordinates for every target, which fit 16 bits.
    PositionSet taken(count);
    const std::int32_t offsetX = p.halfW + kGalaxyOrigin;
    const std::int32_t offsetY = p.halfH + kGalaxyOrigin;
    const auto draw = [&] { return drawWith(randomSource()); };
    const auto isFree = [&](Point c) {
        return holds(c) && taken.insert(c.x + offsetX, c.y + offsetY);
    };
    const auto isTaken = [&](Point c) { return taken.contains(c.x + offsetX, c.y + offsetY); };
    if (check == PositionCheck::HashedInOrder ||
        (check != PositionCheck::HashedLookAhead && taken.bytes() < kLookAheadBytes))
        return acceptanceLoop(draw, reachable, count, isFree, isTaken, accept);
    return acceptanceLoop(draw, reachable, count, isFree, isTaken, accept,
                          LookAhead(drawWith, skipAccept, [&](Point c) {
                              return std::array{static_cast<const void*>(
                                  taken.firstSlot(c.x + offsetX, c.y + offsetY))};
                          }));
}

// A candidate of the first three shapes from any source.
auto candidateDrawer(const ShapeParams& p) {
    return [&p](auto& source) {
        return drawCandidate(p, [&](std::int32_t n) { return source.next(n); });
    };
}

// Runs the loop with the chosen check; `target` is the list that accept()
// appends to, `checkList(target, point)` its linear check.
template <class List, class CheckList, class Accept, class SkipAccept>
bool generate(const ShapeParams& p, std::int32_t count, PositionCheck check, const List& target,
              CheckList checkList, Accept accept, SkipAccept skipAccept) {
    const auto reachable = [&] { return reachablePositions(p); };
    if (check == PositionCheck::LinearScan) {
        const auto free = [&](Point c) { return checkList(target, c); };
        return acceptanceLoop([&] { return drawCandidate(p, Random); }, reachable, count, free,
                              [&](Point c) { return !free(c); }, accept);
    }
    return hashedLoop(
        p, count, check, candidateDrawer(p), reachable, [](Point) { return true; }, accept,
        skipAccept);
}

std::string planets(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " planet" : " planets");
}

// The one message of a request the shape cannot hold; `why`, when given,
// follows after a colon.
GenerateResult notEnoughSpace(std::int32_t count, std::int32_t apart = 0,
                              const std::string& why = {}) {
    GenerateResult result{GenerateResult::Status::NotEnoughSpace,
                          "Not enough space for " + planets(count) +
                              (apart > 0 ? " " + std::to_string(apart) + " ly apart" : "") +
                              (why.empty() ? "" : ": " + why)};
    result.room.count = count;
    result.room.apart = apart;
    return result;
}

// The refusal of a spaced request the shape cannot hold: how many it does.
GenerateResult notEnoughRoom(std::int32_t count, std::int32_t apart, std::int64_t holds) {
    GenerateResult result =
        notEnoughSpace(count, apart, "this shape holds about " + std::to_string(holds));
    result.room.holds = holds;
    return result;
}

// A rectangle holds one star fewer than its positions.
GenerateResult notEnoughPositions(std::int32_t count, std::int32_t width, std::int32_t height) {
    const std::int64_t area = static_cast<std::int64_t>(width) * height;
    GenerateResult result = notEnoughSpace(
        count, 0,
        "a rectangle of " + std::to_string(width) + " x " + std::to_string(height) + " ly holds " +
            (area == 1 ? std::string("no planet") : "at most " + planets(area - 1)) +
            " (one fewer than its " + std::to_string(area) + " square ly)");
    result.room.holds = area - 1;
    result.room.width = width;
    result.room.height = height;
    return result;
}

// Random draws give way to looking for the gaps once the stars still to
// place outnumber kGapLook of the cells of the shape's area times the share
// of draws that find room: looking visits each of those cells once, and
// measured against draws that near the limit it is quicker from there on.
// A shape whose stars crowd in places is drawn kPatience times longer, so
// that its crowds keep their look (the gaps are filled evenly); none after
// this many refused in a row.
constexpr double kGapLook = 0.1;
constexpr double kPatience = 8;
constexpr std::int64_t kRefusedInARowBeforeGaps = 4096;
constexpr std::int32_t kDrawWindow = 1024;

// Up to this many stars are always drawn before a refusal: on a shape this
// small its edges, not its area, say how many fit.
constexpr std::int32_t kFewStars = 16;

bool drawsEvenly(GalaxyShape shape) {
    return shape == GalaxyShape::Rectangle || shape == GalaxyShape::Ellipse ||
           shape == GalaxyShape::Ring;
}

// How a spaced request was placed, or why not.
struct SpacedOutcome {
    bool done = false;
    std::size_t onLattice = 0;
    std::int64_t holds = 0; // when not done: the most stars it could place
};

// The bounds and the holds test of the spaced placement.
DenseArea denseArea(const ShapeParams& p, std::int32_t distance) {
    return {-p.halfW,
            -p.halfH,
            p.width - p.halfW,
            p.height - p.halfH,
            p.halfW + kGalaxyOrigin,
            p.halfH + kGalaxyOrigin,
            distance};
}
// The shape's test as a table of its columns, but for the picture's, which
// is quick as it is.
ShapeHolds shapeHoldsOf(const ShapeParams& p, const ExtraShape* extra) {
    if (extra && !extra->hasColumns())
        return ShapeHolds([extra](Point c) { return extra->holds(c); });
    const DenseArea a = denseArea(p, 0);
    auto columns = std::make_shared<const ShapeColumns>(
        a.x0, a.x1, [&](std::int32_t x, std::vector<ColumnSpan>& out) {
            if (extra)
                extra->column(x, out);
            else
                shapeColumn(p, x, out);
        });
    return ShapeHolds(std::move(columns));
}

// The new shapes, and every shape with its stars kept apart: candidates are
// also checked against the shape (the ring's hole) and the spacing grid. A
// spaced request draws at random until the draws run dry, then fills the
// gaps they left, then sets what still does not fit on a lattice; it fails
// only when the lattice is too small.
template <class Accept, class SkipAccept>
SpacedOutcome generateExtra(const ShapeParams& p, const GalaxyRequest& request, double shapeArea,
                            const ExtraShape* extra, PositionCheck check, Accept accept,
                            SkipAccept skipAccept, const GenerateProgress& progress) {
    const std::int32_t count = request.count;
    const std::int32_t offsetX = p.halfW + kGalaxyOrigin;
    const std::int32_t offsetY = p.halfH + kGalaxyOrigin;
    const auto drawPlain = candidateDrawer(p);
    const auto drawWith = [&](auto& source) {
        return extra ? extra->draw(source) : drawPlain(source);
    };
    const auto draw = [&] { return drawWith(randomSource()); };
    const auto holds = [&](Point c) { return !extra || extra->holds(c); };
    if (request.minDistance < 2) // stars on distinct positions are 1 ly apart anyway
        return {hashedLoop(
            p, count, check, drawWith,
            [&] { return extra ? extra->positions() : reachablePositions(p); }, holds, accept,
            skipAccept)};
    SpacingGrid grid(request.minDistance, p.width + 2 * kGalaxyOrigin + 2,
                     p.height + 2 * kGalaxyOrigin + 2, count);
    // The stars are named once all are placed, as the lattice may move some.
    std::vector<Point> placed;
    placed.reserve(static_cast<std::size_t>(count));
    const auto show = [&](std::size_t done) {
        if (progress)
            progress(static_cast<std::int64_t>(done), count);
    };
    const auto loop = [&](auto&& ahead) {
        std::int64_t refusedInARow = 0;
        std::int32_t drawn = 0, acceptedInWindow = 0;
        // The cells of the shape's area, which the gap filler looks at.
        const double cells = shapeArea / (grid.side() * grid.side());
        const double patience = drawsEvenly(p.shape) ? 1 : kPatience;
        if (count > 0)
            ahead.start(0);
        for (std::int32_t i = 0; i < count;) {
            if (++drawn == kDrawWindow) {
                // Draws per star now against the looks per star left.
                const double rate = acceptedInWindow / static_cast<double>(kDrawWindow);
                if (rate * cells * kGapLook * patience < count - i)
                    return;
                drawn = acceptedInWindow = 0;
            }
            const Point c = ahead.draw(draw);
            if (!holds(c) || !grid.insert(c.x + offsetX, c.y + offsetY)) {
                if (++refusedInARow >= kRefusedInARowBeforeGaps)
                    return;
                ahead.start(i);
                continue;
            }
            ++acceptedInWindow;
            refusedInARow = 0;
            placed.push_back(c);
            ahead.accepted(i);
            if (++i % 65536 == 0)
                show(placed.size());
        }
    };
    const auto nothingDrawn = [](RandomSource::Ahead&, std::int32_t) {};
    if (check == PositionCheck::HashedInOrder ||
        (check != PositionCheck::HashedLookAhead && grid.tableBytes() < kLookAheadBytes))
        loop(NoLookAhead{});
    else
        loop(LookAhead(drawWith, nothingDrawn,
                       [&](Point c) { return grid.linesOf(c.x + offsetX, c.y + offsetY); }));
    const auto target = static_cast<std::size_t>(count);
    const DenseArea area = denseArea(p, request.minDistance);
    const ShapeHolds inShape = shapeHoldsOf(p, extra);
    SpacedOutcome outcome;
    if (placed.size() < target)
        fillGaps(grid, area, inShape, placed, target, show);
    if (placed.size() < target &&
        !settleOnLattice(grid, area, inShape, placed, target, outcome.onLattice)) {
        outcome.holds =
            std::max(countLatticeSites(area, inShape, std::numeric_limits<std::int64_t>::max()),
                     static_cast<std::int64_t>(placed.size()));
        return outcome;
    }
    for (std::int32_t i = 0; i < count; ++i)
        accept(placed[static_cast<std::size_t>(i)], i);
    outcome.done = true;
    return outcome;
}

// What the new shapes and the spacing ask for beyond the size and count.
std::optional<GenerateResult> extraRefusal(const GalaxyRequest& r) {
    const auto outside = [](const char* what, std::int32_t value, std::int32_t least,
                            std::int32_t most) -> std::optional<GenerateResult> {
        if (value >= least && value <= most)
            return std::nullopt;
        return GenerateResult{GenerateResult::Status::BadRequest,
                              std::string(what) + " must be from " + std::to_string(least) +
                                  " to " + std::to_string(most) + ", not " + std::to_string(value)};
    };
    if (auto refused = outside("The minimum distance in ly", r.minDistance, 0, kMaxMinDistance))
        return refused;
    switch (r.shape) {
    case GalaxyShape::Spiral:
        return outside("The number of arms", r.arms, kMinArms, kMaxArms);
    case GalaxyShape::Ring:
        return outside("The hole in percent", r.hole, 0, kMaxHole);
    case GalaxyShape::Clusters:
        return outside("The number of clusters", r.clusters, kMinClusters, kMaxClusters);
    case GalaxyShape::Image: {
        const DensityGrid& m = r.mask;
        if (m.columns < 1 || m.rows < 1 || m.columns > r.width || m.rows > r.height ||
            static_cast<std::int64_t>(m.columns) * m.rows > kMaxDensityCells ||
            m.values.size() != static_cast<std::size_t>(m.columns) * m.rows)
            return GenerateResult{
                GenerateResult::Status::BadRequest,
                "A picture of " + std::to_string(m.columns) + " x " + std::to_string(m.rows) +
                    " cells cannot be stretched over a galaxy of " + std::to_string(r.width) +
                    " x " + std::to_string(r.height) + " ly"};
        if (r.count > 0 && std::all_of(m.values.begin(), m.values.end(),
                                       [](std::uint8_t v) { return v == 0; }))
            return GenerateResult{GenerateResult::Status::NotEnoughSpace,
                                  "The picture has no bright part: the image shape places "
                                  "stars only where the picture is bright"};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

GenerateResult notEnoughMemory(std::int32_t count) {
    return {GenerateResult::Status::NotEnoughMemory,
            "Not enough memory for " + std::to_string(count) + " stars"};
}

GenerateResult badRequest(std::string message) {
    return {GenerateResult::Status::BadRequest, std::move(message)};
}

// Everything that refuses a request before a single candidate is drawn.
std::optional<GenerateResult> refusal(const char* what, GalaxyShape shape, std::int32_t knots,
                                      std::int32_t width, std::int32_t height, std::int32_t count,
                                      std::int32_t maxSize) {
    if (width < 1 || height < 1 || width > maxSize || height > maxSize)
        return badRequest(
            std::string(what) + " of " + std::to_string(width) + " x " + std::to_string(height) +
            " ly cannot be made: each side must be from 1 to " + std::to_string(maxSize) + " ly");
    if (shape == GalaxyShape::Singularities) {
        if (knots < kMinKnots || knots > kMaxKnots)
            return badRequest("The number of knots must be from 1 to 4, not " +
                              std::to_string(knots));
        // The wave is taken at t / halfW, which needs halfW > 0.
        if (width < 2)
            return badRequest(std::string(what) + " with singularities must be at least 2 ly wide");
    }
    if (count <= 0)
        return std::nullopt;
    const std::int64_t area = static_cast<std::int64_t>(width) * height;
    if (shape == GalaxyShape::Rectangle && count >= area)
        return notEnoughPositions(count, width, height);
    if (!hasRoomFor(makeParams(shape, knots, width, height), count))
        return notEnoughSpace(count);
    if (count > kMaxMapStars)
        return badRequest(std::string(what) + " of " + std::to_string(count) +
                          " stars is more than a map file holds (at most " +
                          std::to_string(kMaxMapStars) + ")");
    return std::nullopt;
}

// What refuses a galaxy before its area is needed.
std::optional<GenerateResult> refusalBeforeArea(const GalaxyRequest& request) {
    if (auto refused = refusal("A galaxy", request.shape, request.knots, request.width,
                               request.height, request.count, kGamePlaneSize))
        return refused;
    return extraRefusal(request);
}

// Whether a spaced request needs the shape's area.
bool needsArea(const GalaxyRequest& request) {
    return request.minDistance >= 2 && request.count > 0;
}

// More stars D apart than a hexagonal packing of the area holds: none is
// drawn.
std::optional<GenerateResult> spacedRefusal(const GalaxyRequest& request, double area) {
    if (needsArea(request) && request.count > spacedBound(request, area))
        return notEnoughRoom(request.count, request.minDistance,
                             static_cast<std::int64_t>(latticeCount(area, request.minDistance)));
    return std::nullopt;
}


} // namespace

const char* shapeName(GalaxyShape shape) {
    switch (shape) {
    case GalaxyShape::Rectangle:
        return "rectangle";
    case GalaxyShape::Ellipse:
        return "ellipse";
    case GalaxyShape::Singularities:
        return "singularities";
    case GalaxyShape::Spiral:
        return "spiral";
    case GalaxyShape::Ring:
        return "ring";
    case GalaxyShape::Clusters:
        return "clusters";
    case GalaxyShape::Image:
        break;
    }
    return "image";
}

std::optional<GalaxyShape> shapeFromName(std::string_view name) {
    for (int i = 0; i < kGalaxyShapes; ++i)
        if (name == shapeName(static_cast<GalaxyShape>(i)))
            return static_cast<GalaxyShape>(i);
    return std::nullopt;
}

bool CheckNewStar(const std::vector<TStars>& stars, std::int32_t x, std::int32_t y) {
    bool free = true;
    for (const auto& s : stars)
        free &= !(s.x == x && s.y == y);
    return free;
}

bool CheckNewStampStar(const std::vector<TStampStar>& stamp, std::int32_t x, std::int32_t y) {
    bool free = true;
    for (const auto& s : stamp)
        free &= !(s.x == x && s.y == y);
    return free;
}

std::optional<GenerateResult> galaxyRefusal(const GalaxyRequest& request) {
    if (auto refused = refusalBeforeArea(request))
        return refused;
    return spacedRefusal(request, needsArea(request) ? galaxyArea(request) : 0);
}

GenerateResult newUniverse(StarMap& map, NamePool& pool, const GalaxyRequest& request,
                           PositionCheck check, const GenerateProgress& progress) {
    // A refused request changes nothing, the current star and the names
    // included.
    if (auto refused = refusalBeforeArea(request))
        return *refused;
    // Worked out once: the band's and the picture's take a while.
    const double area = needsArea(request) ? galaxyArea(request) : 0;
    if (auto refused = spacedRefusal(request, area))
        return *refused;
    NamePool before = pool;
    pool.initFreeNames(true, map.stars);

    const ShapeParams p = makeParams(request.shape, request.knots, request.width, request.height);
    const std::int32_t offsetX = p.halfW + galaxyOrigin(request.width);
    const std::int32_t offsetY = p.halfH + galaxyOrigin(request.height);
    Randomize();
    // The original shapes without spacing keep their own loop, and so their maps.
    const bool isExtra = request.shape >= GalaxyShape::Spiral;
    const bool plain = !isExtra && request.minDistance < 2;
    const bool spaced = request.minDistance >= 2;
    std::vector<TStars> stars;
    bool done = false;
    SpacedOutcome outcome;
    try {
        std::optional<ExtraShape> extra;
        if (isExtra) {
            extra.emplace(request);
            if (request.count > 0 && extra->room(request.count) < request.count) {
                pool = std::move(before);
                return notEnoughSpace(request.count);
            }
        }
        const ExtraShape* shape = extra ? &*extra : nullptr;
        // The clusters as laid out, which may overlap.
        const double shapeArea = needsArea(request) && request.shape == GalaxyShape::Clusters
                                     ? galaxyArea(request, shape)
                                     : area;
        // Far beyond what random draws place and more than the lattice
        // holds: refused before a star is drawn.
        if (spaced && request.count > kFewStars &&
            request.count > 1.1 * jammingCount(shapeArea, request.minDistance)) {
            const std::int64_t sites = countLatticeSites(denseArea(p, request.minDistance),
                                                         shapeHoldsOf(p, shape), request.count);
            if (sites < request.count) {
                pool = std::move(before);
                return notEnoughRoom(request.count, request.minDistance, sites);
            }
        }
        // All at once, so that a request beyond the memory fails before the work.
        reserveHuge(stars, static_cast<std::size_t>(std::max(request.count, 0)));
        const auto accept = [&](Point c, std::int32_t i) {
            TStars& star = stars.emplace_back();
            star.x = static_cast<std::uint16_t>(c.x + offsetX);
            star.y = static_cast<std::uint16_t>(c.y + offsetY);
            star.starType = static_cast<std::uint16_t>(Random(20) + 1);
            star.name = pool.drawName(i);
        };
        // What accept() draws: the type, then a name while free ones last.
        const auto freeNames = static_cast<std::int64_t>(pool.freeNames().size());
        const auto skipAccept = [freeNames](RandomSource::Ahead& source, std::int32_t i) {
            source.next(20);
            if (freeNames > i)
                source.next(static_cast<std::int32_t>(freeNames - i));
        };
        if (plain)
            done = generate(
                p, request.count, check, stars,
                [&](const std::vector<TStars>& list, Point c) {
                    return CheckNewStar(list, c.x + offsetX, c.y + offsetY);
                },
                accept, skipAccept);
        else {
            outcome = generateExtra(p, request, shapeArea, shape, check, accept, skipAccept,
                                    progress);
            done = outcome.done;
        }
    } catch (const std::bad_alloc&) {
        std::vector<TStars>().swap(stars);
        pool.initFreeNames(true, map.stars);
        return notEnoughMemory(request.count);
    }
    if (!done) {
        pool = std::move(before);
        if (!spaced)
            return notEnoughSpace(request.count);
        return notEnoughRoom(request.count, request.minDistance, outcome.holds);
    }
    map.currentStar = -1;
    map.clearSelection();
    map.replaceContent(std::move(stars), map.mapHeader);
    GenerateResult result;
    result.onLattice = static_cast<std::int64_t>(outcome.onLattice);
    if (outcome.onLattice > 0)
        result.note = groupedNumber(static_cast<std::int64_t>(outcome.onLattice)) +
                      " of the stars set on a lattice to fit " +
                      std::to_string(request.minDistance) + " ly apart";
    return result;
}

GenerateResult newStamp(std::vector<TStampStar>& editedStamp, StampShape shape, std::int32_t knots,
                        std::int32_t width, std::int32_t height, std::int32_t count,
                        PositionCheck check) {
    if (shape == StampShape::Empty)
        return {};
    const auto galaxyShape = static_cast<GalaxyShape>(static_cast<int>(shape) - 1);
    if (auto refused = refusal("A stamp", galaxyShape, knots, width, height, count, kMaxGalaxySize))
        return *refused;

    const ShapeParams p = makeParams(galaxyShape, knots, width, height);
    Randomize();
    std::vector<TStampStar> points;
    bool done = false;
    try {
        reserveHuge(points, static_cast<std::size_t>(std::max(count, 0)));
        done = generate(
            p, count, check, points,
            [](const std::vector<TStampStar>& list, Point c) {
                return CheckNewStampStar(list, c.x, c.y);
            },
            [&](Point c, std::int32_t) {
                points.push_back({c.x, c.y});
            },
            [](RandomSource::Ahead&, std::int32_t) {});
    } catch (const std::bad_alloc&) {
        return notEnoughMemory(count);
    }
    if (!done)
        return notEnoughSpace(count);
    editedStamp = std::move(points);
    return {};
}

} // namespace starloom
