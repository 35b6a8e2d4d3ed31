#pragma once

// Runtime-internal: fills polygons given in a picture's pixel coordinates, without
// smoothing: a pixel is painted when its centre lies inside, or on a right or bottom edge.

#include <cstdint>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/PixelRect.h"
#include "runtime/geom/Point.h"

namespace rt {

using Polygon = std::vector<Point>;

// Which points lie inside where polygons overlap or a polygon crosses itself: those
// surrounded an odd number of times, or those surrounded at all.
enum class FillRule { OddEven, NonZero };

// Combines the premultiplied colour by blend with every pixel of area (within target)
// whose centre lies inside the polygons, once however many of them cover it. Each polygon
// is closed from its last point back to its first.
void fillPolygons(BitmapData& target, const std::vector<Polygon>& polygons, FillRule rule,
                  uint32_t premultiplied, BlendMode blend, PixelRect area);

// Combines the premultiplied colour by blend with pixels [x0, x1) of a row.
void paintSpan(uint32_t* row, int x0, int x1, uint32_t premultiplied, BlendMode blend);

}  // namespace rt
