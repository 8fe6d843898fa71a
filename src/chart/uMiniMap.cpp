/*
 * Shows the whole map in a tool window and steers the chart's view from it. An inner widget passes
 * its paint and mouse events to TMiniMap, which lays the map out anew for each paint. A click
 * writes the view into the shared map and announces it through the history; the box repaints when
 * the chart reports that it has painted.
 */
#include "chart/uMiniMap.h"

#include "chart/DeviceDrawing.h"
#include "chart/MapChart.h"
#include "document/Document.h"
#include "document/WindowHost.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace starloom {

namespace {

class MiniMapBox : public QWidget {
public:
    explicit MiniMapBox(TMiniMap& owner) : QWidget(&owner), owner_(owner) {
        setObjectName(QStringLiteral("MiniMap"));
        // Qt no longer clears the box before a paint, so the image drawn in MiniMapPaint has to
        // cover it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_.MiniMapPaint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = at(event);
        owner_.MiniMapMouseDown(event->button(), p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = at(event);
        owner_.MiniMapMouseMove(event->buttons(), p.x(), p.y());
    }

private:
    // Rounds down rather than towards zero: a drag that leaves the box at x = -0.5 gives -1, not
    // 0.
    static QPoint at(const QMouseEvent* event) {
        return {static_cast<int>(std::floor(event->position().x())),
                static_cast<int>(std::floor(event->position().y()))};
    }
    TMiniMap& owner_;
};

} // namespace

TMiniMap::TMiniMap(Document& document, WindowHost& host, MapChart& chart)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), map_(document.map), chart_(chart) {
    setObjectName(QStringLiteral("TMiniMap"));
    setWindowTitle(tr("MiniMap"));
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    MiniMap = new MiniMapBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MiniMap);
    // The paint box starts at 384 x 290 and follows the window.
    resize(384, 290);
    MiniMap->resize(384, 290);

    // The box is the connection's context, so the connection ends with it. Paints missed while
    // hidden are made up for in showEvent.
    connect(&chart_, &MapChart::painted, MiniMap, [this] {
        if (isVisible())
            MiniMap->update();
    });
}

void TMiniMap::MiniMapPaint(QPainter& painter) {
    MapChart& chart = chart_;
    // The height is held at 1 or more, so that a chart squeezed to nothing still gives a view with
    // a height.
    const Viewport view = Viewport::of(map_, chart.width(), std::max(chart.height(), 1));
    layoutMiniMap(layout_, map_, miniViewport(map_, MiniMap->width(), MiniMap->height()), view,
                  chart.starCells());
    // Set before painting, so that the buffer is made for the pixel density of the screen it is
    // drawn to.
    painter_.setDevicePixelRatio(deviceScaleOf(painter).ratio);
    painter_.paintMiniMap(buffer_, layout_);
    painter.drawImage(0, 0, buffer_);
}

void TMiniMap::MiniMapMouseDown(Qt::MouseButton button, int X, int Y) {
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The same viewport as in MiniMapPaint, so a click centres the chart on the spot drawn under
    // the pointer.
    const Viewport mini = miniViewport(map_, MiniMap->width(), MiniMap->height());
    map_.viewX = mini.PxToLy(X, false);
    map_.viewY = mini.PxToLy(Y, true);
    // Moving the view is no undo step, so it is announced without being pushed.
    document_.history.notify(MapChange::View);
}

// A move event has no button of its own, only the set held down; with both held, left is taken.
// Each move repeats the press, which makes a drag pull the view along.
void TMiniMap::MiniMapMouseMove(Qt::MouseButtons buttons, int X, int Y) {
    if (buttons.testFlag(Qt::LeftButton))
        MiniMapMouseDown(Qt::LeftButton, X, Y);
    else if (buttons.testFlag(Qt::RightButton))
        MiniMapMouseDown(Qt::RightButton, X, Y);
}

void TMiniMap::showEvent(QShowEvent* event) {
    // The first time over the chart's top right corner, where it hides the
    // least, unless it has a place from the last run; later where the user
    // left it.
    if (!placed_ && !testAttribute(Qt::WA_Moved)) {
        // With the chart's right edge at 1200 and a window 384 wide, x becomes 1200 - 384 - 16 =
        // 800.
        const QPoint corner = chart_.mapToGlobal(QPoint(chart_.width(), 0));
        move(corner.x() - width() - 16, corner.y() + 16);
        placed_ = true;
    }
    QWidget::showEvent(event);
    MiniMap->update();
}

void TMiniMap::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely horizontal scroll has a delta of 0 and would otherwise count as a step out. The
    // size of the delta does not matter: one event is one step.
    if (delta != 0)
        chart_.zoomStep(delta > 0);
    event->accept();
}

} // namespace starloom
