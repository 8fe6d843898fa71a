/*
 * Reads a picture, scales it onto a black canvas and copies its gray values row by row, top first,
 * into the generator's density grid.
 */
#include "generate/MaskImage.h"

#include "util/Errors.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace starloom {

namespace {

constexpr int kMaxMaskSide = 1024;

} // namespace

DensityGrid readDensityMask(const QString& path, std::int32_t width, std::int32_t height) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw IoError("\"" + path.toStdString() + "\": " +
                      (reader.error() == QImageReader::FileNotFoundError
                           ? std::string("no such file")
                           : "not a picture that can be read (PNG, JPEG or BMP): " +
                                 reader.errorString().toStdString()));
    // Limited by the pixels, 1024 and the ly: 4000 pixels over 300 ly give 300 columns. The inner
    // max keeps clamp's upper bound at 1 or more.
    const int columns = std::clamp(std::min(picture.width(), kMaxMaskSide), 1, std::max(1, width));
    const int rows = std::clamp(std::min(picture.height(), kMaxMaskSide), 1, std::max(1, height));
    // Onto black, so that what is transparent holds no stars.
    QImage flat(columns, rows, QImage::Format_RGB32);
    flat.fill(Qt::black);
    {
        // The block ends the painter before flat is converted.
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, columns, rows), picture);
    }
    const QImage gray = flat.convertToFormat(QImage::Format_Grayscale8);
    DensityGrid grid{columns, rows, {}};
    grid.values.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        // Scan lines may be padded to a multiple of four bytes, so only the first bytes, one a
        // column, are taken.
        const uchar* line = gray.constScanLine(y);
        grid.values.insert(grid.values.end(), line, line + columns);
    }
    return grid;
}

} // namespace starloom
