#include "chart/MapPainter.h"
#include "chart/StartsPainter.h"

#include "chart/DeviceDrawing.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace starloom {

namespace {

QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Pixels drawn without alpha are taken afterwards in one sweep.
constexpr QRgb kClear = 0x00ffffffu;

constexpr QRgb kLabelColor = qRgb(colors::silver.r, colors::silver.g, colors::silver.b);

// Coordinates far outside are pulled in to just beyond the edge: the visible
// part stays the same, and the raster engine never sees values it may clip
// wrongly.
constexpr std::int64_t kEdgeSlack = 16;
int pullIn(std::int64_t v, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -kEdgeSlack, size + kEdgeSlack));
}

// The original canvas's primitives: a line leaves out its end point, and a
// box (left, top)-(right, bottom) leaves out its right column and bottom row.
// At another ratio than 1 every outline and text is drawn at the device's
// pixels, from the device pixel where its logical pixel begins.
struct Canvas {
    QPainter& p;
    int width;
    int height;
    DeviceScale scale{};
    QColor background = Qt::black;

    void pen(Rgb color, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(qcolor(color));
        pen.setCapStyle(Qt::FlatCap);
        if (style == Qt::DotLine)
            pen.setDashPattern({1.0, 1.0});
        p.setPen(pen);
    }
    // A line reaching far outside is cut off just beyond the edges along its
    // own direction: pulling each end in alone would bend a slanted line.
    void line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        if (x1 == x2 && y1 == y2)
            return;
        const auto inside = [this](std::int64_t x, std::int64_t y) {
            return x >= -kEdgeSlack && x <= width + kEdgeSlack && y >= -kEdgeSlack &&
                   y <= height + kEdgeSlack;
        };
        if (inside(x1, y1) && inside(x2, y2)) {
            if (!scale.unscaled()) {
                const DevicePixels device(p);
                deviceLine(p, scale, static_cast<double>(x1), static_cast<double>(y1),
                           static_cast<double>(x2), static_cast<double>(y2));
                return;
            }
            const int ax = static_cast<int>(x1), ay = static_cast<int>(y1);
            const int bx = static_cast<int>(x2), by = static_cast<int>(y2);
            if (bx >= ax && by >= ay) {
                p.drawLine(ax, ay, bx, by);
                return;
            }
            // The raster engine leaves out the lower or right end, not the
            // last one: draw both ends and cut the last away.
            p.save();
            QPen closed = p.pen();
            closed.setCapStyle(Qt::SquareCap);
            p.setPen(closed);
            p.setClipRegion(QRegion(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1,
                                    std::abs(by - ay) + 1) -
                                QRegion(bx, by, 1, 1),
                            Qt::IntersectClip);
            p.drawLine(ax, ay, bx, by);
            p.restore();
            return;
        }
        const double dx = static_cast<double>(x2 - x1);
        const double dy = static_cast<double>(y2 - y1);
        double t0 = 0.0;
        double t1 = 1.0;
        // Liang-Barsky: each edge limits the part of the segment on its inner side.
        const auto limit = [&t0, &t1](double q, double d) {
            if (d == 0.0)
                return q >= 0.0;
            const double t = q / d;
            if (d < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        const double slack = static_cast<double>(kEdgeSlack);
        const double ox = static_cast<double>(x1);
        const double oy = static_cast<double>(y1);
        if (!limit(ox + slack, -dx) || !limit(width + slack - ox, dx) || !limit(oy + slack, -dy) ||
            !limit(height + slack - oy, dy))
            return;
        if (!scale.unscaled()) {
            const DevicePixels device(p);
            deviceLine(p, scale, ox + t0 * dx, oy + t0 * dy, ox + t1 * dx, oy + t1 * dy);
            return;
        }
        p.drawLine(QLineF(ox + t0 * dx, oy + t0 * dy, ox + t1 * dx, oy + t1 * dy));
    }
    void rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        const int left = pullIn(std::min(l, r), width);
        const int right = pullIn(std::max(l, r), width);
        const int top = pullIn(std::min(t, b), height);
        const int bottom = pullIn(std::max(t, b), height);
        if (right - left < 1 || bottom - top < 1)
            return;
        if (!scale.unscaled()) {
            const DevicePixels device(p);
            deviceRect(p, scale, left, top, right, bottom);
            return;
        }
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
    bool shows(std::int64_t x, std::int64_t y) const {
        return x >= -4096 && x <= width + 16 && y >= -4096 && y <= height + 16;
    }
    // Text by its top-left corner, transparent or on the chart's background.
    void text(std::int64_t x, std::int64_t y, int ascent, const QString& s, Rgb color,
              bool opaque) {
        if (!shows(x, y))
            return;
        p.setPen(qcolor(color));
        p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        p.setBackground(background);
        if (scale.unscaled()) {
            p.drawText(QPoint(static_cast<int>(x), static_cast<int>(y) + ascent), s);
        } else {
            const DevicePixels device(p);
            drawTextAt(p, scale.ratio, static_cast<int>(scale.at(x)), static_cast<int>(scale.at(y)),
                       ascent, s);
        }
        // An opaque background also changes how small ellipses are rasterised.
        p.setBackgroundMode(Qt::TransparentMode);
    }
};

// A star's circle around the device pixel (x, y); the painter in device
// pixels.
void ellipse(QPainter& p, const DeviceScale& scale, std::int64_t x, std::int64_t y,
             std::int32_t radius, Rgb color) {
    p.setPen(qcolor(color));
    p.setBrush(Qt::NoBrush);
    const int size = 2 * radius + 1;
    deviceEllipse(p, scale, x, y, QRect(-radius - 1, -radius - 1, size, size));
}

void marker(Canvas& c, std::int64_t x, std::int64_t y, int arm) {
    c.pen(colors::yellow);
    c.line(x - arm, y, x + arm, y);
    c.line(x, y + 2 * arm, x, y - 2 * arm);
}

} // namespace

QFont chartFont(int pixelSize) {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                     ? QFont(QStringLiteral("Lucida Console"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

const LabelMetrics& chartLabelMetrics() {
    static const LabelMetrics metrics = [] {
        const QFont font = chartFont(11);
        const QFontMetricsF exact(font);
        LabelMetrics m;
        for (int b = 0; b < 256; ++b)
            m.advance[static_cast<std::size_t>(b)] = static_cast<std::int32_t>(std::ceil(
                exact.horizontalAdvance(toQt(std::string(1, static_cast<char>(b)))) * 64));
        m.fixedPitch = std::all_of(m.advance.begin(), m.advance.end(),
                                   [&](std::int32_t a) { return a == m.advance[' ']; });
        m.pitch = m.advance[' '];
        for (int b = 0x20; b < 256; ++b)
            if (b != 0xad && m.advance[static_cast<std::size_t>(b)] != m.pitch)
                m.pitch = 0;
        m.height = QFontMetrics(font).height();
        return m;
    }();
    return metrics;
}

void MapPainter::setDevicePixelRatio(double ratio) {
    if (!(ratio > 0) || ratio == scale_.ratio)
        return;
    scale_.ratio = ratio;
    glyphs_.reset();
    sprites_.clear();
    spriteReady_.clear();
}

MapPainter::MapPainter(StarDrawing drawing, LabelDrawing labels)
    : drawing_(drawing), labels_(labels), font_(chartFont(11)), miniFont_(chartFont(9)) {}

int MapPainter::ascent() const {
    // Taken at the first paint: each size loads its font, and a painter
    // paints only the chart or only the minimap.
    if (!ascent_)
        ascent_ = QFontMetrics(font_).ascent();
    return *ascent_;
}

int MapPainter::miniAscent() const {
    if (!miniAscent_)
        miniAscent_ = QFontMetrics(miniFont_).ascent();
    return *miniAscent_;
}

GlyphCache& MapPainter::glyphs() const {
    // Taken when the first label is drawn: a chart without labels, the
    // minimap and a render without labels never need it.
    if (!glyphs_)
        glyphs_ = std::make_unique<GlyphCache>(font_, scale_.ratio);
    return *glyphs_;
}

// The circle's pixels as the painter sets them, taken once per radius: without
// antialiasing they do not depend on where the circle stands.
const std::vector<MapPainter::Offset>& MapPainter::sprite(std::int32_t radius) {
    const auto r = static_cast<std::size_t>(radius);
    if (r >= sprites_.size()) {
        sprites_.resize(r + 1);
        spriteReady_.resize(r + 1, false);
    }
    if (!spriteReady_[r]) {
        const int centre = static_cast<int>(scale_.length(radius + 3));
        QImage scratch(2 * centre + 1, 2 * centre + 1, QImage::Format_RGB32);
        scratch.fill(Qt::black);
        {
            QPainter p(&scratch);
            ellipse(p, scale_, centre, centre, radius, colors::white);
        }
        for (int y = 0; y < scratch.height(); ++y)
            for (int x = 0; x < scratch.width(); ++x)
                if (scratch.pixel(x, y) != 0xff000000u)
                    sprites_[r].push_back({x - centre, y - centre});
        spriteReady_[r] = true;
    }
    return sprites_[r];
}

MapPainter::Target MapPainter::targetOf(QImage& image) {
    return {reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constBits())),
            image.bytesPerLine() / 4, image.width(), image.height()};
}

void MapPainter::blit(const Target& target, std::int64_t x, std::int64_t y, std::int32_t radius,
                      const std::vector<Offset>& offsets, Rgb color) const {
    if (!near(x, y, radius))
        return;
    x = scale_.at(x);
    y = scale_.at(y);
    const std::int64_t reach = scale_.unscaled() ? radius + 2 : scale_.length(radius + 3);
    const QRgb value = qRgb(color.r, color.g, color.b);
    const int w = target.width;
    const int h = target.height;
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    const bool inside = x >= reach && y >= reach && x + reach < w && y + reach < h;
    for (const Offset& o : offsets) {
        const int px = cx + o.dx;
        const int py = cy + o.dy;
        if (inside || (px >= 0 && py >= 0 && px < w && py < h))
            target.bits[py * target.stride + px] = value;
    }
}

void MapPainter::drawCircle(QImage& image, QPainter& painter, std::int64_t x, std::int64_t y,
                            std::int32_t radius, Rgb color) {
    if (drawing_ == StarDrawing::OneByOne) {
        if (near(x, y, radius))
            ellipse(painter, scale_, scale_.at(x), scale_.at(y), radius, color);
        return;
    }
    // The raster engine writes straight into the image, so blitting between
    // painter calls keeps the drawing order.
    blit(targetOf(image), x, y, radius, sprite(radius), color);
}

void MapPainter::prepare(QImage& image, int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const int w = scale_.side(width_);
    const int h = scale_.side(height_);
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    // Painted in device pixels; the ratio is given when the painting is done.
    image.setDevicePixelRatio(1.0);
    if (progress_)
        clear(image);
    else
        image.fill(Qt::black);
}

namespace {
// Clearing these many pixels of a large picture takes about as long as
// drawing a star.
constexpr std::int64_t kPixelsPerStar = 64;
} // namespace

void MapPainter::startWork(std::int64_t pixels, std::size_t stars) {
    done_ = 0;
    work_ = std::max<std::int64_t>(1, pixels / kPixelsPerStar + static_cast<std::int64_t>(stars));
    untilReport_ = kStarsPerReport;
}

void MapPainter::starsDrawn() {
    untilReport_ = kStarsPerReport;
    done_ += kStarsPerReport;
    report();
}

void MapPainter::report() {
    if (progress_ && !progress_(std::min(1.0, static_cast<double>(done_) / static_cast<double>(work_))))
        throw Cancelled("cancelled");
}

void MapPainter::clear(QImage& image) {
    // In bands, each told: a large picture's memory is new, and taking it
    // is slow.
    constexpr int kBand = 256;
    const QRgb black = qRgb(0, 0, 0);
    for (int top = 0; top < image.height(); top += kBand) {
        const int rows = std::min(kBand, image.height() - top);
        for (int y = top; y < top + rows; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line, line + image.width(), black);
        }
        done_ += std::int64_t{rows} * image.width() / kPixelsPerStar;
        report();
    }
}

namespace {

// The colours of a style.
struct Palette {
    bool paper = false;
    Rgb background = colors::black;
    Rgb grid = colors::teal;
    Rgb label = colors::silver;
    Rgb star(Rgb color) const { return paper ? onPaper(color) : color; }
};

Palette paletteOf(ChartStyle style) {
    if (style == ChartStyle::Paper)
        return {true, colors::white, colors::black, colors::black};
    return {};
}

void drawGridLines(QPainter& painter, Canvas& canvas, int ascent, const ChartLayout& layout) {
    if (!layout.showGrid)
        return;
    const Palette palette = paletteOf(layout.style);
    for (const GridLine& line : layout.grid) {
        canvas.pen(palette.grid);
        if (line.vertical)
            canvas.line(line.pos, 0, line.pos, layout.height);
        else
            canvas.line(0, line.pos, layout.width, line.pos);
        // A row's label box ends at its line, however tall the font: above
        // it, or below a line at the chart's top.
        painter.save();
        if (!line.vertical) {
            const int at = static_cast<int>(canvas.scale.at(line.pos));
            const int width = canvas.scale.side(layout.width);
            painter.setClipRect(line.textY < line.pos
                                    ? QRect(0, 0, width, at)
                                    : QRect(0, at + static_cast<int>(canvas.scale.length(1)), width,
                                            canvas.scale.side(layout.height)),
                                Qt::IntersectClip);
        }
        canvas.text(line.textX, line.textY, ascent, QString::number(line.label), palette.label,
                    true);
        painter.restore();
    }
}

template <class Circle, class Label>
void drawStar(Canvas& canvas, const Palette& palette, int ascent, const ChartLayout& layout,
              std::size_t n, Circle& circle, Label& label) {
    const std::int32_t r = layout.radius;
    const StarMark& star = layout.stars[n];
    std::string_view text = layout.label(n);
    circle(star.x, star.y, r, palette.star(star.color));
    if (star.current)
        marker(canvas, star.x, star.y, 30);
    if (star.selected)
        circle(star.x, star.y, r + 2, colors::red);
    if (!text.empty()) {
        const std::int64_t x = layout.labelX(n);
        const std::int64_t y = layout.labelY(n);
        if (!label(canvas, x, y, text))
            canvas.text(x, y, ascent, toQt(std::string(text)), palette.label, false);
    }
}

// Grid, stars, markers, labels and the stamp preview in drawing order; how a
// circle and a star's label are drawn is left to the caller.
template <class Circle, class Label>
void drawLayout(QPainter& painter, const DeviceScale& scale, int ascent, const ChartLayout& layout,
                Circle circle, Label label) {
    const Palette palette = paletteOf(layout.style);
    Canvas canvas{painter, std::max(layout.width, 1), std::max(layout.height, 1), scale,
                  qcolor(palette.background)};
    drawGridLines(painter, canvas, ascent, layout);
    for (std::size_t n = 0; n < layout.stars.size(); ++n)
        drawStar(canvas, palette, ascent, layout, n, circle, label);
    for (const ChartPoint& p : layout.stampStars)
        circle(p.x, p.y, layout.radius, palette.star(layout.stampColor));
}

// An unscaled sprite as offsets into the image's pixels, for the stars that
// lie wholly inside it; `reach` < 0 when the picture is scaled.
struct RunSprite {
    std::vector<qsizetype> offsets;
    std::int64_t reach;
    template <class Target, class Offsets>
    RunSprite(const Target& target, const Offsets& sprite, std::int64_t inside) : reach(inside) {
        for (const auto& o : sprite)
            offsets.push_back(o.dy * target.stride + o.dx);
    }
    // False, and nothing drawn, for a star near or beyond the edge.
    template <class Target>
    bool put(const Target& target, std::int64_t x, std::int64_t y, Rgb color) const {
        if (reach < 0 || x < reach || y < reach || x + reach >= target.width ||
            y + reach >= target.height)
            return false;
        QRgb* at = target.bits + y * target.stride + x;
        const QRgb value = qRgb(color.r, color.g, color.b);
        for (const qsizetype o : offsets)
            at[o] = value;
        return true;
    }
};

// Shorter runs of stars that need no painter are drawn in order.
constexpr std::size_t kBackRun = 64;
// How many times over the last stars of a run must be able to set every pixel
// before those below are drawn onto what they leave; and that these last
// ones must be at most a fifth of the run, else too few are hidden.
constexpr int kCoverings = 8;
constexpr std::size_t kHiddenShare = 5;
// How many stars drawn under the others between two looks at which tiles
// are taken whole.
constexpr std::size_t kSummaryEvery = 8192;

} // namespace

void MapPainter::takeCircle(QImage& image, std::int64_t x, std::int64_t y, std::int32_t radius,
                            Rgb color, bool under) {
    const int w = image.width();
    const int h = image.height();
    if (!near(x, y, radius))
        return;
    x = scale_.at(x);
    y = scale_.at(y);
    const QRgb value = qRgb(color.r, color.g, color.b);
    const qsizetype stride = image.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constBits()));
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    for (const Offset& o : sprite(radius)) {
        const int px = cx + o.dx;
        const int py = cy + o.dy;
        if (px >= 0 && py >= 0 && px < w && py < h && (!under || taken_.take(px, py)))
            bits[py * stride + px] = under ? value : value & kClear;
    }
}

// Stars [begin, end), none with a marker or a label for the painter; false,
// and nothing drawn, when too few of them would be hidden for this to pay.
// The last ones, enough to set every pixel several times over, are drawn in
// order without alpha, which marks their pixels as taken; those below them
// from the last back, onto what is not taken yet, so that most are found
// hidden and skipped.
bool MapPainter::paintStarsBack(QImage& image, const ChartLayout& layout, std::size_t begin,
                                std::size_t end) {
    const int w = image.width();
    const int h = image.height();
    const std::int32_t r = layout.radius;
    const auto shown = [&](std::int64_t x, std::int64_t y) {
        return x >= -4096 && x <= width_ + 16 && y >= -4096 && y <= height_ + 16;
    };
    const auto at = [&](std::int64_t v) { return static_cast<int>(scale_.at(v)); };
    if (layout.labels.empty())
        return false; // nothing would hide the stars below
    const std::int64_t enough = std::int64_t{kCoverings} * w * h;
    std::int64_t inked = 0;
    std::size_t split = end;
    const std::size_t most = (end - begin) / kHiddenShare;
    while (inked < enough) {
        if (end - split >= most)
            return false;
        std::string_view text = layout.labels[--split];
        if (!text.empty() && shown(layout.labelX(split), layout.labelY(split)))
            inked += glyphs().ink(text);
    }
    taken_.reset(w, h);
    for (std::size_t n = split; n < end; ++n) {
        tick();
        const StarMark& star = layout.stars[n];
        takeCircle(image, star.x, star.y, r, star.color, false);
        if (star.selected)
            takeCircle(image, star.x, star.y, r + 2, colors::red, false);
        std::string_view text = layout.labels[n];
        const std::int64_t x = layout.labelX(n);
        const std::int64_t y = layout.labelY(n);
        if (!text.empty() && shown(x, y))
            glyphs().drawDrawable(image, at(x), at(y), text, kLabelColor & kClear);
    }
    taken_.takeClear(image);
    // Most stars below are hidden wholly: a star whose box meets only tiles
    // taken whole is skipped without a look at its pixels. What the stars
    // drawn under add counts from time to time.
    taken_.summarize();
    GlyphCache& glyphs = this->glyphs();
    std::size_t sinceSummary = 0;
    const int reach = static_cast<int>(scale_.length(r + 5)); // of a circle or ring
    for (std::size_t n = split; n-- > begin;) {
        tick();
        const StarMark& star = layout.stars[n];
        std::string_view text = layout.labels[n];
        const std::int64_t x = layout.labelX(n);
        const std::int64_t y = layout.labelY(n);
        const bool labelled = !text.empty() && shown(x, y);
        if (near(star.x, star.y, r + 2)) {
            const int cx = at(star.x);
            const int cy = at(star.y);
            GlyphCache::Box box{cx - reach, cy - reach, cx + reach, cy + reach};
            if (labelled) {
                const GlyphCache::Box label = glyphs.box(at(x), at(y), text);
                box = {std::min(box.left, label.left), std::min(box.top, label.top),
                       std::max(box.right, label.right), std::max(box.bottom, label.bottom)};
            }
            if (taken_.tilesTaken(box.left, box.top, box.right, box.bottom))
                continue;
        }
        if (++sinceSummary == kSummaryEvery) {
            taken_.summarize();
            sinceSummary = 0;
        }
        if (labelled)
            glyphs.drawUnder(taken_, image, at(x), at(y), text, kLabelColor);
        if (star.selected)
            takeCircle(image, star.x, star.y, r + 2, colors::red, true);
        takeCircle(image, star.x, star.y, r, star.color, true);
    }
    return true;
}

// How many stars are taken between two looks at which tiles are taken whole.
constexpr std::size_t kCoverSummaryEvery = 4096;

void MapPainter::Cover::begin(std::int32_t width, std::int32_t height, std::int32_t radius) {
    MapPainter& p = painter_;
    // Only the pixels of sprites and pre-drawn characters are known.
    usable_ = p.drawing_ == StarDrawing::Sprites && p.labels_ == LabelDrawing::GlyphCache &&
              p.glyphs().asciiReady();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    radius_ = radius;
    reach_ = static_cast<int>(p.scale_.length(radius + 5)); // of a circle or ring
    sinceSummary_ = 0;
    // The picture's size as the paint will have it, for near().
    p.width_ = width_;
    p.height_ = height_;
    taken_.reset(p.scale_.side(width_), p.scale_.side(height_));
    taken_.summarize();
}

bool MapPainter::Cover::hides(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, std::int32_t labelBytes) {
    if (!usable_)
        return false;
    const DeviceScale& scale = painter_.scale_;
    const auto at = [&](std::int64_t v) { return static_cast<int>(scale.at(v)); };
    GlyphCache::Box box{at(left) - reach_, at(top) - reach_, at(right) + reach_, at(bottom) + reach_};
    if (labelBytes > 0) {
        // Every label's box lies between those of the first and the last corner.
        const std::int64_t gap = radius_ + 1;
        const GlyphCache& glyphs = painter_.glyphs();
        const GlyphCache::Box first = glyphs.asciiBox(at(left + gap), at(top + gap), 0);
        const GlyphCache::Box last = glyphs.asciiBox(at(right + gap), at(bottom + gap), labelBytes);
        box = {std::min(box.left, first.left), std::min(box.top, first.top),
               std::max(box.right, last.right), std::max(box.bottom, last.bottom)};
    }
    if (taken_.tilesTaken(box.left, box.top, box.right, box.bottom))
        return true;
    // Tiles are coarse: a box may be taken whole across tiles that are not.
    const int l = std::max(box.left, 0);
    const int t = std::max(box.top, 0);
    const int r = std::min(box.right, taken_.width() - 1);
    const int b = std::min(box.bottom, taken_.height() - 1);
    return l > r || t > b || taken_.full(l, t, r, b);
}

void MapPainter::Cover::settle() {
    taken_.summarize();
    sinceSummary_ = 0;
}

bool MapPainter::Cover::takeCircle(std::int64_t x, std::int64_t y, std::int32_t radius) {
    if (!painter_.near(x, y, radius))
        return false;
    const int cx = static_cast<int>(painter_.scale_.at(x));
    const int cy = static_cast<int>(painter_.scale_.at(y));
    bool any = false;
    for (const Offset& o : painter_.sprite(radius)) {
        const int px = cx + o.dx;
        const int py = cy + o.dy;
        if (px >= 0 && py >= 0 && px < taken_.width() && py < taken_.height())
            any = taken_.take(px, py) || any;
    }
    return any;
}

bool MapPainter::Cover::take(std::int32_t x, std::int32_t y, bool selected, std::string_view label) {
    // Unknown pixels: drawn.
    if (!usable_)
        return true;
    bool any = takeCircle(x, y, radius_);
    if (selected)
        any = takeCircle(x, y, radius_ + 2) || any;
    const std::int64_t lx = std::int64_t{x} + radius_ + 1;
    const std::int64_t ly = std::int64_t{y} + radius_ + 1;
    GlyphCache& glyphs = painter_.glyphs();
    if (!label.empty() && lx <= width_ + 16 && ly <= height_ + 16) {
        if (!glyphs.drawable(label))
            any = true; // drawn by the painter, which alone knows where
        else
            any = glyphs.take(taken_, static_cast<int>(painter_.scale_.at(lx)),
                              static_cast<int>(painter_.scale_.at(ly)), label) ||
                  any;
    }
    if (++sinceSummary_ == kCoverSummaryEvery) {
        taken_.summarize();
        sinceSummary_ = 0;
    }
    return any;
}

void MapPainter::paint(QImage& image, const ChartLayout& layout) {
    startWork(std::int64_t{scale_.side(std::max(layout.width, 1))} *
                  scale_.side(std::max(layout.height, 1)),
              layout.stars.size() + layout.stampStars.size());
    counting_ = true;
    const struct Counted {
        bool& counting;
        ~Counted() { counting = false; }
    } counted{counting_};
    prepare(image, layout.width, layout.height);
    if (layout.style == ChartStyle::Screen) {
        paintChart(image, layout);
        if (!layout.starts.empty()) {
            QPainter painter(&image);
            painter.scale(scale_.ratio, scale_.ratio);
            paintStarts(painter, layout.starts, layout.style);
        }
    } else {
        // The fast paths draw onto black; paper, for exports, goes the
        // painter's way.
        QPainter painter(&image);
        painter.scale(scale_.ratio, scale_.ratio);
        paint(painter, layout);
    }
    image.setDevicePixelRatio(scale_.ratio);
}

void MapPainter::paintChart(QImage& image, const ChartLayout& layout) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font_);
    auto circle = [&](std::int64_t x, std::int64_t y, std::int32_t radius, Rgb color) {
        drawCircle(image, painter, x, y, radius, color);
    };
    // Each star counted once, as its own circle is drawn.
    auto countedCircle = [&](std::int64_t x, std::int64_t y, std::int32_t radius, Rgb color) {
        if (radius == layout.radius)
            tick();
        circle(x, y, radius, color);
    };
    auto label = [&](const Canvas& canvas, std::int64_t x, std::int64_t y,
                     std::string_view text) {
        return labels_ == LabelDrawing::GlyphCache && canvas.shows(x, y) &&
               glyphs().draw(image, static_cast<int>(scale_.at(x)), static_cast<int>(scale_.at(y)),
                            text, kLabelColor);
    };
    // Without labels the cache is not needed: both ways set the same pixels.
    if (drawing_ != StarDrawing::Sprites || labels_ != LabelDrawing::GlyphCache ||
        (!layout.labels.empty() && !glyphs().usable())) {
        drawLayout(painter, scale_, ascent(), layout, countedCircle, label);
        return;
    }
    Canvas canvas{painter, std::max(layout.width, 1), std::max(layout.height, 1), scale_};
    drawGridLines(painter, canvas, ascent(), layout);
    const std::int32_t r = layout.radius;
    // A star needs the painter for its marker or for a label the cache cannot draw.
    const GlyphCache* cache = layout.labels.empty() ? nullptr : &glyphs();
    const auto plain = [&](std::size_t n) {
        const StarMark& star = layout.stars[n];
        std::string_view text = layout.label(n);
        return !star.current && (text.empty() || !canvas.shows(layout.labelX(n), layout.labelY(n)) ||
                                 cache->drawable(text));
    };
    const std::size_t count = layout.stars.size();
    std::size_t n = 0;
    while (n < count) {
        std::size_t end = n;
        while (end < count && plain(end))
            ++end;
        if (end - n < kBackRun || !paintStarsBack(image, layout, n, end)) {
            // Their labels are known to be drawable already.
            auto known = [&](const Canvas& c, std::int64_t x, std::int64_t y,
                             std::string_view text) {
                if (c.shows(x, y))
                    glyphs().drawDrawable(image, static_cast<int>(scale_.at(x)),
                                         static_cast<int>(scale_.at(y)), text, kLabelColor);
                return true;
            };
            // Stars without a label are blitted with the image and both
            // sprites fetched once (the ring's first: it may grow the list).
            const std::vector<Offset>& ring = sprite(r + 2);
            const std::vector<Offset>& disc = sprite(r);
            const Target target = targetOf(image);
            const RunSprite discRun(target, disc, scale_.unscaled() ? r + 2 : -1);
            const RunSprite ringRun(target, ring, scale_.unscaled() ? r + 4 : -1);
            for (std::size_t i = n; i < end; ++i) {
                tick();
                const StarMark& star = layout.stars[i];
                if (const std::string_view text = layout.label(i); !text.empty()) {
                    drawStar(canvas, Palette{}, ascent(), layout, i, circle, known);
                    continue;
                }
                if (!discRun.put(target, star.x, star.y, star.color))
                    blit(target, star.x, star.y, r, disc, star.color);
                if (star.selected && !ringRun.put(target, star.x, star.y, colors::red))
                    blit(target, star.x, star.y, r + 2, ring, colors::red);
            }
        }
        if (end < count)
            drawStar(canvas, Palette{}, ascent(), layout, end, countedCircle, label);
        n = end + 1;
    }
    for (const ChartPoint& p : layout.stampStars)
        countedCircle(p.x, p.y, r, layout.stampColor);
}

void MapPainter::paint(QPainter& painter, const ChartLayout& layout) {
    if (!counting_)
        startWork(0, layout.stars.size() + layout.stampStars.size());
    painter.save();
    painter.setClipRect(QRect(0, 0, layout.width, layout.height), Qt::IntersectClip);
    painter.fillRect(QRect(0, 0, layout.width, layout.height),
                     qcolor(paletteOf(layout.style).background));
    painter.setFont(font_);
    try {
        drawLayout(
            painter, DeviceScale{}, ascent(), layout,
            [&](std::int64_t x, std::int64_t y, std::int32_t radius, Rgb color) {
                if (radius == layout.radius)
                    tick();
                const std::int64_t reach = radius + 2;
                if (x >= -reach && y >= -reach && x <= layout.width + reach &&
                    y <= layout.height + reach)
                    ellipse(painter, DeviceScale{}, x, y, radius, color);
            },
            [](const Canvas&, std::int64_t, std::int64_t, std::string_view) { return false; });
    } catch (const Cancelled&) {
        // Stopped: the painter as it was. (Not after a shortage of memory,
        // which the restore would meet again.)
        painter.restore();
        throw;
    }
    paintStarts(painter, layout.starts, layout.style);
    painter.restore();
}

void MapPainter::paintMiniMap(QImage& image, const MiniMapLayout& layout) {
    prepare(image, layout.width, layout.height);
    paintMiniMapImage(image, layout);
    image.setDevicePixelRatio(scale_.ratio);
}

void MapPainter::paintMiniMapImage(QImage& image, const MiniMapLayout& layout) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(miniFont_);
    Canvas canvas{painter, width_, height_, scale_};

    for (const MiniMapLayout::Point& p : layout.dots)
        drawCircle(image, painter, p.x, p.y, 0, colors::white);
    for (const std::int32_t i : layout.miniVisible) {
        const MiniMapLayout::Point& p = layout.miniPos[static_cast<std::size_t>(i)];
        drawCircle(image, painter, p.x, p.y, 0, colors::white);
    }
    if (layout.hasCurrent)
        marker(canvas, layout.current.x, layout.current.y, 15);

    canvas.pen(colors::red);
    canvas.rectangle(layout.left, layout.top, layout.right, layout.bottom);
    canvas.line(layout.vx, layout.height, layout.vx, layout.bottom);
    canvas.line(layout.vx, 0, layout.vx, layout.top);
    // Ten rows above the bottom edge, or higher where the font's digits
    // would reach past it.
    const QString viewX = QString::number(layout.viewX);
    const int miniAscent = this->miniAscent();
    const int inkBottom = miniAscent + QFontMetrics(miniFont_).boundingRect(viewX).bottom();
    canvas.text(layout.vx + 5, std::min(layout.height - 10, layout.height - 1 - inkBottom),
                miniAscent, viewX, colors::red, false);
    canvas.pen(colors::red);
    canvas.line(0, layout.vy, layout.left, layout.vy);
    canvas.line(layout.right, layout.vy, layout.width, layout.vy);
    canvas.text(5, layout.vy + 5, miniAscent, QString::number(layout.viewY), colors::red, false);
}

void MapPainter::paintBand(QPainter& painter, const Band& band) {
    if (!band.visible)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area = painter.viewport();
    Canvas canvas{painter, area.width(), area.height(), deviceScaleOf(painter)};
    if (band.selecting) {
        canvas.pen(colors::red, Qt::DotLine);
    } else {
        canvas.pen(colors::navy);
        canvas.line(band.startX, band.startY, band.x, band.y);
        canvas.text(band.startX + 2, band.startY + 5, QFontMetrics(painter.font()).ascent(),
                    QString::number(band.distanceLy) + QStringLiteral(" ly"), colors::olive, true);
        canvas.pen(colors::olive);
    }
    if (band.x != band.startX && band.y != band.startY)
        canvas.rectangle(band.startX, band.startY, band.x, band.y);
    painter.restore();
}

} // namespace starloom
