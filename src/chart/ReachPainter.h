// Draws the reach view's links and marks over a painted chart, straight into
// the image's pixels: tens of thousands of short lines and rings cost a
// pixel or two each instead of a painter call.
#pragma once

#include "chart/ReachOverlay.h"

class QImage;

namespace starloom {

// `image` is an RGB32 chart at its device pixel ratio; the layout is in the
// chart's logical pixels.
void paintReach(QImage& image, const ReachLayout& layout);

} // namespace starloom
