#include "chart/DeviceDrawing.h"

#include <algorithm>
#include <cmath>

namespace starloom {

namespace {

// The painter's pen, `width` device pixels wide with square corners; its
// ends as they were unless `flat`.
void widen(QPainter& painter, std::int64_t width, bool flat = true) {
    QPen pen = painter.pen();
    const bool dotted = pen.style() != Qt::SolidLine;
    pen.setWidthF(static_cast<qreal>(width));
    if (flat)
        pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dotted)
        pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
}

} // namespace

DeviceScale deviceScaleOf(const QPainter& painter) {
    // From the transforms rather than the device: a widget rendered into a
    // picture paints at the picture's ratio, not its screen's.
    const qreal world = painter.worldTransform().m11();
    const qreal ratio = world != 0 ? painter.deviceTransform().m11() / world : 1.0;
    return DeviceScale{ratio > 0 ? ratio : 1.0};
}

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), saved_(painter.worldTransform()) {
    const qreal ratio = deviceScaleOf(painter).ratio;
    const QTransform device = QTransform::fromScale(1.0 / ratio, 1.0 / ratio);
    painter.setWorldTransform(device);
    // A child widget may start half way into a device pixel at fractional
    // ratios: its drawing starts on the next whole one, so that lines keep
    // their width.
    const QTransform full = painter.deviceTransform();
    const qreal dx = std::round(full.dx()) - full.dx();
    const qreal dy = std::round(full.dy()) - full.dy();
    if (dx != 0 || dy != 0)
        painter.setWorldTransform(QTransform::fromTranslate(dx, dy) * device);
}

DevicePixels::~DevicePixels() {
    painter_.setWorldTransform(saved_);
}

void deviceEllipse(QPainter& painter, const DeviceScale& scale, std::int64_t x, std::int64_t y,
                   const QRect& box) {
    if (scale.unscaled()) {
        painter.drawEllipse(box.translated(static_cast<int>(x), static_cast<int>(y)));
        return;
    }
    // A one-pixel pen covers box's width plus one; so does the wide pen, in
    // whole device pixels measured from the box's corner.
    const double left = static_cast<double>(x + scale.at(std::int64_t{box.left()}));
    const double top = static_cast<double>(y + scale.at(std::int64_t{box.top()}));
    const std::int64_t w = scale.length(box.width() + 1);
    const std::int64_t h = scale.length(box.height() + 1);
    const auto width = static_cast<double>(w);
    const auto height = static_cast<double>(h);
    // A circle two pixels across has no hole at ratio 1: its pen is as wide
    // as half of it at every ratio.
    std::int64_t pen = scale.length(1);
    if (std::min(box.width(), box.height()) <= 1)
        pen = std::max(pen, (std::min(w, h) + 1) / 2);
    painter.save();
    const auto across = static_cast<double>(pen);
    if (width < 2 * across || height < 2 * across) {
        // No room for a hole: a ring would leave one where the stroke's
        // inner edge turns inside out; the circle is a dot.
        painter.setBrush(painter.pen().color());
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(left, top, width, height));
    } else {
        widen(painter, pen);
        const double half = across / 2;
        painter.drawEllipse(QRectF(left + half, top + half, width - across, height - across));
    }
    painter.restore();
}

void drawSharpEllipse(QPainter& painter, QPoint anchor, const QRect& box) {
    const DeviceScale scale = deviceScaleOf(painter);
    if (scale.unscaled()) {
        painter.drawEllipse(box.translated(anchor));
        return;
    }
    const DevicePixels device(painter);
    deviceEllipse(painter, scale, scale.at(std::int64_t{anchor.x()}),
                  scale.at(std::int64_t{anchor.y()}), box);
}

void drawSharpLine(QPainter& painter, const QLine& line) {
    const DeviceScale scale = deviceScaleOf(painter);
    if (scale.unscaled()) {
        painter.drawLine(line);
        return;
    }
    const DevicePixels device(painter);
    deviceLine(painter, scale, line.x1(), line.y1(), line.x2(), line.y2());
}

void drawSharpRect(QPainter& painter, const QRect& rect) {
    const DeviceScale scale = deviceScaleOf(painter);
    if (scale.unscaled()) {
        painter.drawRect(rect);
        return;
    }
    if (painter.brush().style() != Qt::NoBrush)
        painter.fillRect(rect.adjusted(1, 1, 0, 0), painter.brush());
    const DevicePixels device(painter);
    deviceRect(painter, scale, rect.left(), rect.top(), rect.left() + rect.width() + 1,
               rect.top() + rect.height() + 1);
}

void deviceLine(QPainter& painter, const DeviceScale& scale, double x1, double y1, double x2,
                double y2) {
    if (x1 == x2 && y1 == y2)
        return;
    const std::int64_t pen = scale.length(1);
    const double half = static_cast<double>(pen) / 2;
    // Pixel p covers the device pixels from at(p); the stroke runs through
    // their middle. A flat end is moved back by half its width, so that the
    // line starts with the first pixel and stops before the last, as at
    // ratio 1; a square one covers both.
    const bool flat = painter.pen().capStyle() == Qt::FlatCap;
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double length = std::hypot(dx, dy);
    const double bx = flat ? half * dx / length : 0;
    const double by = flat ? half * dy / length : 0;
    painter.save();
    widen(painter, pen, false);
    painter.drawLine(QLineF(scale.at(x1) + half + bx, scale.at(y1) + half + by,
                            scale.at(x2) + half + bx, scale.at(y2) + half + by));
    painter.restore();
}

void deviceRect(QPainter& painter, const DeviceScale& scale, std::int64_t left, std::int64_t top,
                std::int64_t right, std::int64_t bottom) {
    const auto l = static_cast<double>(scale.at(left));
    const auto t = static_cast<double>(scale.at(top));
    const auto r = static_cast<double>(scale.at(right));
    const auto b = static_cast<double>(scale.at(bottom));
    const auto pen = static_cast<double>(scale.length(1));
    painter.save();
    widen(painter, scale.length(1));
    painter.setBrush(Qt::NoBrush);
    if (r - l <= 2 * pen || b - t <= 2 * pen)
        painter.fillRect(QRectF(l, t, r - l, b - t), painter.pen().color());
    else
        painter.drawRect(QRectF(l + pen / 2, t + pen / 2, r - l - pen, b - t - pen));
    painter.restore();
}

} // namespace starloom
