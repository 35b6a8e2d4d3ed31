#pragma once

// Runtime-internal: draws one picture into another through a matrix, taking for every
// destination pixel the source texel under its centre.

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/PixelRect.h"

namespace rt {

// Changes only pixels inside area (which lies within target). The source must not be the
// target. A singular matrix draws nothing.
void drawNearest(BitmapData& target, const BitmapData& source, const Matrix& matrix,
                 const ColorTransform* colorTransform, BlendMode blend, PixelRect area);

// The whole destination pixels that the source rectangle (0, 0, width, height) can reach.
PixelRect imageBounds(const Matrix& matrix, int width, int height);

}  // namespace rt
