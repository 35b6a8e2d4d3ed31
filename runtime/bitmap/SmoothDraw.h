#pragma once

// Runtime-internal: draws one picture into another through a matrix, blending the four
// source texels nearest each destination pixel's centre (bilinear smoothing).

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/PixelRect.h"

namespace rt {

// Changes only pixels inside area (which lies within target) whose centres the matrix
// maps inside the source; texels past the source's edges repeat its edge. Each smoothed
// texel is faded by opacity (0..1) and combined with the pixel by blend. The source must not
// be the target. A singular matrix draws nothing.
void drawSmooth(BitmapData& target, const BitmapData& source, const Matrix& matrix, double opacity,
                BlendMode blend, PixelRect area);

}  // namespace rt
