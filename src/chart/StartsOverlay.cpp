/*
 * Computes start marks and territories in chart pixels, keeping no state between calls.
 * layOutStarts turns the usable star indices into marks and light-year points, then has
 * territoryCell cut the visible rectangle for one home after another and maps the corners to
 * pixels. Starting from the view rather than the whole plane keeps the polygons finite. Each cell
 * is cut against the other homes, so the work grows with the square of their number.
 */
#include "chart/StartsOverlay.h"

#include <algorithm>
#include <cmath>

namespace starloom {

Rgb playerColor(std::int32_t player) {
    // Hues a golden angle apart, at full saturation and value.
    const double hue = std::fmod(player * 137.508, 360.0) / 60.0;
    const double f = hue - std::floor(hue);
    const auto c = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    // The whole part of hue picks one of six sectors and f is the way through it: player 1 has
    // 137.508 / 60 = 2.29, so case 2 gives {0, 255, 74}.
    switch (static_cast<int>(hue)) {
    case 0: return {255, c(f), 0};
    case 1: return {c(1 - f), 255, 0};
    case 2: return {0, 255, c(f)};
    case 3: return {0, c(1 - f), 255};
    case 4: return {c(f), 0, 255};
    default: return {255, 0, c(1 - f)};
    }
}

std::vector<LyPoint> territoryCell(const std::vector<LyPoint>& homes, std::size_t which, double x0,
                                   double y0, double x1, double y1) {
    std::vector<LyPoint> cell{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const LyPoint h = homes[which];
    for (std::size_t j = 0; j < homes.size() && !cell.empty(); ++j) {
        const LyPoint o = homes[j];
        // Homes on one spot have no dividing line between them; they get the same cell.
        if (j == which || (o.x == h.x && o.y == h.y))
            continue;
        // Nearer h than o: a.p <= b.
        const double ax = o.x - h.x, ay = o.y - h.y;
        // For h = (0, 0) and o = (10, 0), b is 50 and side(p) is 10 * p.x - 50: negative nearer h,
        // zero halfway at x = 5.
        const double b = (o.x * o.x + o.y * o.y - h.x * h.x - h.y * h.y) / 2;
        const auto side = [&](LyPoint p) { return ax * p.x + ay * p.y - b; };
        std::vector<LyPoint> clipped;
        for (std::size_t k = 0; k < cell.size(); ++k) {
            const LyPoint p = cell[k];
            const LyPoint q = cell[(k + 1) % cell.size()];
            const double sp = side(p), sq = side(q);
            if (sp <= 0)
                clipped.push_back(p);
            // Strict signs, because a corner exactly on the line is kept by the test above and
            // would otherwise appear twice. On an edge from x = 0 to x = 20 in that example, t =
            // -50 / -200 = 0.25, which gives x = 5.
            if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
                const double t = sp / (sp - sq);
                clipped.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        cell = std::move(clipped);
    }
    return cell.size() >= 3 ? cell : std::vector<LyPoint>{};
}

StartsLayout layOutStarts(const std::vector<TStars>& stars, const std::vector<std::int32_t>& homes,
                          const Viewport& viewport) {
    StartsLayout out;
    std::vector<LyPoint> points;
    std::vector<std::int32_t> players;
    for (std::size_t p = 0; p < homes.size(); ++p) {
        if (homes[p] < 0 || static_cast<std::size_t>(homes[p]) >= stars.size())
            continue;
        const TStars& s = stars[static_cast<std::size_t>(homes[p])];
        points.push_back({static_cast<double>(s.x), static_cast<double>(s.y)});
        // Skipped homes shift the indices of points, so the player numbers run beside it: homes
        // {5, -1, 7} keeps players 0 and 2, marked 1 and 3.
        players.push_back(static_cast<std::int32_t>(p));
        out.homes.push_back({viewport.LyToPx(s.x, false), viewport.LyToPx(s.y, true),
                             static_cast<std::int32_t>(p + 1), playerColor(static_cast<std::int32_t>(p))});
    }
    // A height of zero would make scale zero and the margin a division by zero; the marks are
    // returned all the same.
    if (points.empty() || viewport.height <= 0)
        return out;
    // The chart's linear map from ly to px, and the ly the chart shows, a
    // little more so that no edge of a territory shows.
    const double scale = static_cast<double>(viewport.height) * viewport.zoom /
                         (static_cast<double>(viewport.maxSize) + 500);
    const auto pxX = [&](double x) { return (x - viewport.viewX) * scale + viewport.width / 2; };
    const auto pxY = [&](double y) { return viewport.height / 2 - (y - viewport.viewY) * scale; };
    const double margin = 4 / scale;
    const double x0 = viewport.viewX - (viewport.width / 2) / scale - margin;
    // An odd width is halved unevenly, as in pxX: of 801 px, 400 lie left of the view's centre and
    // 401 right.
    const double x1 = viewport.viewX + (viewport.width - viewport.width / 2) / scale + margin;
    // Light-years grow upwards and pixels downwards, so y0 is the chart's bottom edge.
    const double y0 = viewport.viewY - (viewport.height - viewport.height / 2) / scale - margin;
    const double y1 = viewport.viewY + (viewport.height / 2) / scale + margin;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<LyPoint> cell = territoryCell(points, i, x0, y0, x1, y1);
        if (cell.empty())
            continue;
        TerritoryShape shape;
        shape.color = playerColor(players[i]);
        for (const LyPoint& p : cell)
            shape.corners.push_back({pxX(p.x), pxY(p.y)});
        out.territories.push_back(std::move(shape));
    }
    return out;
}

} // namespace starloom
