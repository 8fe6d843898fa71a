/*
 * Draws short byte strings by copying the pixels of single characters, and keeps bit masks of the
 * pixels already set so that a list can be drawn from its last item back. The constructor renders
 * single bytes through QPainter, collects their lit pixels, and accepts them when test strings
 * composed from them equal the painter's own image. After that compose overwrites whatever lies
 * under a glyph, while under asks and updates a Coverage, so a pixel goes to the first text that
 * claims it. These paths do not test the text themselves: drawable has to approve it first.
 * Coverage answers tilesTaken from the last summarize, so the order there is reset, take,
 * summarize, ask.
 */
#include "chart/GlyphCache.h"

#include "platform/TextCodec.h"
#include "util/Text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <bit>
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

// White on black leaves a pixel's colour bits all clear or all set; a value in between betrays
// antialiasing.
constexpr QRgb kInk = 0xffffffffu;

// Single glyphs and the expected test strings both come from here, so the constructor compares
// like with like. (x, y) is the text's top-left corner in the image's pixels.
QImage drawn(const QFont& font, double ratio, int width, int height, int x, int y,
             const QString& text) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kInk));
    drawTextAt(painter, ratio, x, y, QFontMetrics(font).ascent(), text);
    return image;
}

} // namespace

void drawTextAt(QPainter& painter, double ratio, int x, int y, int ascent, const QString& text) {
    if (ratio == 1.0) {
        painter.drawText(QPoint(x, y + ascent), text);
        return;
    }
    // Every label starts at a whole device pixel, so its glyphs fall on the
    // same pixels wherever it stands.
    const QTransform saved = painter.worldTransform();
    // The left factor applies first: the text is scaled and then moved by x and y, which are not
    // scaled themselves. With ratio 1.5, y 20 and ascent 10 the baseline falls at 20 + 15 = 35.
    painter.setWorldTransform(QTransform(ratio, 0, 0, ratio, x, y) * saved);
    painter.drawText(QPoint(0, ascent), text);
    painter.setWorldTransform(saved);
}

// Collects the glyphs, finds the rounding that reproduces the painter, then derives the shortcuts
// the drawing methods use. Returning early leaves usable_ false, and drawable then refuses all
// text.
GlyphCache::GlyphCache(const QFont& font, double ratio) : ratio_(ratio) {
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    // The ratio rounded up, so that sizes in logical pixels become generous image sizes: 1.25
    // counts as 2.
    const int grow = static_cast<int>(std::ceil(ratio));
    // Ink may overhang the character's own box on either side, so the image leaves this much room
    // all round. Offsets are taken from the margin and may therefore be negative.
    const int margin = (metrics.maxWidth() + 8) * grow;
    const int height = metrics.height() * grow + 2 * margin;
    std::string probe;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (!composable(byte))
            continue;
        const QString text = toQt(std::string(1, static_cast<char>(byte)));
        // Advances are sums of 1/64 logical px; each glyph stands at a whole
        // device pixel.
        const qreal advance = exact.horizontalAdvance(text) * 64;
        // Pen positions are summed as integers, so a byte whose advance is no whole number of
        // 64ths is left out: 6.5 px gives 416 and stays, 6.51 px gives 416.64 and goes. A byte
        // skipped here is never ready, and text holding it is not drawable.
        if (advance != std::floor(advance) || advance < 0 || advance > 64 * 255)
            continue;
        Glyph& glyph = glyphs_[byte];
        glyph.advance = static_cast<int>(advance);
        const QImage image =
            drawn(font, ratio, (devicePen(glyph.advance, 0) + 1) + 1 + grow + 2 * margin, height, margin,
                  margin, text);
        // The scan order matters later: compose finds neighbours in a row by looking at the next
        // entry of the list.
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QRgb p = image.pixel(px, py) & 0xffffffu;
                if (p == 0)
                    continue;
                if (p != (kInk & 0xffffffu))
                    return; // an antialiased font: nothing to compose
                const Offset pixel{px - margin, py - margin};
                glyph.pixels.push_back(pixel);
                // The four limits start at 0 and span all glyphs together, so left_ and top_ never
                // rise above 0 and right_ and bottom_ never fall below it.
                left_ = std::min(left_, pixel.dx);
                right_ = std::max(right_, pixel.dx);
                top_ = std::min(top_, pixel.dy);
                bottom_ = std::max(bottom_, pixel.dy);
            }
        glyph.ready = true;
        ready_[byte] = true;
        probe += static_cast<char>(byte);
    }

    // Whole strings, both ways round, must come out as their glyphs laid side
    // by side; also digits and the " | " of the labels. The text engine's
    // rounding of the pen position to whole pixels is found out by trying.
    const std::string reversed(probe.rbegin(), probe.rend());
    const std::string probes[] = {probe, reversed, "1234567890 | 0987654321"};
    for (const Rounding rounding : {Rounding::Down, Rounding::Nearest}) {
        // Set before the trial because compose reads it; the first rounding that passes all the
        // probes stays.
        rounding_ = rounding;
        const auto matches = [&](const std::string& text) {
            // Each advance is rounded up on its own, so the sum is no narrower than the text as
            // laid out.
            int width = 2 * margin + 1;
            for (const char c : text)
                width += (devicePen(glyphs_[static_cast<unsigned char>(c)].advance, 0) + 1) + grow;
            const QImage expected = drawn(font, ratio, width, height, margin, margin, toQt(text));
            QImage composed(width, height, QImage::Format_RGB32);
            composed.fill(Qt::black);
            // compose is called directly, as draw would refuse while usable_ is still false.
            compose(composed, margin, margin, text, kInk);
            return composed == expected;
        };
        if (std::all_of(std::begin(probes), std::end(probes), matches)) {
            usable_ = true;
            break;
        }
    }
    asciiReady_ = std::all_of(ready_.begin() + 0x20, ready_.begin() + 0x7f, [](bool r) { return r; });
    for (const Glyph& glyph : glyphs_)
        if (glyph.ready && sameAdvance_ == 0)
            sameAdvance_ = glyph.advance;
        else if (glyph.ready && glyph.advance != sameAdvance_)
            sameAdvance_ = -1;
    // -1 meant that advances differ; no advance is negative, so it could not be mistaken for one
    // and stayed to the end of the loop. box reads 0 as a call to add them up singly.
    sameAdvance_ = std::max(sameAdvance_, 0);
    for (int c = 0x20; c < 0x7f; ++c)
        widestAscii_ = std::max(widestAscii_, glyphs_[static_cast<std::size_t>(c)].advance);
    // A difference of 63 still fits, as it makes 64 columns for bits 0 to 63.
    rowMasks_ = usable_ && right_ - left_ < 64;
    if (!rowMasks_)
        return;
    for (Glyph& glyph : glyphs_) {
        if (!glyph.ready)
            continue;
        // All ready glyphs get the same number of rows, so under can index them by the line alone.
        // With left_ at -1, a pixel at dx 2 sets bit 3.
        glyph.rows.assign(static_cast<std::size_t>(bottom_ - top_ + 1), 0);
        for (const Offset& o : glyph.pixels)
            glyph.rows[static_cast<std::size_t>(o.dy - top_)] |= std::uint64_t{1} << (o.dx - left_);
    }
}

// Forgets all taken pixels but leaves the tile counts alone, so summarize must run again before
// tilesTaken is asked.
void Coverage::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // For a width of 100 the pixels need words 0 and 1 and the stride is 3, so a write to the word
    // after the last pixel's stays in its row.
    stride_ = static_cast<std::size_t>(width_ >> 6) + 2;
    words_.assign(stride_ * static_cast<std::size_t>(height_), 0);
}

// Edges are inclusive, and the caller must have cut the box to the image with left <= right, as
// nothing is tested here.
bool Coverage::full(int left, int top, int right, int bottom) const {
    const int first = left >> 6;
    const int last = right >> 6;
    // head keeps the columns from left up, tail those up to right. For 60 to 70 they are bits 60
    // to 63 of word 0 and bits 0 to 6 of word 1, 11 pixels in all.
    const std::uint64_t head = ~std::uint64_t{0} << (left & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (right & 63));
    for (int y = top; y <= bottom; ++y) {
        const std::uint64_t* words = words_.data() + static_cast<std::size_t>(y) * stride_;
        if (first == last) {
            const std::uint64_t mask = head & tail;
            if ((words[first] & mask) != mask)
                return false;
            continue;
        }
        if ((words[first] & head) != head || (words[last] & tail) != tail)
            return false;
        for (int i = first + 1; i < last; ++i)
            if (words[i] != ~std::uint64_t{0})
                return false;
    }
    return true;
}

// Builds a running count in two dimensions, so that tilesTaken needs four lookups for a box of any
// size. Row 0 and column 0 of the table stay zero, which spares the lookups a test at the edges.
void Coverage::summarize() {
    tileColumns_ = static_cast<std::size_t>((width_ + kTile - 1) / kTile);
    const std::size_t rows = static_cast<std::size_t>((height_ + kTile - 1) / kTile);
    const std::size_t corners = tileColumns_ + 1;
    openTiles_.assign(corners * (rows + 1), 0);
    for (std::size_t ty = 0; ty < rows; ++ty) {
        const int top = static_cast<int>(ty) * kTile;
        const int bottom = std::min(top + kTile, height_);
        std::int32_t open = 0; // in this row of tiles so far
        for (std::size_t tx = 0; tx < tileColumns_; ++tx) {
            const int left = static_cast<int>(tx) * kTile;
            const int columns = std::min(kTile, width_ - left);
            // A tile never straddles two words, as 16 divides 64. At the right edge only columns
            // in the image count: at width 100 the last tile starts at 96 and has 4.
            const std::uint64_t mask = ((std::uint64_t{1} << columns) - 1) << (left & 63);
            bool whole = true;
            for (int y = top; y < bottom && whole; ++y)
                whole = (row(y)[left >> 6] & mask) == mask;
            open += !whole;
            // The open tiles of this row up to here, plus those of all rows above up to the same
            // column.
            openTiles_[(ty + 1) * corners + tx + 1] = openTiles_[ty * corners + tx + 1] + open;
        }
    }
}

// False does not mean that the box has a free pixel: the open one may lie elsewhere in a tile the
// box merely touches.
bool Coverage::tilesTaken(int left, int top, int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom)
        return true;
    const std::size_t corners = tileColumns_ + 1;
    const auto x0 = static_cast<std::size_t>(left / kTile);
    const auto x1 = static_cast<std::size_t>(right / kTile) + 1;
    const auto y0 = static_cast<std::size_t>(top / kTile);
    const auto y1 = static_cast<std::size_t>(bottom / kTile) + 1;
    // Count up to the far corner, less the parts above and to the left, plus the part taken off
    // twice. Columns 10 to 20 give x0 = 0 and x1 = 2, so two tiles across must have no open one.
    return openTiles_[y1 * corners + x1] - openTiles_[y0 * corners + x1] -
               openTiles_[y1 * corners + x0] + openTiles_[y0 * corners + x0] ==
           0;
}

// Expects 32-bit pixels with alpha in the top byte, and a ground that was opaque before the marked
// drawing, since any pixel with less than full alpha is taken.
void Coverage::takeClear(QImage& image) {
    const int w = std::min(width_, image.width());
    const int h = std::min(height_, image.height());
    const qsizetype stride = image.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constBits()));
    for (int y = 0; y < h; ++y) {
        QRgb* line = bits + y * stride;
        std::uint64_t* words = row(y);
        for (int x0 = 0; x0 < w; x0 += 64) {
            const int n = std::min(64, w - x0);
            std::uint64_t word = 0;
            for (int i = 0; i < n; ++i) {
                // Alpha is the highest byte, so one comparison tests it: 0x00123456 is taken,
                // 0xff123456 is not.
                word |= std::uint64_t{line[x0 + i] < 0xff000000u} << i;
                line[x0 + i] |= 0xff000000u;
            }
            words[x0 >> 6] |= word;
        }
    }
}

std::string_view GlyphCache::trimmed(std::string_view text) {
    // Blanks at the end leave no pixels.
    return withoutTrailingBlanks(text);
}

bool GlyphCache::drawable(std::string_view text) const {
    if (!usable_)
        return false;
    text = trimmed(text);
    if (asciiReady_) {
        // A byte below the blank or from 0x7f up sets its top bit here.
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t tops = 0x8080808080808080u;
        while (text.size() >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data(), 8);
            // A byte 0x1f becomes 0xff by the subtraction and 0x7f becomes 0x80 by the addition. A
            // borrow or carry may flag a good neighbour too, which does no harm: the loop below
            // then decides byte by byte.
            if (((word - 0x20 * ones) | (word + 0x01 * ones) | word) & tops)
                break;
            text.remove_prefix(8);
        }
    }
    for (const char c : text)
        if (!ready_[static_cast<unsigned char>(c)])
            return false;
    return true;
}

bool GlyphCache::draw(QImage& image, int x, int y, std::string_view text, QRgb color) {
    if (!drawable(text))
        return false;
    drawDrawable(image, x, y, text, color);
    return true;
}

// Overlapping pixels of neighbouring glyphs count twice and clipping is ignored, hence an upper
// bound.
int GlyphCache::ink(std::string_view text) const {
    int pixels = 0;
    for (const char c : trimmed(text))
        pixels += static_cast<int>(glyphs_[static_cast<unsigned char>(c)].pixels.size());
    return pixels;
}

GlyphCache::Box GlyphCache::box(int x, int y, std::string_view text) const {
    text = trimmed(text);
    int advance64 = sameAdvance_ * static_cast<int>(text.size());
    if (sameAdvance_ == 0)
        for (const char c : text)
            advance64 += glyphs_[static_cast<unsigned char>(c)].advance;
    // Uses the pen position after the last glyph, and one pixel more in case positions round up.
    // At ratio 1, three glyphs of 448 end at 1344 >> 6 = 21, though the last one stands at 14.
    return {x + left_, y + top_, x + devicePen(advance64, 0) + 1 + right_, y + bottom_};
}

GlyphCache::Box GlyphCache::asciiBox(int x, int y, int bytes) const {
    return {x + left_, y + top_, x + devicePen(widestAscii_ * std::max(bytes, 0), 0) + 1 + right_,
            y + bottom_};
}

void GlyphCache::drawUnder(Coverage& taken, QImage& image, int x, int y, std::string_view text,
                           QRgb color) {
    under<true>(taken, &image, x, y, text, color);
}

// No image is passed, so the kDraw = false branch must never touch it.
bool GlyphCache::take(Coverage& taken, int x, int y, std::string_view text) {
    return under<false>(taken, nullptr, x, y, text, 0);
}

// True when a pixel was not taken before.
template <bool kDraw>
bool GlyphCache::under(Coverage& taken, QImage* image, int x, int y, std::string_view text,
                       QRgb color) {
    text = trimmed(text);
    // Marks and pixels share coordinates, so the smaller of the two sizes bounds both.
    const int w = kDraw ? std::min(image->width(), taken.width()) : taken.width();
    const int h = kDraw ? std::min(image->height(), taken.height()) : taken.height();
    const int half = rounding_ == Rounding::Nearest ? 32 : 0;
    const int top = std::max(y + top_, 0);
    const int bottom = std::min(y + bottom_, h - 1);
    if (text.empty() || top > bottom)
        return false;
    // The text's box: with the image full there, nothing of it shows.
    const Box inked = box(x, y, text);
    const int left = std::max(inked.left, 0);
    const int right = std::min(inked.right, w - 1);
    // Cheap way out for hidden text. The box is looser than the ink, so text that gets past may
    // still find nothing free.
    if (left > right || taken.full(left, top, right, bottom))
        return false;
    const qsizetype stride = kDraw ? image->bytesPerLine() / 4 : 0;
    auto* bits = kDraw ? reinterpret_cast<QRgb*>(const_cast<uchar*>(image->constBits())) : nullptr;
    bool any = false;
    int pen64 = 0;
    for (const char c : text) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
        const int pen = x + devicePen(pen64, half);
        pen64 += glyph.advance;
        // Advances are not negative, so the glyphs that follow lie beyond the right edge as well.
        if (pen + left_ >= w)
            break;
        // Not a break: later glyphs may still reach into the image.
        if (pen + right_ < 0)
            continue;
        if (!rowMasks_) {
            for (const Offset& o : glyph.pixels) {
                const int px = pen + o.dx;
                const int py = y + o.dy;
                // The bounds come first because Coverage::take does not check them.
                if (px >= 0 && py >= 0 && px < w && py < h && taken.take(px, py)) {
                    any = true;
                    if constexpr (kDraw)
                        bits[py * stride + px] = color;
                }
            }
            continue;
        }
        int start = pen + left_;
        int shift = 0; // columns cut off on the left
        if (start < 0) {
            // Below 64, since the glyph still reaches column 0 and spans at most 64 columns. A
            // start of -3 drops the three lowest bits, so bit 3 becomes column 0.
            shift = -start;
            start = 0;
        }
        const int room = w - start;
        // Cuts off columns past the right edge. A shift by 64 is undefined, hence the case for a
        // full word.
        const std::uint64_t inside =
            room >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << room) - 1;
        const int word = start >> 6;
        const int bit = start & 63;
        for (int py = top; py <= bottom; ++py) {
            const std::uint64_t mask =
                (glyph.rows[static_cast<std::size_t>(py - y - top_)] >> shift) & inside;
            if (mask == 0)
                continue;
            std::uint64_t* cover = taken.row(py) + word;
            const std::uint64_t low = mask << bit;
            // The part that spills into the next word: at bit 60 a mask of 0xff leaves four bits
            // in low and 0xf here. Bit 0 is apart because shifting by 64 is undefined.
            const std::uint64_t high = bit == 0 ? 0 : mask >> (64 - bit);
            if constexpr (!kDraw) {
                any = any || (low & ~cover[0]) || (high & ~cover[1]);
                cover[0] |= low;
                cover[1] |= high;
                continue;
            }
            QRgb* line = bits + py * stride + (word << 6);
            // Must be worked out before the marks are set, or no pixel would look new.
            std::uint64_t fresh = low & ~cover[0];
            any = any || fresh || (high & ~cover[1]);
            cover[0] |= low;
            while (fresh) {
                line[std::countr_zero(fresh)] = color;
                // Clears the lowest set bit, so the loop runs once for each new pixel.
                fresh &= fresh - 1;
            }
            fresh = high & ~cover[1];
            cover[1] |= high;
            while (fresh) {
                line[64 + std::countr_zero(fresh)] = color;
                fresh &= fresh - 1;
            }
        }
    }
    return any;
}

// Writes the colour as it is, without blending. The text must already be trimmed and drawable; a
// byte that is not ready could lack its pixels.
void GlyphCache::compose(QImage& image, int x, int y, std::string_view text, QRgb color) {
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = image.bytesPerLine() / 4;
    // The steps hold for one row length only and are rebuilt when it changes, so switching between
    // images of different strides costs a rebuild each time.
    if (stride != stride_) {
        for (Glyph& glyph : glyphs_) {
            glyph.pairs.clear();
            glyph.singles.clear();
            // Pixels come row by row, left to right.
            for (std::size_t i = 0; i < glyph.pixels.size(); ++i) {
                const Offset& o = glyph.pixels[i];
                const auto step = static_cast<std::int32_t>(o.dy * stride + o.dx);
                // A run of three pixels becomes a pair and a single, a run of five two pairs and a
                // single.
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
    // Both halves are the same colour, so the byte order of the machine makes no difference.
    const std::uint64_t twice = (std::uint64_t{color} << 32) | color;
    const int half = rounding_ == Rounding::Nearest ? 32 : 0;
    int pen64 = 0;
    for (const char c : text) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
        const int pen = x + devicePen(pen64, half);
        pen64 += glyph.advance;
        if (pen + left_ >= w)
            break; // the rest lies right of the image
        // The limits cover all glyphs, so inside them the steps can be written with no test per
        // pixel; a glyph cut by an edge takes the tested loop below.
        if (rowsInside && pen + left_ >= 0 && pen + right_ < w) {
            QRgb* origin = bits + y * stride + pen;
            // memcpy because a pair may start at an address that is not a multiple of eight.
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
