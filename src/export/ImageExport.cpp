#include "export/ImageExport.h"

#include "chart/DeviceScale.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <array>

namespace starloom {

namespace {

// The drawing's share of the whole work by what follows it: a PNG's
// encoding takes about three times as long as its drawing, a BMP's about as
// long. A PDF's engine, and a printer's, write the drawing at the end, in a
// time that cannot be told but is some four times the drawing's; an SVG's
// writes as it draws.
constexpr double kPngDrawing = 0.25;
constexpr double kBmpDrawing = 0.5;
constexpr double kOtherDrawing = 0.3;
constexpr double kPdfDrawing = 0.2;
constexpr double kSvgDrawing = 0.95;

// PDF pages get the chart's pixels at this many per inch, so that its 11 px
// font keeps its size relative to the stars.
constexpr int kPdfResolution = 96;

bool tell(const ExportProgress& progress, ExportPhase phase, double done,
          std::int64_t written = 0) {
    return !progress || progress(ExportState{phase, done, written});
}

// A buffer that tells the bytes written so far, and fails the write, so that
// the encoder gives up, once that says stop, or once the bytes find no
// memory to grow: the encoder ends as after a failed write rather than have
// the shortage thrown through it.
class ProgressBuffer : public QBuffer {
public:
    ProgressBuffer(QByteArray* bytes, std::function<bool(std::int64_t)> written)
        : QBuffer(bytes), written_(std::move(written)) {}
    // After the encoder: Cancelled when the user stopped it, std::bad_alloc
    // when the memory ran short.
    void check() const {
        if (outOfMemory_)
            throw std::bad_alloc();
        if (cancelled_)
            throw Cancelled("cancelled");
    }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        if (cancelled_ || outOfMemory_)
            return -1;
        qint64 written = 0;
        try {
            written = QBuffer::writeData(data, length);
        } catch (const std::bad_alloc&) {
            outOfMemory_ = true;
            return -1;
        }
        if (written_ && !written_(pos())) {
            cancelled_ = true;
            return -1;
        }
        return written;
    }

private:
    std::function<bool(std::int64_t)> written_;
    bool cancelled_ = false;
    bool outOfMemory_ = false;
};

// A painter that is ended by end(), inside the code that catches what it
// throws: ended by its destructor, a painter whose engine runs out of memory
// (the PDF and SVG engines write the whole drawing at the end) would throw
// out of that destructor and end the program. One that is still active when
// this goes, after a failure, is let go undestroyed: its destructor would
// try that end again.
class EndedPainter {
public:
    EndedPainter() : painter_(new QPainter) {}
    explicit EndedPainter(QPaintDevice* device) : painter_(new QPainter(device)) {}
    ~EndedPainter() {
        if (!painter_->isActive())
            delete painter_;
    }
    EndedPainter(const EndedPainter&) = delete;
    EndedPainter& operator=(const EndedPainter&) = delete;

    QPainter& operator*() { return *painter_; }
    QPainter* operator->() { return painter_; }
    // False when the engine could not finish (its device failed).
    bool end() { return painter_->end(); }

private:
    QPainter* painter_;
};

// The layout drawn on a painter of a document, its drawing told as the
// first part of the whole; stopped, the painter is ended with nothing kept.
void paintDocument(EndedPainter& painter, const ChartLayout& layout, double share,
                   const ExportProgress& progress, const std::function<void()>& stopped = {}) {
    MapPainter chart;
    if (progress)
        chart.setProgress([&progress, share](double done) {
            return tell(progress, ExportPhase::Drawing, done * share);
        });
    try {
        chart.paint(*painter, layout);
    } catch (const Cancelled&) {
        if (stopped)
            stopped();
        painter.end();
        throw;
    }
}

// A BMP's size is known before it is written: Qt's writer gives a picture of
// 32 bits its pixels in 24, each row to a multiple of four bytes, after a
// header of 54 bytes. 0 for another picture.
std::int64_t bmpSizeOf(const QImage& image) {
    if (image.depth() != 32)
        return 0;
    return 54 + std::int64_t{image.height()} * ((std::int64_t{image.width()} * 24 + 31) / 32 * 4);
}

double drawingShareOf(const char* format) {
    if (qstricmp(format, "PNG") == 0)
        return kPngDrawing;
    if (qstricmp(format, "BMP") == 0)
        return kBmpDrawing;
    return kOtherDrawing;
}

} // namespace

QByteArray encodeImage(const QImage& image, const char* format, const ExportProgress& progress,
                       double from) {
    const auto share = [from](double part) { return from + (1.0 - from) * part; };
    if (qstricmp(format, "PNG") == 0) {
        RowProgress rows;
        if (progress)
            rows = [&](double done) { return tell(progress, ExportPhase::Encoding, share(done)); };
        return encodePng(image, rows);
    }
    // Qt's writers tell nothing but the bytes they write: a share where the
    // whole size is known, else the bytes alone.
    const std::int64_t whole = qstricmp(format, "BMP") == 0 ? bmpSizeOf(image) : 0;
    QByteArray bytes;
    ProgressBuffer buffer(&bytes, [&](std::int64_t written) {
        return tell(progress, ExportPhase::Encoding,
                    whole > 0 ? share(std::min(1.0, static_cast<double>(written) /
                                                        static_cast<double>(whole)))
                              : -1.0,
                    written);
    });
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    const bool saved = writer.write(image);
    buffer.check();
    if (!saved)
        throw IoError("the picture could not be encoded");
    if (!tell(progress, ExportPhase::Encoding, whole > 0 ? 1.0 : -1.0, bytes.size()))
        throw Cancelled("cancelled");
    return bytes;
}

QByteArray rasterChartImage(const ChartLayout& layout, const char* format, double scale,
                            const ExportProgress& progress) {
    const double drawing = drawingShareOf(format);
    QImage image;
    MapPainter painter;
    painter.setDevicePixelRatio(scale);
    if (progress)
        painter.setProgress([&](double done) {
            return tell(progress, ExportPhase::Drawing, done * drawing);
        });
    painter.paint(image, layout);
    if (image.isNull())
        throw std::bad_alloc(); // QImage gives a null image when memory runs short
    return encodeImage(image, format, progress, drawing);
}

ImageKind imageKindOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ImageKind::Pdf;
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return ImageKind::Svg;
    return ImageKind::Png;
}

QByteArray chartImage(const ChartLayout& layout, ImageKind kind, double scale,
                      const ExportProgress& progress) {
    if (kind == ImageKind::Png)
        return rasterChartImage(layout, "PNG", scale, progress);
    // The engines write as they like: while drawing the drawing's share
    // holds, after it the bytes alone tell how far they are.
    bool finishing = false;
    QByteArray bytes;
    ProgressBuffer buffer(&bytes, [&](std::int64_t written) {
        return !finishing || tell(progress, ExportPhase::Finishing, -1.0, written);
    });
    buffer.open(QIODevice::WriteOnly);
    const int width = std::max(layout.width, 1);
    const int height = std::max(layout.height, 1);
    const auto finish = [&](EndedPainter& painter) {
        finishing = true;
        if (!tell(progress, ExportPhase::Finishing, -1.0, buffer.pos())) {
            painter.end();
            throw Cancelled("cancelled");
        }
        painter.end();
    };
    switch (kind) {
    case ImageKind::Png:
        break;
    case ImageKind::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Starloom"));
        writer.setResolution(kPdfResolution);
        const QSizeF points(width * scale * 72.0 / kPdfResolution,
                            height * scale * 72.0 / kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        EndedPainter painter(&writer);
        painter->scale(scale, scale);
        paintDocument(painter, layout, kPdfDrawing, progress);
        finish(painter);
        break;
    }
    case ImageKind::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(DeviceScale{scale}.side(width), DeviceScale{scale}.side(height)));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle(QStringLiteral("Starloom map"));
        EndedPainter painter(&generator);
        paintDocument(painter, layout, kSvgDrawing, progress);
        finish(painter);
        break;
    }
    }
    buffer.close();
    buffer.check();
    return bytes;
}

void writeChartImage(const std::string& path, const ChartLayout& layout, double scale,
                     const ExportProgress& progress) {
    const QByteArray bytes = chartImage(layout, imageKindOf(fromPath(path)), scale, progress);
    writeFileAtomically(path, bytes.toStdString());
}

namespace {

// The chart fitted to the page's paintable part, centred; stopped, `stopped`
// runs before the painter ends.
void paintPage(EndedPainter& painter, const QRect& page, const ChartLayout& layout,
               const ExportProgress& progress, const std::function<void()>& stopped) {
    const double scale = std::min(page.width() / double(std::max(layout.width, 1)),
                                  page.height() / double(std::max(layout.height, 1)));
    painter->translate((page.width() - layout.width * scale) / 2,
                       (page.height() - layout.height * scale) / 2);
    painter->scale(scale, scale);
    paintDocument(painter, layout, kPdfDrawing, progress, stopped);
}

// "Print to File" as a PDF is written by the same engine as the printer's,
// but into a buffer that tells its bytes: the engine writes the whole page at
// its end, and that could otherwise neither show how far it is nor be
// stopped. A grey print stays with the printer, whose engine alone knows it.
bool printsToPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           printer.colorMode() == QPrinter::Color;
}

QByteArray printedPdf(const QPrinter& printer, const ChartLayout& layout,
                      const ExportProgress& progress) {
    bool finishing = false;
    QByteArray bytes;
    ProgressBuffer buffer(&bytes, [&](std::int64_t written) {
        return !finishing || tell(progress, ExportPhase::Finishing, -1.0, written);
    });
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(printer.creator());
    writer.setTitle(printer.docName());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    EndedPainter painter(&writer);
    if (!painter->isActive())
        throw IoError("the printer could not be started");
    paintPage(painter, printer.pageLayout().paintRectPixels(printer.resolution()), layout,
              progress, {});
    finishing = true;
    if (!tell(progress, ExportPhase::Finishing, -1.0, buffer.pos())) {
        painter.end();
        throw Cancelled("cancelled");
    }
    const bool ended = painter.end();
    buffer.close();
    buffer.check();
    if (!ended)
        throw IoError("the printer could not finish the page");
    return bytes;
}

} // namespace

void printChart(QPrinter& printer, const ChartLayout& layout, const ExportProgress& progress) {
    if (printsToPdfFile(printer)) {
        // Nothing reaches the file unless the whole page was written.
        const QByteArray pdf = printedPdf(printer, layout, progress);
        writeFileAtomically(toPath(printer.outputFileName()), pdf.toStdString());
        return;
    }
    EndedPainter painter;
    if (!painter->begin(&printer))
        throw IoError("the printer could not be started");
    // Stopped, no page reaches the printer, and a file begun for it goes.
    try {
        paintPage(painter, printer.pageLayout().paintRectPixels(printer.resolution()), layout,
                  progress, [&printer] { printer.abort(); });
        if (!tell(progress, ExportPhase::Finishing, -1.0)) {
            printer.abort();
            painter.end();
            throw Cancelled("cancelled");
        }
    } catch (const Cancelled&) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        throw;
    }
    if (!painter.end())
        throw IoError("the printer could not finish the page");
}

ChartLayout chartLayoutOf(const StarMap& map, ChartOptions options, int width, int height,
                          bool wholeMap, ChartStyle style) {
    StarMap copy;
    copy.stars = map.stars;
    copy.mapHeader = map.mapHeader;
    copy.currentStar = map.currentStar;
    copy.setSelection(map.selection());
    copy.extent = map.extent;
    copy.viewX = map.viewX;
    copy.viewY = map.viewY;
    copy.zoom = map.zoom;
    if (wholeMap) {
        copy.zoom = 1;
        copy.getGalaxyStats();
    }
    return chartLayoutOfOwn(copy, options, width, height, style);
}

ChartLayout chartLayoutOfOwn(StarMap& map, ChartOptions options, int width, int height,
                             ChartStyle style) {
    ChartLayout layout;
    const ChartTools off;
    buildChartLayout(layout, map, options, Viewport::of(map, width, height), off, true, {},
                     chartLabelMetrics());
    layout.style = style;
    return layout;
}

} // namespace starloom
