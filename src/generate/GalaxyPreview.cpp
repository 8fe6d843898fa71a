/*
 * Turns a job into a picture in two stages: a worker thread generates the stars from the seed,
 * then the window's thread lays them out as a small chart and paints the frame over it. The two
 * threads share one waiting job, the number of the latest request and the busy and stop flags, all
 * under one mutex. The finished stars travel back as a queued call, which drops them if a newer
 * request or a clear has come meanwhile.
 */
#include "generate/GalaxyPreview.h"
#include "generate/RefusalText.h"

#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "generate/SeededGalaxy.h"
#include "stamps/StampStar.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace starloom {

namespace {

// The whole size fills this share of the picture, so that its edge shows.
constexpr double kFill = 0.92;
// Stamps are drawn about this point, well inside the 16-bit field.
constexpr std::int32_t kStampCentre = 32768;

struct Box {
    std::int32_t x0, y0, width, height;
};

// A map's box lies where the generator puts it: a side of 10000 begins at 1000, one of 29500 at
// 500. A stamp's box surrounds the centre that starsOf adds to its points, so both must use the
// same shift.
Box boxOf(const PreviewJob& job) {
    const GalaxyRequest& r = job.request;
    if (job.stamp)
        return {kStampCentre - r.width / 2, kStampCentre - r.height / 2, r.width, r.height};
    return {galaxyOrigin(r.width), galaxyOrigin(r.height), r.width, r.height};
}

std::vector<TStars> starsOf(const std::vector<TStampStar>& points) {
    std::vector<TStars> stars(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Stamp points may be negative and star coordinates are unsigned, hence the shift before
        // the cast. The largest side, 64535, gives a box from 501 to 65036, still within 16 bits.
        stars[i].x = static_cast<std::uint16_t>(points[i].x + kStampCentre);
        stars[i].y = static_cast<std::uint16_t>(points[i].y + kStampCentre);
    }
    return stars;
}

// The chart's view that shows the box whole, centred, in a square of `side` px.
Viewport fitting(const Box& box, int side) {
    // For a side of 10000 the span is 10869 ly, so maxSize becomes 10369 and the box fills 92
    // percent of the height. The 1 keeps the span above zero for an empty size.
    const double span = std::max({box.width, box.height, 1}) / kFill;
    // The chart maps maxSize + 500 ly onto its height.
    return Viewport{side,
                    side,
                    box.x0 + box.width / 2,
                    box.y0 + box.height / 2,
                    1,
                    static_cast<std::int32_t>(span) - 500};
}

// Lines of the plane's edge (0 and 30000 ly) and the box, where they fall
// inside the picture; kept short of Qt's coordinate limits.
void drawFrame(QImage& image, const Viewport& view, const Box& box, bool planeEdges) {
    QPainter p(&image);
    const double ratio = image.devicePixelRatio();
    const auto px = [&](std::int64_t ly, bool isY) {
        return static_cast<double>(view.LyToPx(ly, isY));
    };
    const double limit = view.width + 2;
    const auto inside = [&](double v) { return v >= -2 && v <= limit; };
    // At high zoom the plane's far edge can lie many thousands of pixels away; clamped ends stop
    // just outside the picture, so the visible part of the line is unchanged.
    const auto clampPx = [&](double v) { return std::clamp(v, -2.0, limit); };
    p.setPen(QPen(QColor(90, 90, 90), 1 / ratio, Qt::DashLine));
    // Pixel y runs down while ly run up, so the box's upper edge is y0 + height.
    p.drawRect(QRectF(QPointF(px(box.x0, false), px(box.y0 + box.height, true)),
                      QPointF(px(box.x0 + box.width, false), px(box.y0, true))));
    if (!planeEdges)
        return;
    p.setPen(QPen(QColor(200, 60, 60), 1 / ratio));
    const double left = px(0, false), right = px(kGamePlaneSize, false);
    const double top = px(kGamePlaneSize, true), bottom = px(0, true);
    for (const double x : {left, right})
        if (inside(x))
            p.drawLine(QPointF(x, clampPx(top)), QPointF(x, clampPx(bottom)));
    for (const double y : {top, bottom})
        if (inside(y))
            p.drawLine(QPointF(clampPx(left), y), QPointF(clampPx(right), y));
}

} // namespace

// Touches only the job and locals, so it needs no lock. The image stays null until drawPreview.
PreviewPicture makePreviewStars(const PreviewJob& job) {
    PreviewPicture out;
    out.seed = job.seed;
    const GalaxyRequest& r = job.request;
    GenerateResult result;
    if (job.stamp) {
        std::vector<TStampStar> points;
        result =
            newStampFromSeed(points, job.stampShape, r.knots, r.width, r.height, r.count, job.seed);
        out.stars = starsOf(points);
    } else {
        StarMap map;
        // The generator takes the pool by reference and the job is const, so it works on a copy.
        NamePool pool = job.pool;
        result = newUniverseFromSeed(map, pool, r, job.seed);
        out.stars = std::move(map.stars);
        out.onLattice = result.onLattice;
    }
    if (!result.ok())
        out.refusal = refusalText(result);
    return out;
}

void drawPreview(const PreviewJob& job, PreviewPicture& out) {
    StarMap map;
    map.stars = std::move(out.stars);
    // Layout is in logical pixels: 600 device pixels at ratio 2 give a side of 300.
    const int logical = std::max(1, static_cast<int>(job.side / job.pixelRatio));
    const Box box = boxOf(job);
    const Viewport view = fitting(box, logical);
    map.viewX = view.viewX;
    map.viewY = view.viewY;
    map.extent.maxSize = view.maxSize;
    ChartLayout layout;
    ChartOptions options;
    options.showGrid = false;
    const ChartTools tools;
    buildChartLayout(layout, map, options, view, tools, true);
    MapPainter painter;
    painter.setDevicePixelRatio(job.pixelRatio);
    painter.paint(out.image, layout);
    drawFrame(out.image, view, box, !job.stamp);
    // The stars were only lent to the map; they go back so that the picture keeps them.
    out.stars = std::move(map.stars);
}

GalaxyPreview::GalaxyPreview(int side, QWidget* parent) : QWidget(parent), side_(side) {
    setObjectName(QStringLiteral("preview"));
    setFixedSize(side, side);
    // Started last, when every member the thread uses exists.
    worker_ = std::thread([this] { work(); });
}

GalaxyPreview::~GalaxyPreview() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        pending_.reset();
    }
    wake_.notify_all();
    // Waits out a job already being made; the members must outlive the thread.
    worker_.join();
}

void GalaxyPreview::request(PreviewJob job) {
    {
        std::lock_guard lock(mutex_);
        // Replaces a job not yet begun, so at most one waits. If 2 and 3 arrive while 1 is being
        // made, 2 is never made and 1 fails the number check in deliver.
        pending_.emplace(++latest_, std::move(job));
    }
    wake_.notify_all();
}

void GalaxyPreview::clear() {
    {
        std::lock_guard lock(mutex_);
        // A new number without a job makes the one in progress stale too.
        ++latest_;
        pending_.reset();
    }
    shown_.reset();
    update();
}

void GalaxyPreview::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_)
            return;
        auto [id, job] = std::move(*pending_);
        // A moved-from optional still holds a value, so without the reset the loop would run again
        // on an emptied job.
        pending_.reset();
        // Set under the same lock that empties pending_, so waitForPicture can't see an idle
        // moment between them.
        busy_ = true;
        lock.unlock();
        PreviewPicture picture = makePreviewStars(job);
        // Drawn and shown on the window's thread; the destructor waits for
        // this thread, so the window outlives the call's posting.
        QMetaObject::invokeMethod(
            this,
            [this, id, j = std::move(job), p = std::move(picture)]() mutable {
                deliver(id, j, std::move(p));
            },
            Qt::QueuedConnection);
        lock.lock();
        // Cleared only after the call is posted, so whoever waits for this finds the picture
        // already in the event queue.
        busy_ = false;
        wake_.notify_all();
    }
}

void GalaxyPreview::deliver(std::uint64_t id, const PreviewJob& job, PreviewPicture picture) {
    {
        std::lock_guard lock(mutex_);
        if (id != latest_)
            return;
    }
    drawPreview(job, picture);
    shown_ = std::move(picture);
    update();
    emit pictureShown();
}

void GalaxyPreview::waitForPicture() {
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !busy_ && !pending_; });
    }
    // The window's thread was blocked above, so the queued deliver hasn't run yet; this runs it
    // now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void GalaxyPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (shown_ && !shown_->image.isNull())
        p.drawImage(QPointF(0, 0), shown_->image);
}

} // namespace starloom
