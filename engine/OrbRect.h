#pragma once

#include "runtime/geom/Rectangle.h"

// A mutable axis-aligned rectangle in game pixels; shared by reference, copied explicitly.
class OrbRect {
 public:
  explicit OrbRect(double x = 0, double y = 0, double width = 0, double height = 0)
      : x(x), y(y), width(width), height(height) {}

  double x;
  double y;
  double width;
  double height;

  double left() const { return x; }
  double right() const { return x + width; }
  double top() const { return y; }
  double bottom() const { return y + height; }

  OrbRect& make(double x = 0, double y = 0, double width = 0, double height = 0);
  OrbRect& copyFrom(const OrbRect& other);
  OrbRect& copyTo(OrbRect& other) const;
  OrbRect& copyFromFlash(const rt::Rectangle& other);
  rt::Rectangle& copyToFlash(rt::Rectangle& other) const;
  // Strict: rectangles that only share an edge do not overlap.
  bool overlaps(const OrbRect& other) const;
};
