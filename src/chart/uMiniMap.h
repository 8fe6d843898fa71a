// The minimap: a small always-on-top window with the whole map, the frame of
// what the chart shows, and clicks and drags that move the chart's view.
#pragma once

#include "chart/MapPainter.h"
#include "chart/MiniMapLayout.h"

#include <QWidget>

namespace starloom {

class MapChart;
class StarMap;
class WindowHost;
struct Document;

class TMiniMap : public QWidget {
    Q_OBJECT
public:
    // It follows the chart's paints and moves the chart's view.
    TMiniMap(Document& document, WindowHost& host, MapChart& chart);

    // The paint box "MiniMap".
    QWidget* MiniMap;
    const MiniMapLayout& layout() const { return layout_; }

    void MiniMapPaint(QPainter& painter);
    void MiniMapMouseDown(Qt::MouseButton button, int X, int Y);
    void MiniMapMouseMove(Qt::MouseButtons buttons, int X, int Y);

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Document& document_;
    StarMap& map_;
    MapChart& chart_;
    MiniMapLayout layout_;
    MapPainter painter_;
    QImage buffer_;
    bool placed_ = false;
};

} // namespace starloom
