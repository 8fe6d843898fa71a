#include "chart/ReachOverlay.h"

#include <algorithm>
#include <cmath>

namespace starloom {

const std::vector<Rgb>& reachColors() {
    static const std::vector<Rgb> colors = {{0, 200, 255},  {0, 220, 90},    {255, 140, 0},
                                            {200, 90, 255}, {255, 80, 160},  {120, 255, 0},
                                            {0, 140, 255},  {255, 215, 80},  {0, 255, 200},
                                            {255, 100, 80}, {150, 150, 255}, {200, 255, 120}};
    return colors;
}

void ReachOverlay::setRange(std::optional<std::int32_t> range) {
    if (range != range_)
        counted_ = false;
    range_ = range;
}

void ReachOverlay::refresh(const std::vector<TStars>& stars) {
    bool same = counted_ && positions_.size() == stars.size();
    for (std::size_t i = 0; same && i < stars.size(); ++i)
        same = positions_[i] == (static_cast<std::uint32_t>(stars[i].x) << 16 | stars[i].y);
    if (same)
        return;
    positions_.resize(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i)
        positions_[i] = static_cast<std::uint32_t>(stars[i].x) << 16 | stars[i].y;
    const std::int32_t range = range_.value_or(0);
    reach_ = computeReach(stars, range, &spanning_);
    index_ = ReachLinkIndex(stars, range);
    sortByColour(spanning_);
    counted_ = true;
}

void ReachOverlay::sortByColour(std::vector<ReachLink>& links) const {
    // Drawn colour by colour, so that a painter changes its pen a few times only.
    const auto colorOf = [&](const ReachLink& link) {
        return reach_.group[static_cast<std::size_t>(link.first)] %
               static_cast<std::int32_t>(reachColors().size());
    };
    std::stable_sort(links.begin(), links.end(),
                     [&](const auto& a, const auto& b) { return colorOf(a) < colorOf(b); });
}

std::size_t readableLinks(std::int32_t width, std::int32_t height) {
    // About one link to four pixels; a small chart still gets a few thousand.
    return std::max<std::size_t>(5000, static_cast<std::size_t>(std::max(width, 0)) *
                                           static_cast<std::size_t>(std::max(height, 0)) / 4);
}

std::size_t ReachOverlay::bytes() const {
    const auto of = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return of(positions_) + of(reach_.group) + of(reach_.links) + index_.bytes() + of(spanning_) +
           of(links_) + of(screen_);
}

const Reach& ReachOverlay::reach(const std::vector<TStars>& stars) {
    refresh(stars);
    return reach_;
}

bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1) {
    // Liang-Barsky: the part of a + t (b - a), t in 0..1, inside the box.
    const double dx = bx - ax;
    const double dy = by - ay;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double nbx = ax + t1 * dx, nby = ay + t1 * dy;
    ax += t0 * dx;
    ay += t0 * dy;
    bx = nbx;
    by = nby;
    return true;
}

void ReachOverlay::layOut(ReachLayout& out, const std::vector<TStars>& stars,
                          const Viewport& viewport) {
    out.links.clear();
    out.marks.clear();
    out.spanningOnly = false;
    if (!range_)
        return;
    refresh(stars);
    // The links with a star in the view or within the range of it, as many
    // as can be told apart.
    const std::int32_t range = *range_;
    const std::int32_t xa = viewport.PxToLy(0, false), xb = viewport.PxToLy(viewport.width, false);
    const std::int32_t ya = viewport.PxToLy(0, true), yb = viewport.PxToLy(viewport.height, true);
    const std::int64_t pad = std::int64_t{range} + 1;
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -1, 1 << 16));
    };
    const bool all = index_.linksNear(clamp(std::min(xa, xb) - pad), clamp(std::min(ya, yb) - pad),
                                      clamp(std::max(xa, xb) + pad), clamp(std::max(ya, yb) + pad),
                                      readableLinks(viewport.width, viewport.height), links_);
    if (all)
        sortByColour(links_);
    out.spanningOnly = !all;
    const std::vector<ReachLink>& drawn = all ? links_ : spanning_;
    screen_.resize(2 * stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        screen_[2 * i] = viewport.LyToPx(stars[i].x, false);
        screen_[2 * i + 1] = viewport.LyToPx(stars[i].y, true);
    }
    const std::int64_t w = viewport.width;
    const std::int64_t h = viewport.height;
    const auto colors = static_cast<std::int32_t>(reachColors().size());
    for (const auto& [i, j] : drawn) {
        std::int64_t ax = screen_[2 * static_cast<std::size_t>(i)];
        std::int64_t ay = screen_[2 * static_cast<std::size_t>(i) + 1];
        std::int64_t bx = screen_[2 * static_cast<std::size_t>(j)];
        std::int64_t by = screen_[2 * static_cast<std::size_t>(j) + 1];
        // Both ends beyond one edge: nothing of it shows.
        if ((ax < 0 && bx < 0) || (ay < 0 && by < 0) || (ax > w && bx > w) || (ay > h && by > h))
            continue;
        const std::int32_t color = reach_.group[static_cast<std::size_t>(i)] % colors;
        const bool inside =
            ax >= 0 && bx >= 0 && ay >= 0 && by >= 0 && ax <= w && bx <= w && ay <= h && by <= h;
        if (!inside) {
            double fx = static_cast<double>(ax), fy = static_cast<double>(ay);
            double gx = static_cast<double>(bx), gy = static_cast<double>(by);
            if (!clipSegment(fx, fy, gx, gy, -1.0, -1.0, static_cast<double>(w + 1),
                             static_cast<double>(h + 1)))
                continue;
            ax = std::llround(fx);
            ay = std::llround(fy);
            bx = std::llround(gx);
            by = std::llround(gy);
        }
        out.links.push_back({static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay),
                             static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by), color});
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::int32_t links = reach_.links[i];
        if (links > 1)
            continue;
        const std::int64_t x = screen_[2 * i], y = screen_[2 * i + 1];
        if (x < 0 || y < 0 || x > w || y > h)
            continue;
        out.marks.push_back(
            {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), links == 0});
    }
}

} // namespace starloom
