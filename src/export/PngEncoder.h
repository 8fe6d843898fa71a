// A picture as a PNG file, encoded row by row with zlib, so that the work
// can say how many rows are done and stop between them.
#pragma once

#include <QByteArray>

#include <functional>

class QImage;

namespace starloom {

// Told the share of the rows encoded (0 to 1), which only grows; false stops
// the encoding with Cancelled.
using RowProgress = std::function<bool(double done)>;

// Indexed (8 bits, with a table of transparency where a colour is not
// opaque) where the picture has 256 colours or fewer, at zlib level 1: a
// chart has few colours, and indexed its bytes are a quarter. Else the plain
// pixels, RGB or RGBA, each row filtered the way that packs it best, at
// level 3. The pixels read back are the picture's.
QByteArray encodePng(const QImage& image, const RowProgress& progress = {});

// The picture with a table of its colours, the same pixels; a null image
// where it has more than 256 colours.
QImage indexedImage(const QImage& image);

} // namespace starloom
