// The map chart as a file (PNG, PDF or SVG, by the file's extension) or on a
// printer, drawn by the same painter as the editor's chart.
#pragma once

#include "chart/ChartLayout.h"
#include "export/PngEncoder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QImage;
class QPrinter;

namespace starloom {

enum class ImageKind { Png, Pdf, Svg };

// The steps of an export: the chart drawn, the picture encoded (a PDF's or
// an SVG's engine writes the drawing at its end, a printer takes the page).
enum class ExportPhase { Drawing, Encoding, Finishing };

struct ExportState {
    ExportPhase phase = ExportPhase::Drawing;
    // The share of the whole work done, 0 to 1; negative where it cannot be
    // known (a JPEG's encoder, a PDF's engine at its end).
    double done = 0;
    std::int64_t written = 0; // bytes encoded so far
};

// Told how far the work is, now and then; false stops the work with
// Cancelled, and nothing is written.
using ExportProgress = std::function<bool(const ExportState& state)>;

// ".pdf" and ".svg" in any letter case; anything else is a PNG.
ImageKind imageKindOf(const QString& fileName);

// `scale` times the layout's size, drawn as a screen of that device pixel
// ratio shows it.
QByteArray chartImage(const ChartLayout& layout, ImageKind kind, double scale = 1.0,
                      const ExportProgress& progress = {});

// A raster picture in the named format ("PNG", "JPG", "BMP"). A PNG is
// indexed where the picture has 256 colours or fewer. The encoding's share of
// the whole starts at `from`.
QByteArray encodeImage(const QImage& image, const char* format,
                       const ExportProgress& progress = {}, double from = 0);

// A raster picture of the layout, `scale` times its size, and encoded in the
// named format: the drawing and the encoding each tell their share.
QByteArray rasterChartImage(const ChartLayout& layout, const char* format, double scale = 1.0,
                            const ExportProgress& progress = {});

// Written atomically; IoError when it cannot be.
void writeChartImage(const std::string& path, const ChartLayout& layout, double scale = 1.0,
                     const ExportProgress& progress = {});

// Fitted to the printer's page, keeping the chart's proportions.
void printChart(QPrinter& printer, const ChartLayout& layout, const ExportProgress& progress = {});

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
