// The boxes of the palette and the editor: their black panel, and stamp stars
// drawn into them, each a circle in the box from (x - half, y - half) to
// (x + half, y + half), the last row and column left out as the chart's
// canvas leaves them out.
#pragma once

#include "chart/DeviceDrawing.h"
#include "stamps/StampBox.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace starloom {

// The window's small font, and the black panel one pixel around a box of
// `side` px whose top-left corner is at (x, y); the box widget goes inside at
// (1, 1).
inline QWidget* stampPanel(QWidget* window, int x, int y, int side) {
    QFont small = window->font();
    small.setPixelSize(11);
    window->setFont(small);
    auto* panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    panel->setGeometry(x, y, side + 2, side + 2);
    return panel;
}

inline void drawStampStar(QPainter& painter, std::int64_t x, std::int64_t y, int half) {
    // Far outside the box: pulled in to just beyond the edge, still unseen.
    const auto in = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -64, 4096));
    };
    drawSharpEllipse(painter, QPoint(in(x), in(y)), QRect(-half, -half, 2 * half - 1, 2 * half - 1));
}

inline void drawStampStars(QPainter& painter, const StampBox& box,
                           const std::vector<TStampStar>& stars, int half) {
    for (const TStampStar& s : stars)
        drawStampStar(painter, box.lyToPx(s.x, false), box.lyToPx(s.y, true), half);
}

} // namespace starloom
