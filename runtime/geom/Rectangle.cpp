#include "runtime/geom/Rectangle.h"

#include <algorithm>

namespace rt {

Rectangle Rectangle::intersection(const Rectangle& other) const {
  const double l = std::max(left(), other.left());
  const double t = std::max(top(), other.top());
  const double r = std::min(right(), other.right());
  const double b = std::min(bottom(), other.bottom());
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

}  // namespace rt
