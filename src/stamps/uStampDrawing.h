// Drawing stamp stars into a box widget, for the palette and the editor: a
// circle in the box from (x - half, y - half) to (x + half, y + half), the
// last row and column left out as the chart's canvas leaves them out.
#pragma once

#include "stamps/StampBox.h"

#include <QPainter>

#include <algorithm>

namespace starloom {

inline void drawStampStar(QPainter& painter, std::int64_t x, std::int64_t y, int half) {
    // Far outside the box: pulled in to just beyond the edge, still unseen.
    const auto in = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -64, 4096));
    };
    painter.drawEllipse(QRect(in(x) - half, in(y) - half, 2 * half - 1, 2 * half - 1));
}

inline void drawStampStars(QPainter& painter, const StampBox& box,
                           const std::vector<TStampStar>& stars, int half) {
    for (const TStampStar& s : stars)
        drawStampStar(painter, box.lyToPx(s.x, false), box.lyToPx(s.y, true), half);
}

} // namespace starloom
