#include "export/ImageExport.h"

#include "chart/DeviceScale.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <array>

namespace starloom {

namespace {

// Qt's PNG writer takes its zlib level from the quality: level (100 -
// quality) * 9 / 91, so 80 is level 1 and 60 level 3.
constexpr int kIndexedPngQuality = 80;
constexpr int kRgbPngQuality = 60;

// PDF pages get the chart's pixels at this many per inch, so that its 11 px
// font keeps its size relative to the stars.
constexpr int kPdfResolution = 96;

// A buffer that tells the progress of each write and fails the write, so
// that the encoder gives up, once the progress says stop, or once the bytes
// find no memory to grow: the encoder ends as after a failed write rather
// than have the shortage thrown through it.
class ProgressBuffer : public QBuffer {
public:
    ProgressBuffer(QByteArray* bytes, const EncodeProgress& progress)
        : QBuffer(bytes), progress_(progress) {}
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
        if (progress_ && !progress_(pos())) {
            cancelled_ = true;
            return -1;
        }
        return written;
    }

private:
    const EncodeProgress& progress_;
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

} // namespace

QImage indexedImage(const QImage& image) {
    if (image.isNull() || image.depth() != 32)
        return {};
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return {};
    out.setDevicePixelRatio(image.devicePixelRatio());
    // The colours met so far, in a small open table; most pixels repeat the
    // one before.
    QList<QRgb> table;
    constexpr std::size_t kSlots = 1024;
    std::array<QRgb, kSlots> keys{};
    std::array<std::int16_t, kSlots> slotIndex;
    slotIndex.fill(-1);
    const auto indexOf = [&](QRgb c) -> int {
        std::size_t slot = (c * 0x9E3779B1u) >> 22;
        while (slotIndex[slot] >= 0) {
            if (keys[slot] == c)
                return slotIndex[slot];
            slot = (slot + 1) % kSlots;
        }
        if (table.size() == 256)
            return -1;
        keys[slot] = c;
        slotIndex[slot] = static_cast<std::int16_t>(table.size());
        table.push_back(c);
        return static_cast<int>(table.size()) - 1;
    };
    const bool opaque = !image.hasAlphaChannel();
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = out.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < width; ++x) {
            // RGB32 leaves its top byte 0xff; the colour table says so too.
            const QRgb c = opaque ? (from[x] | 0xff000000u) : from[x];
            if (c != last || lastIndex < 0) {
                lastIndex = indexOf(c);
                if (lastIndex < 0)
                    return {}; // more than 256 colours
                last = c;
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    if (image.format() == QImage::Format_ARGB32_Premultiplied)
        for (QRgb& c : table)
            c = qUnpremultiply(c);
    out.setColorTable(table);
    return out;
}

QByteArray encodeImage(const QImage& image, const char* format, const EncodeProgress& progress) {
    QByteArray bytes;
    ProgressBuffer buffer(&bytes, progress);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    bool saved = false;
    if (qstricmp(format, "PNG") == 0) {
        // A chart has few colours: indexed, its bytes are a quarter and the
        // fastest level packs them about as well. Anti-aliased names make
        // more colours: then the plain pixels, at a level below the default.
        const QImage indexed = indexedImage(image);
        writer.setQuality(indexed.isNull() ? kRgbPngQuality : kIndexedPngQuality);
        saved = writer.write(indexed.isNull() ? image : indexed);
    } else {
        saved = writer.write(image);
    }
    buffer.check();
    if (!saved)
        throw IoError("the picture could not be encoded");
    return bytes;
}

ImageKind imageKindOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ImageKind::Pdf;
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return ImageKind::Svg;
    return ImageKind::Png;
}

QByteArray chartImage(const ChartLayout& layout, ImageKind kind, double scale,
                      const EncodeProgress& progress) {
    QByteArray bytes;
    ProgressBuffer buffer(&bytes, progress);
    buffer.open(QIODevice::WriteOnly);
    const int width = std::max(layout.width, 1);
    const int height = std::max(layout.height, 1);
    switch (kind) {
    case ImageKind::Png: {
        QImage image;
        MapPainter painter;
        painter.setDevicePixelRatio(scale);
        painter.paint(image, layout);
        if (image.isNull())
            throw std::bad_alloc(); // QImage gives a null image when memory runs short
        return encodeImage(image, "PNG", progress);
    }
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
        MapPainter().paint(*painter, layout);
        painter.end();
        break;
    }
    case ImageKind::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(DeviceScale{scale}.side(width), DeviceScale{scale}.side(height)));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle(QStringLiteral("Starloom map"));
        EndedPainter painter(&generator);
        MapPainter().paint(*painter, layout);
        painter.end();
        break;
    }
    }
    buffer.close();
    buffer.check();
    return bytes;
}

void writeChartImage(const std::string& path, const ChartLayout& layout, double scale,
                     const EncodeProgress& progress) {
    const QByteArray bytes = chartImage(layout, imageKindOf(fromPath(path)), scale, progress);
    writeFileAtomically(path, bytes.toStdString());
}

void printChart(QPrinter& printer, const ChartLayout& layout) {
    EndedPainter painter;
    if (!painter->begin(&printer))
        throw IoError("the printer could not be started");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(page.width() / double(std::max(layout.width, 1)),
                                  page.height() / double(std::max(layout.height, 1)));
    painter->translate((page.width() - layout.width * scale) / 2,
                       (page.height() - layout.height * scale) / 2);
    painter->scale(scale, scale);
    MapPainter().paint(*painter, layout);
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
