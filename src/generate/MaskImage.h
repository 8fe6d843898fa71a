// A picture read for the image shape: its brightness as the generator's grid
// of densities. Windows layer: Qt reads the picture.
#pragma once

#include "generate/GalaxyGenerator.h"

#include <QString>

namespace starloom {

// The largest side of a picture that a mask reads.
inline constexpr int kMaxMaskPictureSide = 16384;

// The picture (PNG, JPEG, BMP) as a grid no finer than the galaxy's ly nor
// than 1024 cells a side; transparent parts are black. PNG and JPEG are
// shrunk while they are read. IoError naming the file when it is no regular
// file, claims more than kMaxMaskPictureSide a side, or cannot be read as a
// picture.
DensityGrid readDensityMask(const QString& path, std::int32_t width, std::int32_t height);

} // namespace starloom
