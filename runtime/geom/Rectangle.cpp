/*
 * Works on the edges of two rectangles, setting aside empty ones first so that a zero or negative
 * size never enters the comparisons.
 */
#include "runtime/geom/Rectangle.h"

#include <algorithm>

namespace rt {

bool Rectangle::containsRect(const Rectangle& other) const {
  if (isEmpty() || other.isEmpty()) return false;
  return other.left() >= left() && other.top() >= top() && other.right() <= right() &&
         other.bottom() <= bottom();
}

Rectangle Rectangle::intersection(const Rectangle& other) const {
  if (isEmpty() || other.isEmpty()) return {};
  const double l = std::max(left(), other.left());
  const double t = std::max(top(), other.top());
  const double r = std::min(right(), other.right());
  const double b = std::min(bottom(), other.bottom());
  // Edges that only touch give r == l: x 0 to 10 against 10 to 20 makes both 10, so the result is
  // empty.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& other) const {
  // Two empty rectangles give all zeros, whatever positions they had.
  if (isEmpty()) return other.isEmpty() ? Rectangle{} : other;
  if (other.isEmpty()) return *this;
  const double l = std::min(left(), other.left());
  const double t = std::min(top(), other.top());
  return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
}

}  // namespace rt
