// Short labels in one font without antialiasing, drawn from characters taken
// once from the painter and then copied pixel by pixel: the same pixels as
// QPainter::drawText, at a small fraction of its cost for many labels.
#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace starloom {

class GlyphCache {
public:
    // Takes every character of the font that is safe to compose; checks the
    // composition against drawText and stays unusable when they differ.
    explicit GlyphCache(const QFont& font);

    bool usable() const { return usable_; }
    // Draws Windows-1252 `text` transparently with its top-left corner at
    // (x, y), as drawText at (x, y + ascent) would. False, and nothing drawn,
    // when the cache cannot draw one of its bytes exactly.
    bool draw(QImage& image, int x, int y, std::string_view text, QRgb color);

private:
    enum class Rounding { Down, Nearest };
    struct Offset {
        int dx, dy; // from the text's top-left corner at the pen position
    };
    struct Glyph {
        bool ready = false;
        int advance = 0; // 1/64 px
        std::vector<Offset> pixels;
        // The same pixels as steps in the image's rows: pairs of neighbours
        // in a row are written at once.
        std::vector<std::int32_t> pairs;
        std::vector<std::int32_t> singles;
    };
    void compose(QImage& image, int x, int y, std::string_view text, QRgb color);

    std::array<Glyph, 256> glyphs_;
    bool usable_ = false;
    Rounding rounding_ = Rounding::Down;
    qsizetype stride_ = -1; // of the image that `steps` were made for
    // How far any glyph's pixels reach around its pen position.
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

} // namespace starloom
