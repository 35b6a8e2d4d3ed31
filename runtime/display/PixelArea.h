#pragma once

#include "runtime/bitmap/PixelRect.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

// A rectangle of whole pixels: its top-left corner and its size.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest area holding both (an empty one adds nothing).
  PixelArea united(const PixelArea& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int left = x < o.x ? x : o.x, top = y < o.y ? y : o.y;
    const int right = x + width > o.x + o.width ? x + width : o.x + o.width;
    const int bottom = y + height > o.y + o.height ? y + height : o.y + o.height;
    return {left, top, right - left, bottom - top};
  }
  // The same pixels as corners, and as a rectangle of the pictures' space.
  PixelRect corners() const { return {x, y, x + width, y + height}; }
  Rectangle rectangle() const { return {double(x), double(y), double(width), double(height)}; }
  bool operator==(const PixelArea&) const = default;
};

}  // namespace rt
