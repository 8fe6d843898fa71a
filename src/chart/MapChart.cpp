#include "chart/MapChart.h"

#include "chart/DeviceDrawing.h"
#include "chart/ReachPainter.h"
#include "platform/TextCodec.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace starloom {

namespace {

MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

bool ctrlHeld(const QInputEvent* event) {
    return event->modifiers() & Qt::ControlModifier;
}

// Floors instead of truncating: -0.5 becomes -1, outside the chart, where a plain cast would give
// column 0.
std::int32_t px(qreal v) {
    return static_cast<std::int32_t>(std::floor(v));
}

} // namespace

// Members are built in the order of their declaration, and input_ is given tools_, so tools_ must
// stay declared before it.
MapChart::MapChart(StarMap& map, QWidget* parent)
    : QWidget(parent), zTimer(new QTimer(this)), map_(map), input_(map, tools_) {
    setObjectName(QStringLiteral("Map"));
    // Each paint covers the whole widget with buffer_, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves with no button held would not arrive, and the mouse text and cursor
    // would stand still.
    setMouseTracking(true);
    // Takes the keys (Escape, zoom) that the main window hands on.
    setFocusPolicy(Qt::StrongFocus);
    setFont(chartFont(11));
    setCursor(Qt::ArrowCursor);
    setMinimumSize(1, 1);
    zTimer->setObjectName(QStringLiteral("zTimer"));
    zTimer->setInterval(100);
    connect(zTimer, &QTimer::timeout, this, [this] { zoomKeys_.tick(); });
    tools_.onChanged = [this] {
        updateCursor();
        update();
    };
}

MapChart::~MapChart() {
    // The map's visible stars are left to be made with this chart's tools.
    map_.layOutVisible = nullptr;
}

void MapChart::setOptions(const ChartOptions& options) {
    options_ = options;
    update();
}

bool MapChart::zoomStep(bool in) {
    const bool changed = in ? zoomIn(map_) : zoomOut(map_);
    if (changed)
        update();
    return changed;
}

bool MapChart::handleKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        apply(input_.escapePressed());
        return true;
    }
    bool handled = false;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (keypad && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        // A keypad press zooms at once; a plus or minus from the main keys skips this block and
        // zooms only through takeTyped below.
        if (zoomKeys_.keypadPressed())
            zTimer->start();
        zoomStep(event->key() == Qt::Key_Plus);
        handled = true;
    }
    // The same press also types its character, which zooms once per tick.
    const QString text = event->text();
    if (text == QLatin1String("+") || text == QLatin1String("-")) {
        if (zoomKeys_.takeTyped())
            zoomStep(text == QLatin1String("+"));
        // Counts as handled even when takeTyped refuses the step or the zoom is at its end.
        handled = true;
    }
    return handled;
}

void MapChart::paintEvent(QPaintEvent*) {
    input_.setChartSize(width(), height());
    const GridOrigin origin = options_.gridOrigin;
    // A band drag reuses the last layout only while the view stays put: the
    // wheel, the zoom keys and the minimap can still move it under the drag.
    const Viewport view = input_.viewport();
    const bool layout = !input_.bandDragging() || view != laidOut_;
    {
        QPainter painter(this);
        // The pixels of what it paints on: a window moved to a screen of
        // another ratio paints anew at that one's, and so does a picture.
        // The layout leaves out what the painter would cover at that ratio.
        painter_.setDevicePixelRatio(deviceScaleOf(painter).ratio);
        culling_.cover = &painter_.cover();
        // Measured only when names are fitted: the first paint does not wait
        // for the font's 256 widths.
        const bool fitted = options_.namesThatFit && (options_.names || options_.ids);
        buildChartLayout(layout_, map_, options_, view, tools_, layout, input_.stampMouse(),
                         fitted ? chartLabelMetrics() : LabelMetrics::standard(), &culling_);
        if (layout)
            laidOut_ = view;
        layout_.starts =
            startHomes_.empty() ? StartsLayout{} : layOutStarts(map_.stars, startHomes_, view);
        painter_.paint(buffer_, layout_);
        if (reach_.range()) {
            countReach();
            reach_.layOut(reachLayout_, view);
            paintReach(buffer_, reachLayout_);
        }
        painter.drawImage(0, 0, buffer_);
        painter.setFont(font());
        MapPainter::paintBand(painter, input_.band());
    }
    if (options_.gridOrigin != origin)
        emit gridOriginChanged(options_.gridOrigin);
    emit painted();
}

void MapChart::setReachRange(std::optional<std::int32_t> range) {
    reach_.setRange(range);
    // With the range off no paint lays this out again, so the old layout would linger in
    // reachLayout().
    reachLayout_ = {};
    update();
}

void MapChart::reachStarsChanged() {
    if (!reach_.range())
        return;
    reach_.starsChanged();
    reachLayout_ = {};
}

void MapChart::countReach() {
    if (reachWorker_.running() || !reach_.needsCount() || failedGeneration_ == reach_.generation())
        return;
    // From a copy of the positions: the stars may change while it counts.
    auto points = std::make_shared<std::vector<ReachPoint>>(reachPoints(map_.stars));
    auto count = std::make_shared<std::shared_ptr<const ReachCount>>();
    const std::int32_t range = *reach_.range();
    const unsigned generation = reach_.generation();
    auto error = std::make_shared<QString>();
    reachWorker_.start(this, [points, count, error, range] {
        try {
            *count = std::make_shared<const ReachCount>(countReachView(std::move(*points), range));
        } catch (const std::exception& e) {
            *error = errorText(e);
        }
    }, [this, count, error, generation] {
        // A count of stars or a range changed meanwhile is dropped; the next
        // paint counts again.
        if (generation == reach_.generation() && !error->isEmpty()) {
            reachError_ = *error;
            failedGeneration_ = generation;
        }
        reach_.take(std::move(*count), generation);
        update();
    });
}

void MapChart::setStartHomes(std::vector<std::int32_t> homes) {
    startHomes_ = std::move(homes);
    update();
}

void MapChart::apply(const ChartResponse& response) {
    if (response.repaint)
        update();
}

void MapChart::press(QMouseEvent* event, bool doubleClick) {
    input_.setChartSize(width(), height());
    apply(input_.MapMouseDown(buttonOf(event->button()), ctrlHeld(event), doubleClick,
                              px(event->position().x()), px(event->position().y())));
}

void MapChart::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void MapChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press: press, release, double click, release.
    press(event, true);
}

void MapChart::mouseMoveEvent(QMouseEvent* event) {
    input_.setChartSize(width(), height());
    // A move event names no single button, so the held ones are read instead.
    const Qt::MouseButtons buttons = event->buttons();
    const MouseButtons held{buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton),
                            buttons.testFlag(Qt::MiddleButton)};
    const ChartResponse response = input_.MapMouseMove(
        held, ctrlHeld(event), px(event->position().x()), px(event->position().y()));
    setCursor(response.crossCursor ? Qt::CrossCursor : Qt::ArrowCursor);
    emit mouseTextChanged(QString::fromStdString(response.mouseText));
    apply(response);
}

void MapChart::mouseReleaseEvent(QMouseEvent* event) {
    input_.setChartSize(width(), height());
    apply(input_.MapMouseUp(buttonOf(event->button()), ctrlHeld(event), px(event->position().x()),
                            px(event->position().y())));
}

void MapChart::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A sideways scroll has a vertical delta of 0 and would otherwise count as zooming out. Only
    // the sign matters: 15 and 120 each give one step.
    if (delta != 0)
        zoomStep(delta > 0);
    event->accept();
}

} // namespace starloom
