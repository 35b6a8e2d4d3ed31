#pragma once

// Runtime-internal: the area a pen of some width covers along a line of points.

#include <vector>

#include "runtime/bitmap/PolygonFill.h"

namespace rt {

// Polygons, all turning the same way, whose union (FillRule::NonZero) is what a pen of the
// width covers along the points: square ends half the width past an open line's first and
// last points, mitred corners, bevelled where the mitre would reach more than twice the
// width out. A line with no length covers nothing.
std::vector<Polygon> strokeOutline(const std::vector<Point>& points, bool closed, double width);

}  // namespace rt
