#pragma once

// Runtime-internal: lines one pixel wide, as a pen no wider than a pixel draws them.

#include <vector>

#include "runtime/bitmap/PolygonFill.h"

namespace rt {

// Paints, once each, the pixels a one-pixel line through the points (in the target's pixel
// coordinates) passes: along each segment's longer axis, every whole step from the pixel
// holding its first point to the one holding its last takes the pixel the line is in there.
// Only pixels inside area (within target) change.
void drawThinLine(BitmapData& target, const std::vector<Point>& points, bool closed,
                  uint32_t premultiplied, BlendMode blend, PixelRect area);

}  // namespace rt
