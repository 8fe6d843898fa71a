// Boxes of pixels in a painted picture.
#pragma once

#include <QImage>
#include <QRect>

#include <optional>

namespace starloom::test {

// The box of the pixels of `color`, or of every pixel that is not black.
inline QRect inked(const QImage& image, std::optional<QRgb> color = std::nullopt) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xffffff;
            if (color ? p == *color : p != 0)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

inline QRect twice(const QRect& r) {
    return QRect(2 * r.topLeft(), 2 * r.size());
}

} // namespace starloom::test
