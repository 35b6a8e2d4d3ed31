#include "runtime/bitmap/StrokeOutline.h"

#include <cmath>

namespace rt {
namespace {

constexpr double kMiterLimit = 2;

Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double s) {
  return {a.x * s, a.y * s};
}
double cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

double signedArea(const Polygon& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) sum += cross(p[i], p[(i + 1) % p.size()]);
  return sum;
}

// Overlapping pieces only add up under the non-zero rule when they all turn one way.
void addTurnedOneWay(std::vector<Polygon>& out, Polygon p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  out.push_back(std::move(p));
}

// The points with repeats dropped (a closed line also loses a last point equal to its first).
std::vector<Point> distinct(const std::vector<Point>& points, bool closed) {
  std::vector<Point> out;
  for (const Point& p : points)
    if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
  if (closed && out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y)
    out.pop_back();
  return out;
}

Point unit(Point from, Point to) {
  const Point d = to - from;
  return d * (1 / std::hypot(d.x, d.y));
}

// The wedge that fills the outer side of the corner at v between directions d1 and d2.
void addJoin(std::vector<Polygon>& out, Point v, Point d1, Point d2, double half) {
  const double turn = cross(d1, d2);
  if (turn == 0) return;
  // The outer side is left of a right turn and right of a left one.
  const double side = turn > 0 ? -1 : 1;
  const Point n1 = Point{-d1.y, d1.x} * (half * side), n2 = Point{-d2.y, d2.x} * (half * side);
  const double cosine = d1.x * d2.x + d1.y * d2.y;
  // The mitre's tip lies half / cos(θ/2) from v, θ being the angle between the offsets.
  const double cosHalf = std::sqrt(std::max(0.0, (1 + cosine) / 2));
  const Point mid = n1 + n2;
  const double midLength = std::hypot(mid.x, mid.y);
  if (cosHalf > 0 && midLength > 0 && 1 / cosHalf <= kMiterLimit * 2) {
    const Point tip = v + mid * (half / cosHalf / midLength);
    addTurnedOneWay(out, {v, v + n1, tip, v + n2});
  } else {
    addTurnedOneWay(out, {v, v + n1, v + n2});
  }
}

}  // namespace

std::vector<Polygon> strokeOutline(const std::vector<Point>& points, bool closed, double width) {
  std::vector<Polygon> out;
  const std::vector<Point> p = distinct(points, closed);
  if (p.size() < 2 || !(width > 0)) return out;
  const double half = width / 2;
  const size_t segments = closed ? p.size() : p.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    const Point d = unit(a, b), n = Point{-d.y, d.x} * half;
    const Point start = !closed && i == 0 ? a - d * half : a;
    const Point end = !closed && i + 1 == segments ? b + d * half : b;
    addTurnedOneWay(out, {start + n, end + n, end - n, start - n});
  }
  const size_t first = closed ? 0 : 1, last = closed ? p.size() : p.size() - 1;
  for (size_t i = first; i < last; ++i) {
    const Point prev = p[(i + p.size() - 1) % p.size()], v = p[i], next = p[(i + 1) % p.size()];
    addJoin(out, v, unit(prev, v), unit(v, next), half);
  }
  return out;
}

}  // namespace rt
