// Short labels in one font without antialiasing, drawn from characters taken
// once from the painter and then copied pixel by pixel: the same pixels as
// QPainter::drawText, at a small fraction of its cost for many labels.
#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;

namespace starloom {

// The pixels of an image that drawing later in a list has already set, for
// drawing the list from its last item back: each pixel is then written once.
class Coverage {
public:
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Marks the pixel; true when nothing had set it before.
    bool take(int x, int y) {
        std::uint64_t& word = words_[static_cast<std::size_t>(y * stride_ + (x >> 6))];
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        if (word & bit)
            return false;
        word |= bit;
        return true;
    }
    // One spare word at each row's end, so a 64-bit row of pixels starting
    // anywhere in the row may be taken without a test.
    std::uint64_t* row(int y) { return words_.data() + static_cast<std::size_t>(y) * stride_; }
    // Takes the pixels of `image` that were drawn with no alpha, and makes
    // them opaque: drawing marked that way needs no taking pixel by pixel.
    void takeClear(QImage& image);
    // Whether every pixel of the box (inside the image) is taken.
    bool full(int left, int top, int right, int bottom) const;
    // Notes which tiles of 16 x 16 pixels are wholly taken, for `tilesTaken`;
    // pixels taken later count from the next call on.
    void summarize();
    // Whether every tile that the box meets was wholly taken at the last
    // `summarize`: then so is the box. Parts outside the image count as taken.
    bool tilesTaken(int left, int top, int right, int bottom) const;

private:
    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint64_t> words_;
    static constexpr int kTile = 16;
    std::size_t tileColumns_ = 0;
    // The tiles not wholly taken above and left of each tile corner.
    std::vector<std::int32_t> openTiles_;
};

// drawText with the text's top-left corner at the device pixel (x, y), the
// font `ratio` times its size: the way every chart label is drawn.
void drawTextAt(QPainter& painter, double ratio, int x, int y, int ascent, const QString& text);

class GlyphCache {
public:
    // Takes every character of the font that is safe to compose, as drawn at
    // `ratio` device pixels per logical pixel; checks the composition against
    // drawText and stays unusable when they differ. Positions are in device
    // pixels.
    explicit GlyphCache(const QFont& font, double ratio = 1.0);

    bool usable() const { return usable_; }
    // Draws Windows-1252 `text` transparently with its top-left corner at
    // (x, y), as drawTextAt would. False, and nothing drawn,
    // when the cache cannot draw one of its bytes exactly.
    bool draw(QImage& image, int x, int y, std::string_view text, QRgb color);
    // Whether draw would draw `text`.
    bool drawable(std::string_view text) const;
    // As draw, for text already found drawable.
    void drawDrawable(QImage& image, int x, int y, std::string_view text, QRgb color) {
        compose(image, x, y, trimmed(text), color);
    }
    // As draw, but only on pixels that `taken` does not hold yet, which it
    // then holds. For drawable text only.
    void drawUnder(Coverage& taken, QImage& image, int x, int y, std::string_view text, QRgb color);
    // As drawUnder, marking the pixels in `taken` only; false when all of
    // them were taken before.
    bool take(Coverage& taken, int x, int y, std::string_view text);
    // How many pixels drawable text sets at most.
    int ink(std::string_view text) const;
    // Every byte from the blank to the tilde is drawable.
    bool asciiReady() const { return usable_ && asciiReady_; }

    // The box in which drawable text with its top-left corner at (x, y) may
    // set pixels, edges included.
    struct Box {
        int left, top, right, bottom;
    };
    Box box(int x, int y, std::string_view text) const;
    // A box holding `box` of any text of at most `bytes` bytes from the
    // blank to the tilde.
    Box asciiBox(int x, int y, int bytes) const;

private:
    template <bool kDraw>
    bool under(Coverage& taken, QImage* image, int x, int y, std::string_view text, QRgb color);
    enum class Rounding { Down, Nearest };
    struct Offset {
        int dx, dy; // from the text's top-left corner at the pen position
    };
    struct Glyph {
        bool ready = false;
        int advance = 0; // 1/64 logical px
        std::vector<Offset> pixels;
        // The same pixels as steps in the image's rows: pairs of neighbours
        // in a row are written at once.
        std::vector<std::int32_t> pairs;
        std::vector<std::int32_t> singles;
        // One mask a row from top_ to bottom_, bit n for column left_ + n.
        std::vector<std::uint64_t> rows;
    };
    static std::string_view trimmed(std::string_view text);
    // Where the text engine puts a glyph whose pen position is `logical64`
    // in 1/64 logical px, `half` 1/64 px rounding it up: in whole device px
    // from the text's start, the real product cut down as it does.
    int devicePen(int logical64, int half) const {
        if (ratio_ == 1.0)
            return (logical64 + half) >> 6;
        return static_cast<int>(std::floor((logical64 * ratio_ + half) / 64));
    }
    void compose(QImage& image, int x, int y, std::string_view text, QRgb color);

    std::array<Glyph, 256> glyphs_;
    std::array<bool, 256> ready_{}; // the glyphs' flags side by side, for the checks
    double ratio_ = 1.0;
    bool usable_ = false;
    Rounding rounding_ = Rounding::Down;
    qsizetype stride_ = -1; // of the image that `steps` were made for
    // How far any glyph's pixels reach around its pen position.
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    bool rowMasks_ = false; // every glyph fits in 64 columns
    // Every glyph from the blank to the tilde is ready: such text is found
    // drawable eight bytes at a time.
    bool asciiReady_ = false;
    // The advance of every ready glyph when all are the same, else 0.
    int sameAdvance_ = 0;
    int widestAscii_ = 0; // the largest advance from the blank to the tilde
};

} // namespace starloom
