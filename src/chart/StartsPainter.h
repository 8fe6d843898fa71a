// Draws the player starts' overlay over a painted chart.
#pragma once

#include "chart/ChartLayout.h"

class QPainter;

namespace starloom {

// In the painter's logical pixels, the chart's own.
void paintStarts(QPainter& painter, const StartsLayout& layout, ChartStyle style);

} // namespace starloom
