// Draws the chart's lists with QPainter, as the original canvas drew them:
// no antialiasing, boxes and lines with the last row and column left out, text
// placed by its top-left corner. Star circles are blitted from pre-drawn
// sprites and labels from pre-drawn characters; the star-by-star way and
// drawText are kept as the references they must match.
#pragma once

#include "chart/ChartInput.h"
#include "chart/ChartLayout.h"
#include "chart/DeviceScale.h"
#include "chart/GlyphCache.h"
#include "chart/MiniMapLayout.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace starloom {

// "Lucida Console" where installed, else the system's fixed-pitch font;
// never antialiased, as the original canvas drew.
QFont chartFont(int pixelSize);
// The sizes of star labels in the chart's font, for placing them.
const LabelMetrics& chartLabelMetrics();

class MapPainter {
public:
    enum class StarDrawing { Sprites, OneByOne };
    enum class LabelDrawing { GlyphCache, DrawText };

    explicit MapPainter(StarDrawing drawing = StarDrawing::Sprites,
                        LabelDrawing labels = LabelDrawing::GlyphCache);

    // Whether star labels really come from the glyph cache with this font.
    bool glyphCacheUsable() const { return glyphs().usable(); }

    // The device pixels per logical pixel that images are painted at; the
    // sprites and the glyph cache are made anew when it changes.
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return scale_.ratio; }

    // Told the share of a picture's drawing done (0 to 1) now and then while
    // it is painted; false stops the painting with Cancelled.
    using Progress = std::function<bool(double done)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Clears `image` to black (resizing it to the layout's size times the
    // ratio when needed), draws the layout at the device's pixels and gives
    // the image that ratio.
    void paint(QImage& image, const ChartLayout& layout);
    // The same drawing on any painter (a PDF, an SVG, a printer), circle by
    // circle, in the layout's pixels.
    void paint(QPainter& painter, const ChartLayout& layout);
    void paintMiniMap(QImage& image, const MiniMapLayout& layout);

    // The rubber band over a painted chart.
    static void paintBand(QPainter& painter, const Band& band);

    // For a culled layout with every label drawn: the stars that this
    // painter would draw over wholly, at its present ratio.
    StarCover& cover() { return cover_; }

private:
    class Cover final : public StarCover {
    public:
        explicit Cover(MapPainter& painter) : painter_(painter) {}
        void begin(std::int32_t width, std::int32_t height, std::int32_t radius) override;
        bool hides(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::int32_t labelBytes) override;
        void settle() override;
        bool take(std::int32_t x, std::int32_t y, bool selected, std::string_view label) override;

    private:
        bool takeCircle(std::int64_t x, std::int64_t y, std::int32_t radius);
        MapPainter& painter_;
        bool usable_ = false;
        std::int32_t width_ = 1, height_ = 1, radius_ = 0;
        int reach_ = 0;
        std::size_t sinceSummary_ = 0;
        Coverage taken_;
    };

    struct Offset {
        int dx, dy;
    };
    const std::vector<Offset>& sprite(std::int32_t radius);
    // An RGB32 image's pixels, fetched once for many blits.
    struct Target {
        QRgb* bits;
        qsizetype stride; // in pixels
        int width, height;
    };
    static Target targetOf(QImage& image);
    // A sprite of `radius` at logical (x, y), clipped to the image.
    void blit(const Target& target, std::int64_t x, std::int64_t y, std::int32_t radius,
              const std::vector<Offset>& offsets, Rgb color) const;
    void drawCircle(QImage& image, QPainter& painter, std::int64_t x, std::int64_t y,
                    std::int32_t radius, Rgb color);
    void takeCircle(QImage& image, std::int64_t x, std::int64_t y, std::int32_t radius, Rgb color,
                    bool under);
    bool paintStarsBack(QImage& image, const ChartLayout& layout, std::size_t begin,
                        std::size_t end);
    void prepare(QImage& image, int width, int height);
    void paintChart(QImage& image, const ChartLayout& layout);
    void paintMiniMapImage(QImage& image, const MiniMapLayout& layout);
    // Whether a circle of `radius` at logical (x, y) may touch the picture.
    bool near(std::int64_t x, std::int64_t y, std::int32_t radius) const {
        const std::int64_t reach = radius + 2;
        return x >= -reach && y >= -reach && x <= width_ + reach && y <= height_ + reach;
    }

    // The work of a painting in stars: the clearing of the picture counts
    // as a star per so many pixels.
    void startWork(std::int64_t pixels, std::size_t stars);
    void clear(QImage& image);
    // One star drawn: a count down, the cheapest look per star.
    void tick() {
        if (--untilReport_ == 0)
            starsDrawn();
    }
    void starsDrawn();
    void report();
    static constexpr std::int64_t kStarsPerReport = 4096;
    Progress progress_;
    std::int64_t done_ = 0, work_ = 1;
    std::int64_t untilReport_ = kStarsPerReport;
    bool counting_ = false; // within a painting whose work is counted already

    StarDrawing drawing_;
    DeviceScale scale_;
    int width_ = 0, height_ = 0; // of the picture being painted, in logical pixels
    LabelDrawing labels_;
    QFont font_;
    QFont miniFont_;
    mutable std::optional<int> ascent_;
    mutable std::optional<int> miniAscent_;
    int ascent() const;
    int miniAscent() const;
    mutable std::unique_ptr<GlyphCache> glyphs_;
    GlyphCache& glyphs() const;
    std::vector<std::vector<Offset>> sprites_;
    std::vector<bool> spriteReady_;
    Coverage taken_;
    Cover cover_{*this};
};

} // namespace starloom
