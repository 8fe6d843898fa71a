// The map chart as a file (PNG, PDF or SVG, by the file's extension) or on a
// printer, drawn by the same painter as the editor's chart.
#pragma once

#include "chart/ChartLayout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QImage;
class QPrinter;

namespace starloom {

enum class ImageKind { Png, Pdf, Svg };

// Told the bytes encoded so far while a picture is written; false stops the
// work with Cancelled, and nothing is written.
using EncodeProgress = std::function<bool(std::int64_t written)>;

// ".pdf" and ".svg" in any letter case; anything else is a PNG.
ImageKind imageKindOf(const QString& fileName);

// `scale` times the layout's size, drawn as a screen of that device pixel
// ratio shows it.
QByteArray chartImage(const ChartLayout& layout, ImageKind kind, double scale = 1.0,
                      const EncodeProgress& progress = {});

// The picture with a table of its colours, the same pixels; a null image
// where it has more than 256 colours.
QImage indexedImage(const QImage& image);

// A raster picture in the named format ("PNG", "JPG", "BMP"). A PNG is
// indexed where the picture has 256 colours or fewer.
QByteArray encodeImage(const QImage& image, const char* format,
                       const EncodeProgress& progress = {});

// Written atomically; IoError when it cannot be.
void writeChartImage(const std::string& path, const ChartLayout& layout, double scale = 1.0,
                     const EncodeProgress& progress = {});

// Fitted to the printer's page, keeping the chart's proportions.
void printChart(QPrinter& printer, const ChartLayout& layout);

// The layout of `map` as the chart draws it at the given size; the whole map
// when `wholeMap` (zoom 1, centred on its extent). Works on a copy: the
// document's own screen positions stay as the chart left them.
ChartLayout chartLayoutOf(const StarMap& map, ChartOptions options, int width, int height,
                          bool wholeMap, ChartStyle style = ChartStyle::Screen);
// The same of a map of the caller's own, as its view stands: its screen
// positions are the layout's, and nothing is copied.
ChartLayout chartLayoutOfOwn(StarMap& map, ChartOptions options, int width, int height,
                             ChartStyle style = ChartStyle::Screen);

} // namespace starloom
