// The New wizard's picture of the galaxy or stamp that its fields describe,
// drawn as the chart draws stars, at the zoom that fits the whole size. The
// stars are made on a thread of its own, so that typing never waits for
// them, and drawn on the window's (a millisecond for 10,000); a newer
// request makes every older one's picture never shown.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "map/StarMap.h"
#include "names/NamePool.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace starloom {

// What to make and draw.
struct PreviewJob {
    bool stamp = false;
    GalaxyRequest request; // the stamp's shape, knots, size and count too
    StampShape stampShape = StampShape::Empty;
    NamePool pool; // a copy: names are drawn as Finish draws them
    std::uint64_t seed = 0;
    int side = 0; // the picture's side in device pixels
    double pixelRatio = 1;
};

struct PreviewPicture {
    QImage image;
    std::vector<TStars> stars;  // a stamp's points as stars around its centre
    QString refusal;            // the generator's, when it made nothing
    std::int64_t onLattice = 0; // stars of a spaced map set on a lattice
    std::uint64_t seed = 0;
};

// The job's stars, without the picture: what the preview's thread runs.
PreviewPicture makePreviewStars(const PreviewJob& job);
// Draws the stars made into the picture.
void drawPreview(const PreviewJob& job, PreviewPicture& picture);

class GalaxyPreview : public QWidget {
    Q_OBJECT
public:
    explicit GalaxyPreview(int side, QWidget* parent);
    ~GalaxyPreview() override;

    // Makes and shows the job; the picture shown so far stays until then.
    void request(PreviewJob job);
    // No picture: a refused field. Cancels what was requested before.
    void clear();
    // Waits until the last request is shown; for tests and benchmarks.
    void waitForPicture();

    // What is shown; no picture after clear().
    const std::optional<PreviewPicture>& picture() const { return shown_; }
    int side() const { return side_; }

signals:
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void work();
    void deliver(std::uint64_t id, const PreviewJob& job, PreviewPicture picture);

    int side_;
    std::optional<PreviewPicture> shown_;
    // The last request's number; pictures of older ones are dropped.
    std::uint64_t latest_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<std::uint64_t, PreviewJob>> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace starloom
