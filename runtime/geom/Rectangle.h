#pragma once

#include "runtime/geom/Point.h"

namespace rt {

// An axis-aligned rectangle: the top-left corner and the size, in pixels. It covers
// [x, x + width) × [y, y + height); a width or height of 0 or less makes it empty.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return !(width > 0 && height > 0); }
  void setTo(double nx, double ny, double nw, double nh) { *this = {nx, ny, nw, nh}; }

  bool contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  bool containsPoint(Point p) const { return contains(p.x, p.y); }
  // True when every point of other lies inside; an empty rectangle is inside nothing.
  bool containsRect(const Rectangle& other) const;
  // True when the two share some area (touching edges do not count).
  bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }
  // The overlap of two rectangles; empty (all zero) when they do not meet.
  Rectangle intersection(const Rectangle& other) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  Rectangle unionWith(const Rectangle& other) const;
  // Same position and size.
  bool equals(const Rectangle& other) const { return *this == other; }
  bool operator==(const Rectangle&) const = default;
};

}  // namespace rt
