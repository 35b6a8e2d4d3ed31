#pragma once

// Whole-pixel rectangles, [x0, x1) × [y0, y1), and the rules that turn
// fractional positions into them.

#include <algorithm>
#include <cmath>

#include "runtime/geom/Rectangle.h"

namespace rt {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
  PixelRect intersected(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }

  // Truncates toward zero; NaN counts as 0 and huge values are held far outside any picture.
  static int toPixel(double v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -1e9, 1e9));
  }
  // Position and size each truncated toward zero (the rule of plain pixel copies).
  static PixelRect truncated(const Rectangle& r) {
    const int x = toPixel(r.x), y = toPixel(r.y);
    return {x, y, x + toPixel(r.width), y + toPixel(r.height)};
  }
  // The pixels whose centres lie inside r.
  static PixelRect byCentres(const Rectangle& r) {
    auto edge = [](double v) { return toPixel(std::ceil(v - 0.5)); };
    return {edge(r.left()), edge(r.top()), edge(r.right()), edge(r.bottom())};
  }
};

}  // namespace rt
