/*
 * Sets and copies rectangles in place and tests two for overlap.
 */
#include "engine/OrbRect.h"

OrbRect& OrbRect::make(double nx, double ny, double w, double h) {
  x = nx;
  y = ny;
  width = w;
  height = h;
  return *this;
}

OrbRect& OrbRect::copyFrom(const OrbRect& o) {
  return make(o.x, o.y, o.width, o.height);
}

OrbRect& OrbRect::copyTo(OrbRect& o) const {
  return o.make(x, y, width, height);
}

OrbRect& OrbRect::copyFromFlash(const rt::Rectangle& o) {
  return make(o.x, o.y, o.width, o.height);
}

rt::Rectangle& OrbRect::copyToFlash(rt::Rectangle& o) const {
  o = rt::Rectangle{x, y, width, height};
  return o;
}

bool OrbRect::overlaps(const OrbRect& o) const {
  // Boxes 10 wide at x 0 and x 10 only touch: 10 < 10 is false, so they do not overlap.
  return o.x + o.width > x && o.x < x + width && o.y + o.height > y && o.y < y + height;
}
