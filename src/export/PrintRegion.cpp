#include "export/PrintRegion.h"

namespace starloom {

LyRect regionCell(const PrintBounds& bounds, RegionKind kind, int cell) {
    const int column = (cell - 1) % 3; // 0 left
    const int row = (cell - 1) / 3;    // 0 bottom, as on a keypad
    const double side = bounds.size;
    const double left = bounds.centerX - side / 2;
    const double bottom = bounds.centerY - side / 2;
    // Quarter-size cells step by a quarter and span two; ninths step and span one third.
    const double step = kind == RegionKind::Quarter ? side / 4 : side / 3;
    const double span = kind == RegionKind::Quarter ? side / 2 : side / 3;
    return {left + column * step, bottom + row * step, left + column * step + span,
            bottom + row * step + span};
}

LyRect wholeBounds(const PrintBounds& bounds) {
    return {static_cast<double>(bounds.minX), static_cast<double>(bounds.minY),
            static_cast<double>(bounds.maxX), static_cast<double>(bounds.maxY)};
}

} // namespace starloom
