// Outlines at the device's own pixels: what a one-pixel pen draws at ratio 1,
// with every logical pixel grown to whole device pixels at any other ratio, so
// a circle or a line has one shape wherever it stands. At ratio 1 these are
// the plain QPainter calls.
#pragma once

#include "chart/DeviceScale.h"

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cstdint>

namespace starloom {

// The ratio a painter's device shows logical pixels at.
DeviceScale deviceScaleOf(const QPainter& painter);

// While it lives, the painter draws in its device's pixels.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

private:
    QPainter& painter_;
    QTransform saved_;
};

// drawEllipse(box) with the painter's pen as one pixel wide and its brush;
// `box` is in logical pixels from the device pixel (x, y). The painter draws
// in device pixels unless the scale is 1.
void deviceEllipse(QPainter& painter, const DeviceScale& scale, std::int64_t x, std::int64_t y,
                   const QRect& box);
// drawLine from logical (x1, y1) to (x2, y2): with a flat cap the end pixel
// is left out, with a square one both are drawn; the painter in device
// pixels.
void deviceLine(QPainter& painter, const DeviceScale& scale, double x1, double y1, double x2,
                double y2);
// The outline of the logical pixels [left, right) x [top, bottom), as
// drawRect(left, top, right - left - 1, bottom - top - 1) draws it; the
// painter in device pixels.
void deviceRect(QPainter& painter, const DeviceScale& scale, std::int64_t left, std::int64_t top,
                std::int64_t right, std::int64_t bottom);

// The same for a widget's painter in its logical pixels, as drawEllipse,
// drawLine and drawRect with a one-pixel pen draw at ratio 1. The ellipse's
// box is given from `anchor`, which alone is rounded to the device's pixels,
// so that every box of one size has one shape.
void drawSharpEllipse(QPainter& painter, QPoint anchor, const QRect& box);
void drawSharpLine(QPainter& painter, const QLine& line);
void drawSharpRect(QPainter& painter, const QRect& rect);

} // namespace starloom
