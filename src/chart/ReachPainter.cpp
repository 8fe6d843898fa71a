/*
 * Rasterises the links as one-pixel lines and the marks as rings, storing colour values directly
 * in the image's buffer. Layout coordinates become device pixels at line ends and ring centres,
 * and each store passes one bounds check that clips whatever falls outside the image. Links go in
 * first, so marks lie over them.
 */
#include "chart/ReachPainter.h"

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace starloom {

namespace {

QRgb qrgbOf(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

struct Pixels {
    // Points into the image's own buffer, so it holds only while that image keeps its pixels. The
    // stride counts pixels, not bytes.
    QRgb* bits;
    qsizetype stride;
    int width, height;
    void put(int x, int y, QRgb color) const {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[y * stride + x] = color;
    }
};

// A line of one pixel, both ends drawn, as the chart's lines are.
void line(const Pixels& p, int x0, int y0, int x1, int y1, QRgb color) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy kept negative so that both steps add. From (0,0) to (3,1)
    // err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        p.put(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The pixels of a ring of radius r around its centre.
std::vector<std::pair<int, int>> ring(int r) {
    std::vector<std::pair<int, int>> out;
    // Keeps the pixels whose distance from the centre is within half a pixel of r: for r = 4,
    // (3,3) at 4.24 belongs and (2,2) at 2.83 does not.
    for (int y = -r - 1; y <= r + 1; ++y)
        for (int x = -r - 1; x <= r + 1; ++x)
            if (std::abs(std::hypot(x, y) - r) < 0.5)
                out.emplace_back(x, y);
    return out;
}

} // namespace

void paintReach(QImage& image, const ReachLayout& layout) {
    // These formats hold one QRgb per pixel. An image of another format is left as it was.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const Pixels p{reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                   image.height()};
    const double ratio = image.devicePixelRatio();
    // Most charts are drawn at a ratio of 1: no rounding per end then.
    const auto device = [ratio](std::int32_t v) {
        return ratio == 1.0 ? static_cast<int>(v) : static_cast<int>(std::lround(v * ratio));
    };
    const auto& colors = reachColors();
    for (const ReachSegment& s : layout.links)
        line(p, device(s.x0), device(s.y0), device(s.x1), device(s.y1),
             qrgbOf(colors[static_cast<std::size_t>(s.color)]));
    // The offsets are computed once per paint and shared by the marks; at a ratio of 2 the radii
    // become 10 and 8.
    const auto isolatedRing = ring(device(5));
    const auto deadEndRing = ring(device(4));
    const QRgb isolated = qrgbOf(kIsolatedColor);
    const QRgb deadEnd = qrgbOf(kDeadEndColor);
    for (const ReachMark& m : layout.marks) {
        const int x = device(m.x), y = device(m.y);
        for (const auto& [dx, dy] : m.isolated ? isolatedRing : deadEndRing)
            p.put(x + dx, y + dy, m.isolated ? isolated : deadEnd);
    }
}

} // namespace starloom
