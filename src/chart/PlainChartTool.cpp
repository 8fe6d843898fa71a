/*
 * Turns mouse and key events into changes of the map's view, zoom and selection, and reports
 * whether a repaint is due. A press stores its anchors in the ChartInput, moves measure against
 * them, and a left release chooses between band selection and click, so the press has to come
 * first. The tool keeps no state of its own. Derived tools change the virtual place, bands and
 * hover, which the shared event handling calls.
 */
#include "chart/PlainChartTool.h"

#include "chart/ChartInput.h"

namespace starloom {

namespace {
constexpr std::int64_t kClickDistance = 15; // px; below this a release counts as a click
constexpr std::int32_t kZoomDragStep = 7;   // px of vertical middle-button drag per zoom step
} // namespace

ChartResponse PlainChartTool::press(ChartInput& chart, const ChartClick& click) {
    return leftPress(chart, click, false);
}

ChartResponse PlainChartTool::doubleClick(ChartInput& chart, const ChartClick& click) {
    return leftPress(chart, click, true);
}

ChartResponse PlainChartTool::leftPress(ChartInput& chart, const ChartClick& click,
                                        bool doubleClick) {
    ChartResponse response;
    StarMap& map = chart.map();
    DragAnchors& anchors = chart.anchors();
    const Viewport vp = chart.viewport();
    switch (click.button) {
    case MouseButton::Right:
        // Remembers the ly point under the cursor, which move then keeps under it while the right
        // button is held.
        anchors.panX = vp.PxToLy(click.X, false);
        anchors.panY = vp.PxToLy(click.Y, true);
        return response;
    case MouseButton::Middle:
        anchors.zoomY = click.Y;
        return response;
    case MouseButton::Other:
        return response;
    case MouseButton::Left:
        break;
    }

    if (doubleClick) {
        map.viewX = vp.PxToLy(click.X, false);
        map.viewY = vp.PxToLy(click.Y, true);
        response.repaint = true;
    } else if (click.ctrl) {
        anchors.bandStartX = click.X;
        anchors.bandStartY = click.Y;
    } else {
        map.clearSelection();
    }

    // A double click has just moved the centre, so vp is out of date here and the ly point for
    // place needs a fresh viewport.
    const Viewport now = chart.viewport();
    // Only a true answer is taken over, so that place cannot cancel the repaint a double click
    // asked for.
    if (place(chart, now.PxToLy(click.X, false), now.PxToLy(click.Y, true), click).repaint)
        response.repaint = true;
    return response;
}

ChartResponse PlainChartTool::place(ChartInput& chart, std::int32_t, std::int32_t,
                                    const ChartClick& click) {
    // Set for plain presses too, because release measures the click distance from this point. It
    // is in pixels, so the ly arguments go unused.
    chart.anchors().bandStartX = click.X;
    chart.anchors().bandStartY = click.Y;
    return {};
}

ChartResponse PlainChartTool::move(ChartInput& chart, const ChartMove& move) {
    StarMap& map = chart.map();
    DragAnchors& anchors = chart.anchors();
    const Viewport vp = chart.viewport();
    ChartResponse response;
    if (move.held.right) {
        // If the point grabbed was at 1000 ly and the cursor is now over 990, viewX grows by 10
        // and the grabbed point returns to the cursor.
        map.viewX += anchors.panX - vp.PxToLy(move.X, false);
        map.viewY += anchors.panY - vp.PxToLy(move.Y, true);
        // Read again under the moved view, so that what rounding left over is not applied once
        // more by a further event at the same pixel.
        const Viewport moved = chart.viewport();
        anchors.panX = moved.PxToLy(move.X, false);
        anchors.panY = moved.PxToLy(move.Y, true);
        response.repaint = true;
    } else if (move.held.middle) {
        // With the anchor at 100, y = 93 zooms in and y = 107 zooms out. From 94 to 106 the anchor
        // stays, so slow movement adds up. One event gives at most one step.
        if (anchors.zoomY - move.Y >= kZoomDragStep) {
            anchors.zoomY = move.Y;
            response.repaint = zoomIn(map);
        } else if (anchors.zoomY - move.Y <= -kZoomDragStep) {
            anchors.zoomY = move.Y;
            response.repaint = zoomOut(map);
        }
    } else if (move.held.left) {
        if (bands())
            response.repaint = chart.moveBand(move.ctrl, move.X, move.Y).repaint;
    } else {
        response = hover(chart, vp.PxToLy(move.X, false), vp.PxToLy(move.Y, true));
    }
    return response;
}

ChartResponse PlainChartTool::release(ChartInput& chart, const ChartClick& click) {
    ChartResponse response;
    if (click.button != MouseButton::Left)
        return response;
    const DragAnchors& anchors = chart.anchors();
    // Emptied before either branch, so that a band or click starts from no selection and a longer
    // drag without Ctrl ends with none.
    chart.map().clearSelection();
    if (click.ctrl)
        chart.selectInRect(anchors.bandStartX, anchors.bandStartY, click.X, click.Y);
    else if (roundedLength(anchors.bandStartX - click.X, anchors.bandStartY - click.Y) <
             kClickDistance)
        chart.tools().click(click.X, click.Y);
    chart.endBand();
    response.repaint = true;
    return response;
}

ChartResponse PlainChartTool::key(ChartInput& chart, ChartKey key) {
    ChartResponse response;
    if (key == ChartKey::Escape) {
        chart.map().clearSelection();
        response.repaint = true;
    }
    return response;
}

} // namespace starloom
