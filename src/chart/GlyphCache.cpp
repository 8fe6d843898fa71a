#include "chart/GlyphCache.h"

#include "platform/TextCodec.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace starloom {

namespace {

// Bytes whose drawing may depend on their neighbours or on the text engine's
// special cases: control codes, the soft hyphen, the code page's holes.
bool composable(unsigned char byte) {
    if (byte < 0x20 || byte == 0x7f || byte == 0xad)
        return false;
    return !(byte == 0x81 || byte == 0x8d || byte == 0x8f || byte == 0x90 || byte == 0x9d);
}

constexpr QRgb kInk = 0xffffffffu;

QImage drawn(const QFont& font, int width, int height, int x, int y, const QString& text) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kInk));
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
    return image;
}

} // namespace

GlyphCache::GlyphCache(const QFont& font) {
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    const int margin = metrics.maxWidth() + 8;
    const int height = metrics.height() + 2 * margin;
    std::string probe;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (!composable(byte))
            continue;
        const QString text = toQt(std::string(1, static_cast<char>(byte)));
        // Advances are sums of 1/64 px; each glyph stands at a whole pixel.
        const qreal advance = exact.horizontalAdvance(text) * 64;
        if (advance != std::floor(advance) || advance < 0 || advance > 64 * 255)
            continue;
        Glyph& glyph = glyphs_[byte];
        glyph.advance = static_cast<int>(advance);
        const QImage image =
            drawn(font, glyph.advance / 64 + 1 + 2 * margin, height, margin, margin, text);
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QRgb p = image.pixel(px, py) & 0xffffffu;
                if (p == 0)
                    continue;
                if (p != (kInk & 0xffffffu))
                    return; // an antialiased font: nothing to compose
                const Offset pixel{px - margin, py - margin};
                glyph.pixels.push_back(pixel);
                left_ = std::min(left_, pixel.dx);
                right_ = std::max(right_, pixel.dx);
                top_ = std::min(top_, pixel.dy);
                bottom_ = std::max(bottom_, pixel.dy);
            }
        glyph.ready = true;
        probe += static_cast<char>(byte);
    }

    // Whole strings, both ways round, must come out as their glyphs laid side
    // by side; also digits and the " | " of the labels. The text engine's
    // rounding of the pen position to whole pixels is found out by trying.
    const std::string reversed(probe.rbegin(), probe.rend());
    const std::string probes[] = {probe, reversed, "1234567890 | 0987654321"};
    for (const Rounding rounding : {Rounding::Down, Rounding::Nearest}) {
        rounding_ = rounding;
        const auto matches = [&](const std::string& text) {
            int width = 2 * margin + 1;
            for (const char c : text)
                width += glyphs_[static_cast<unsigned char>(c)].advance / 64 + 1;
            const QImage expected = drawn(font, width, height, margin, margin, toQt(text));
            QImage composed(width, height, QImage::Format_RGB32);
            composed.fill(Qt::black);
            compose(composed, margin, margin, text, kInk);
            return composed == expected;
        };
        if (std::all_of(std::begin(probes), std::end(probes), matches)) {
            usable_ = true;
            return;
        }
    }
}

bool GlyphCache::draw(QImage& image, int x, int y, std::string_view text, QRgb color) {
    if (!usable_)
        return false;
    // Blanks at the end (names are padded to 40) leave no pixels.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    for (const char c : text)
        if (!glyphs_[static_cast<unsigned char>(c)].ready)
            return false;
    compose(image, x, y, text, color);
    return true;
}

void GlyphCache::compose(QImage& image, int x, int y, std::string_view text, QRgb color) {
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = image.bytesPerLine() / 4;
    if (stride != stride_) {
        for (Glyph& glyph : glyphs_) {
            glyph.pairs.clear();
            glyph.singles.clear();
            // Pixels come row by row, left to right.
            for (std::size_t i = 0; i < glyph.pixels.size(); ++i) {
                const Offset& o = glyph.pixels[i];
                const auto step = static_cast<std::int32_t>(o.dy * stride + o.dx);
                if (i + 1 < glyph.pixels.size() && glyph.pixels[i + 1].dy == o.dy &&
                    glyph.pixels[i + 1].dx == o.dx + 1) {
                    glyph.pairs.push_back(step);
                    ++i;
                } else {
                    glyph.singles.push_back(step);
                }
            }
        }
        stride_ = stride;
    }
    // constBits: no detach while a painter is open on the image.
    auto* bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constBits()));
    const bool rowsInside = y + top_ >= 0 && y + bottom_ < h;
    const std::uint64_t twice = (std::uint64_t{color} << 32) | color;
    const int half = rounding_ == Rounding::Nearest ? 32 : 0;
    int pen64 = 0;
    for (const char c : text) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
        const int pen = x + ((pen64 + half) >> 6);
        pen64 += glyph.advance;
        if (pen + left_ >= w)
            break; // the rest lies right of the image
        if (rowsInside && pen + left_ >= 0 && pen + right_ < w) {
            QRgb* origin = bits + y * stride + pen;
            for (const std::int32_t step : glyph.pairs)
                std::memcpy(origin + step, &twice, sizeof twice);
            for (const std::int32_t step : glyph.singles)
                origin[step] = color;
            continue;
        }
        for (const Offset& o : glyph.pixels) {
            const int px = pen + o.dx;
            const int py = y + o.dy;
            if (px >= 0 && py >= 0 && px < w && py < h)
                bits[py * stride + px] = color;
        }
    }
}

} // namespace starloom
