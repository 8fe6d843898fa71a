#include "generate/MaskImage.h"

#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace starloom {

namespace {

constexpr int kMaxMaskSide = 1024;

std::string quoted(const QString& path) {
    return "\"" + path.toStdString() + "\"";
}

// What Qt's image plugins report through Qt's log while a picture is read,
// kept for our one line of message instead of printed before it.
class PluginMessages {
public:
    PluginMessages() {
        std::lock_guard lock(mutex());
        previous_ = qInstallMessageHandler(&PluginMessages::take);
        current() = this;
    }
    ~PluginMessages() {
        std::lock_guard lock(mutex());
        current() = nullptr;
        qInstallMessageHandler(previous_);
    }
    PluginMessages(const PluginMessages&) = delete;
    PluginMessages& operator=(const PluginMessages&) = delete;

    QString first() const {
        std::lock_guard lock(mutex());
        return lines_.isEmpty() ? QString() : lines_.first();
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static PluginMessages*& current() {
        static PluginMessages* c = nullptr;
        return c;
    }
    static void take(QtMsgType, const QMessageLogContext&, const QString& text) {
        std::lock_guard lock(mutex());
        if (current())
            current()->lines_ << text;
    }

    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

// libpng prints its errors to stderr itself: they are taken from there
// for the same line. What was printed and not taken goes on to stderr.
class StderrLines {
public:
    StderrLines() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (!file_)
            return;
        saved_ = dup(2);
        if (saved_ < 0 || dup2(fileno(file_), 2) < 0)
            restore();
    }
    ~StderrLines() {
        const std::string rest = restore();
        if (!rest.empty())
            std::fwrite(rest.data(), 1, rest.size(), stderr);
    }
    StderrLines(const StderrLines&) = delete;
    StderrLines& operator=(const StderrLines&) = delete;

    // The first line printed; stderr is the program's again.
    QString take() {
        return QString::fromLocal8Bit(restore()).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

private:
    std::string restore() {
        std::string text;
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
            text.resize(4096);
            std::rewind(file_);
            text.resize(std::fread(text.data(), 1, text.size(), file_));
        }
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
        }
        return text;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// True when the reader shrinks the picture while it reads it, holding only
// the cells: JPEG always, PNG in its 8-bit forms read as 32-bit pixels when
// not interlaced; other forms would be read whole and then scaled in a copy
// of four bytes a pixel.
bool shrinksWhileReading(QImageReader& reader, const QString& path) {
    if (!reader.supportsOption(QImageIOHandler::ScaledSize))
        return false;
    const QByteArray format = reader.format();
    if (format == "jpeg" || format == "jpg")
        return true;
    if (format != "png")
        return false;
    const QImage::Format decoded = reader.imageFormat();
    if (decoded != QImage::Format_RGB32 && decoded != QImage::Format_ARGB32)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(29);
    return head.size() == 29 && head[28] == 0; // the header's interlace method
}

// The picture's brightness over black, averaged into columns x rows cells,
// one row of pixels at a time: no copy of the whole picture.
std::vector<std::uint8_t> cellsOf(const QImage& picture, int columns, int rows) {
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(columns) * rows, 0);
    std::vector<std::uint64_t> counts(sums.size(), 0);
    const QImage::Format source = picture.format();
    std::vector<std::size_t> cellColumn(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        cellColumn[x] = static_cast<std::size_t>(static_cast<std::int64_t>(x) * columns / w);
    std::vector<std::uint8_t> gray(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        if (source == QImage::Format_Grayscale8) {
            std::copy_n(picture.constScanLine(y), w, gray.begin());
        } else {
            // One row wrapped and converted: over black, so transparent is dark.
            QImage row(picture.constScanLine(y), w, 1, picture.bytesPerLine(), source);
            if (!picture.colorTable().isEmpty())
                row.setColorTable(picture.colorTable());
            const QImage argb = row.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(0));
            for (int x = 0; x < w; ++x)
                gray[x] = static_cast<std::uint8_t>(qGray(pixels[x]));
        }
        const std::size_t base =
            static_cast<std::size_t>(static_cast<std::int64_t>(y) * rows / h) * columns;
        for (int x = 0; x < w; ++x) {
            sums[base + cellColumn[x]] += gray[x];
            ++counts[base + cellColumn[x]];
        }
    }
    std::vector<std::uint8_t> values(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i)
        values[i] = static_cast<std::uint8_t>(
            counts[i] ? (sums[i] + counts[i] / 2) / counts[i] : 0);
    return values;
}

} // namespace

DensityGrid readDensityMask(const QString& path, std::int32_t width, std::int32_t height) {
    // Checked before the picture is opened: a FIFO would wait for a writer.
    if (!regularFileExists(toPath(path)))
        throw IoError(quoted(path) + ": no such file");
    PluginMessages messages;
    StderrLines printed;
    QImageReader reader(path);
    // The size from the header alone, before anything large is allocated.
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > kMaxMaskPictureSide || size.height() > kMaxMaskPictureSide))
        throw IoError(quoted(path) + ": a picture of " + std::to_string(size.width()) + " x " +
                      std::to_string(size.height()) +
                      " pixels is larger than a mask can be (at most " +
                      std::to_string(kMaxMaskPictureSide) + " x " +
                      std::to_string(kMaxMaskPictureSide) + ")");
    const auto cellsFor = [&](QSize pixels) {
        return QSize(std::clamp(std::min(pixels.width(), kMaxMaskSide), 1, std::max(1, width)),
                     std::clamp(std::min(pixels.height(), kMaxMaskSide), 1, std::max(1, height)));
    };
    if (size.isValid()) {
        // The sides are bounded above; Qt's own limit (128 MB) would refuse
        // pictures of those sides, also where it holds no more than the cells.
        reader.setAllocationLimit(0);
        if (shrinksWhileReading(reader, path))
            reader.setScaledSize(cellsFor(size));
    }
    QImage picture;
    if (!reader.read(&picture)) {
        QString why = reader.errorString();
        QString plugin = printed.take();
        if (plugin.isEmpty())
            plugin = messages.first();
        if (!plugin.isEmpty())
            why += QStringLiteral(" (") + plugin + QLatin1Char(')');
        throw IoError(quoted(path) + ": not a picture that can be read (PNG, JPEG or BMP): " +
                      why.toStdString());
    }
    printed.take();
    const QSize cells = cellsFor(size.isValid() ? size : picture.size());
    return DensityGrid{cells.width(), cells.height(),
                       cellsOf(picture, cells.width(), cells.height())};
}

} // namespace starloom
