#pragma once

namespace rt {

// An axis-aligned rectangle: the top-left corner and the size, in pixels.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles; empty (all zero) when they do not meet.
  Rectangle intersection(const Rectangle& other) const;
  bool contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

}  // namespace rt
