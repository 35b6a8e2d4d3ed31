#pragma once

#include "runtime/geom/Point.h"

// A mutable 2D point in game pixels. Engine objects share points by reference (shared_ptr);
// copying is always explicit.
class OrbPoint {
 public:
  explicit OrbPoint(double x = 0, double y = 0) : x(x), y(y) {}
  virtual ~OrbPoint() = default;
  OrbPoint(const OrbPoint&) = default;
  OrbPoint& operator=(const OrbPoint&) = default;

  double x;
  double y;

  OrbPoint& make(double x = 0, double y = 0);
  OrbPoint& copyFrom(const OrbPoint& other);
  OrbPoint& copyTo(OrbPoint& other) const;
  OrbPoint& copyFromFlash(const rt::Point& other);
  rt::Point& copyToFlash(rt::Point& other) const;
};
