/*
 * Sets and copies coordinates in place, so everyone sharing the point sees the change.
 */
#include "engine/OrbPoint.h"

OrbPoint& OrbPoint::make(double nx, double ny) {
  x = nx;
  y = ny;
  return *this;
}

OrbPoint& OrbPoint::copyFrom(const OrbPoint& other) {
  return make(other.x, other.y);
}

OrbPoint& OrbPoint::copyTo(OrbPoint& other) const {
  // Returns the target, not this point.
  return other.make(x, y);
}

OrbPoint& OrbPoint::copyFromFlash(const rt::Point& other) {
  return make(other.x, other.y);
}

rt::Point& OrbPoint::copyToFlash(rt::Point& other) const {
  other.x = x;
  other.y = y;
  return other;
}
