// The map chart widget ("Map"): paints the chart's list, feeds mouse and keys
// to the chart's rules, and tells the main window what to show.
#pragma once

#include "chart/ChartInput.h"
#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "chart/ReachOverlay.h"
#include "platform/WorkerThread.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QTimer;

namespace starloom {

class MapChart : public QWidget {
    Q_OBJECT
public:
    MapChart(StarMap& map, QWidget* parent = nullptr);
    ~MapChart() override;

    // The stars moved, came or went: the next paint sorts them anew.
    void starsChanged() { culling_.cells.invalidate(); }
    // The stars in cells, up to date, for the minimap.
    const StarCells& starCells() {
        culling_.cells.update(map_.stars);
        return culling_.cells;
    }

    ChartInput& input() { return input_; }
    const ChartLayout& layout() const { return layout_; }
    const ChartOptions& options() const { return options_; }
    // Takes the View menu's checks and repaints.
    void setOptions(const ChartOptions& options);
    // The tools on the chart; a change of the active one shows at once.
    ChartTools& tools() { return tools_; }
    // The active tool's cursor, before the mouse moves.
    void updateCursor() { setCursor(input_.crossCursor() ? Qt::CrossCursor : Qt::ArrowCursor); }

    // One zoom step; repaints only when the zoom changed.
    bool zoomStep(bool in);
    // The keys the main window hands on: Escape and the zoom keys. True when
    // the key was one of them.
    bool handleKey(QKeyEvent* event);
    // Ends a band drag, as opening another map does.
    void endBand() { input_.endBand(); }

    // The reach view over the chart for ships of `range` ly; none turns it off.
    // Counted anew on a thread of its own; the chart shows without it meanwhile.
    void setReachRange(std::optional<std::int32_t> range);
    std::optional<std::int32_t> reachRange() const { return reach_.range(); }
    // A position changed, or stars came or went: the reach view counts again.
    void reachStarsChanged();
    // The counts of the stars as they stand; none while they are counted.
    const Reach* reach() const { return reach_.reach(); }
    bool reachCounting() const { return reachWorker_.running(); }
    // Why the counts of the stars as they stand could not be made; empty
    // when they could.
    QString reachError() const {
        return failedGeneration_ == reach_.generation() ? reachError_ : QString();
    }
    const ReachLayout& reachLayout() const { return reachLayout_; }

    // The player starts over the chart (star indices in player order); none
    // turns them off.
    void setStartHomes(std::vector<std::int32_t> homes);
    const std::vector<std::int32_t>& startHomes() const { return startHomes_; }

    QTimer* zTimer;

signals:
    // After every paint: the status bar and the minimap follow.
    void painted();
    void mouseTextChanged(const QString& text);
    // A paint fell back from the "selection" grid origin to "origin".
    void gridOriginChanged(GridOrigin origin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void apply(const ChartResponse& response);
    // Starts the reach view's count when one is wanted and none runs.
    void countReach();
    void press(QMouseEvent* event, bool doubleClick);

    StarMap& map_;
    ChartTools tools_;
    ChartInput input_;
    ChartOptions options_;
    ChartLayout layout_;
    ChartCulling culling_;
    Viewport laidOut_; // the view of the last star layout
    MapPainter painter_;
    QImage buffer_;
    ZoomKeys zoomKeys_;
    ReachOverlay reach_;
    ReachLayout reachLayout_;
    WorkerThread reachWorker_;
    QString reachError_;
    std::optional<unsigned> failedGeneration_;
    std::vector<std::int32_t> startHomes_;
};

} // namespace starloom
