#include "export/PngEncoder.h"

#include "util/Errors.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace starloom {

namespace {

// The levels Qt's writer used for these pictures: the fastest packs a
// chart's indices about as well as any; plain pixels need a little more.
constexpr int kIndexedLevel = 1;
constexpr int kRgbLevel = 3;
constexpr long long kRowsPerReport = 16;
constexpr qsizetype kOutStep = qsizetype{1} << 18;
constexpr qsizetype kMostPerChunk = qsizetype{1} << 20;

void putU32(QByteArray& out, quint32 v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

void putChunk(QByteArray& out, const char (&type)[5], const char* data, qsizetype size) {
    putU32(out, static_cast<quint32>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    putU32(out, static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start),
                                           static_cast<uInt>(size + 4))));
}

// The stream of the image data: filtered rows in, deflated bytes kept.
class Deflater {
public:
    // As libpng sets zlib: the strategy for filtered bytes where rows are
    // filtered.
    Deflater(int level, bool filtered) {
        if (deflateInit2(&stream_, level, Z_DEFLATED, 15, 8,
                         filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc(); // its only failure with valid settings
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const unsigned char* bytes, std::size_t size, bool last) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (data_.size() - used_ < kOutStep / 2) {
                // Grown by half again: a row at a time would copy the
                // bytes over and over.
                data_.reserve(std::max(data_.size() + kOutStep, data_.size() * 3 / 2));
                data_.resize(data_.capacity());
            }
            stream_.next_out = reinterpret_cast<Bytef*>(data_.data() + used_);
            stream_.avail_out = static_cast<uInt>(data_.size() - used_);
            const int result = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            used_ = data_.size() - stream_.avail_out;
            if (result == Z_STREAM_END || (!last && stream_.avail_in == 0 && stream_.avail_out > 0))
                return;
            if (result != Z_OK && result != Z_BUF_ERROR)
                throw IoError("the picture could not be encoded");
        }
    }

    // The image data in chunks of a bounded size.
    void putChunks(QByteArray& out) const {
        for (qsizetype at = 0; at < used_; at += kMostPerChunk)
            putChunk(out, "IDAT", data_.constData() + at, std::min(kMostPerChunk, used_ - at));
    }
    qsizetype size() const { return used_; }

private:
    z_stream stream_{};
    QByteArray data_;
    qsizetype used_ = 0;
};

// Rows done, told now and then.
class RowCounter {
public:
    RowCounter(const RowProgress& progress, long long rows) : progress_(progress), rows_(rows) {}
    void row() {
        if (++done_ % kRowsPerReport == 0)
            tell(share());
    }
    // The rows once more, in what is left of the share: a picture whose
    // 257th colour turns up late starts over without the table.
    void startOver() {
        from_ = share();
        done_ = 0;
    }
    void end() { tell(1.0); }

private:
    double share() const {
        return from_ + (1.0 - from_) * static_cast<double>(done_) / static_cast<double>(rows_);
    }
    void tell(double share) const {
        if (progress_ && !progress_(share))
            throw Cancelled("cancelled");
    }
    const RowProgress& progress_;
    long long rows_;
    long long done_ = 0;
    double from_ = 0;
};

void putHeader(QByteArray& out, const QImage& image, char colourType) {
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putU32(header, static_cast<quint32>(image.width()));
    putU32(header, static_cast<quint32>(image.height()));
    const char rest[5] = {8, colourType, 0, 0, 0}; // 8 bits, deflate, filters, no interlace
    header.append(rest, 5);
    putChunk(out, "IHDR", header.constData(), header.size());
}

// The pixels' size, as Qt's writer gave it.
void putResolution(QByteArray& out, const QImage& image) {
    if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return;
    QByteArray phys;
    putU32(phys, static_cast<quint32>(image.dotsPerMeterX()));
    putU32(phys, static_cast<quint32>(image.dotsPerMeterY()));
    phys.append(char{1}); // per metre
    putChunk(out, "pHYs", phys.constData(), phys.size());
}

void putEnd(QByteArray& out, const Deflater& data) {
    data.putChunks(out);
    putChunk(out, "IEND", nullptr, 0);
}

// The colours met so far, in a small open table; most pixels repeat the one
// before.
class ColourTable {
public:
    // The colour's index, a new one for a new colour; -1 once there would
    // be more than 256.
    int indexOf(QRgb c) {
        std::size_t slot = (c * 0x9E3779B1u) >> 22;
        while (slotIndex_[slot] >= 0) {
            if (keys_[slot] == c)
                return slotIndex_[slot];
            slot = (slot + 1) % kSlots;
        }
        if (colours_.size() == 256)
            return -1;
        keys_[slot] = c;
        slotIndex_[slot] = static_cast<std::int16_t>(colours_.size());
        colours_.push_back(c);
        return static_cast<int>(colours_.size()) - 1;
    }
    // One row's indices; false when the colours are too many.
    bool indexRow(const QImage& image, int y, uchar* to) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // RGB32 leaves its top byte 0xff; the colour table says so too.
        const QRgb opaque = image.hasAlphaChannel() ? 0 : 0xff000000u;
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0, width = image.width(); x < width; ++x) {
            const QRgb c = from[x] | opaque;
            if (c != last || lastIndex < 0) {
                lastIndex = indexOf(c);
                if (lastIndex < 0)
                    return false;
                last = c;
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
        return true;
    }
    // The colours as a picture's table says them.
    QList<QRgb> colours(const QImage& image) const {
        QList<QRgb> table = colours_;
        if (image.format() == QImage::Format_ARGB32_Premultiplied)
            for (QRgb& c : table)
                c = qUnpremultiply(c);
        return table;
    }

private:
    static constexpr std::size_t kSlots = 1024;
    std::array<QRgb, kSlots> keys_{};
    std::array<std::int16_t, kSlots> slotIndex_ = [] {
        std::array<std::int16_t, kSlots> empty;
        empty.fill(-1);
        return empty;
    }();
    QList<QRgb> colours_;
};

} // namespace

QImage indexedImage(const QImage& image) {
    if (image.isNull() || image.depth() != 32)
        return {};
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return {};
    out.setDevicePixelRatio(image.devicePixelRatio());
    ColourTable table;
    for (int y = 0; y < image.height(); ++y)
        if (!table.indexRow(image, y, out.scanLine(y)))
            return {}; // more than 256 colours
    out.setColorTable(table.colours(image));
    return out;
}

namespace {

// The indexed PNG; empty when the picture has more than 256 colours, found
// at the row where the 257th appears.
QByteArray indexedPng(const QImage& image, RowCounter& rows) {
    ColourTable table;
    Deflater data(kIndexedLevel, false);
    std::vector<uchar> row(static_cast<std::size_t>(image.width()) + 1, 0); // filter: none
    for (int y = 0; y < image.height(); ++y) {
        if (!table.indexRow(image, y, row.data() + 1)) {
            rows.startOver();
            return {};
        }
        data.add(row.data(), row.size(), y + 1 == image.height());
        rows.row();
    }
    const QList<QRgb> colours = table.colours(image);
    QByteArray palette, alpha;
    for (const QRgb c : colours) {
        const char rgb[3] = {static_cast<char>(qRed(c)), static_cast<char>(qGreen(c)),
                             static_cast<char>(qBlue(c))};
        palette.append(rgb, 3);
        alpha.append(static_cast<char>(qAlpha(c)));
    }
    while (!alpha.isEmpty() && static_cast<uchar>(alpha.back()) == 255)
        alpha.chop(1);
    QByteArray out;
    out.reserve(data.size() + palette.size() + alpha.size() + 128);
    putHeader(out, image, 3);
    putChunk(out, "PLTE", palette.constData(), palette.size());
    if (!alpha.isEmpty())
        putChunk(out, "tRNS", alpha.constData(), alpha.size());
    putResolution(out, image);
    putEnd(out, data);
    return out;
}

// libpng's choice among the five filters: the one whose bytes, read as
// signed, sum to the least.
std::size_t filterCost(const uchar* bytes, std::size_t size) {
    std::uint32_t sum = 0; // a row of 16384 px of 4 bytes sums to less than 2^24
    for (std::size_t i = 0; i < size; ++i)
        sum += static_cast<std::uint32_t>(std::abs(static_cast<int>(static_cast<signed char>(bytes[i]))));
    return sum;
}

uchar paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<uchar>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

QByteArray plainPng(const QImage& image, RowCounter& rows) {
    const bool alpha = image.hasAlphaChannel();
    const std::size_t bpp = alpha ? 4 : 3;
    const std::size_t size = static_cast<std::size_t>(image.width()) * bpp;
    std::vector<uchar> current(size), previous(size, 0);
    std::array<std::vector<uchar>, 5> filtered;
    for (std::size_t f = 0; f < filtered.size(); ++f) {
        filtered[f].resize(size + 1);
        filtered[f][0] = static_cast<uchar>(f);
    }
    Deflater data(kRgbLevel, true);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = current.data();
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = from[x];
            *to++ = static_cast<uchar>(qRed(c));
            *to++ = static_cast<uchar>(qGreen(c));
            *to++ = static_cast<uchar>(qBlue(c));
            if (alpha)
                *to++ = static_cast<uchar>(qAlpha(c));
        }
        const uchar* raw = current.data();
        const uchar* up = previous.data();
        // Each filter in a loop of its own, which the compiler can make
        // wide; the first pixel has none to its left.
        uchar* none = filtered[0].data() + 1;
        uchar* sub = filtered[1].data() + 1;
        uchar* upper = filtered[2].data() + 1;
        uchar* average = filtered[3].data() + 1;
        uchar* pa = filtered[4].data() + 1;
        std::copy(raw, raw + size, none);
        for (std::size_t i = 0; i < bpp; ++i) {
            sub[i] = raw[i];
            average[i] = static_cast<uchar>(raw[i] - up[i] / 2);
            pa[i] = static_cast<uchar>(raw[i] - up[i]); // Paeth of (0, up, 0)
        }
        for (std::size_t i = bpp; i < size; ++i)
            sub[i] = static_cast<uchar>(raw[i] - raw[i - bpp]);
        for (std::size_t i = 0; i < size; ++i)
            upper[i] = static_cast<uchar>(raw[i] - up[i]);
        for (std::size_t i = bpp; i < size; ++i)
            average[i] = static_cast<uchar>(raw[i] - (raw[i - bpp] + up[i]) / 2);
        for (std::size_t i = bpp; i < size; ++i)
            pa[i] = static_cast<uchar>(raw[i] - paeth(raw[i - bpp], up[i], up[i - bpp]));
        std::size_t best = 0, bestCost = filterCost(none, size);
        for (std::size_t f = 1; f < filtered.size(); ++f)
            if (const std::size_t cost = filterCost(filtered[f].data() + 1, size); cost < bestCost) {
                best = f;
                bestCost = cost;
            }
        data.add(filtered[best].data(), filtered[best].size(), y + 1 == image.height());
        std::swap(current, previous);
        rows.row();
    }
    QByteArray out;
    out.reserve(data.size() + 128);
    putHeader(out, image, alpha ? 6 : 2);
    putResolution(out, image);
    putEnd(out, data);
    return out;
}

} // namespace

QByteArray encodePng(const QImage& given, const RowProgress& progress) {
    if (given.isNull())
        throw IoError("the picture could not be encoded");
    // Other pixels as Qt's writer takes them: its own conversion rounds
    // premultiplied ones as it did.
    QImage converted;
    if (given.depth() != 32 || given.format() == QImage::Format_ARGB32_Premultiplied) {
        converted = given.convertToFormat(given.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                  : QImage::Format_RGB32);
        if (converted.isNull())
            throw std::bad_alloc();
    }
    const QImage& image = converted.isNull() ? given : converted;
    RowCounter rows(progress, image.height());
    QByteArray out = indexedPng(image, rows);
    if (out.isEmpty())
        out = plainPng(image, rows);
    rows.end();
    return out;
}

} // namespace starloom
