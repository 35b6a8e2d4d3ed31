/*
 * Edits a 2D affine matrix in place, each operation taking effect after those already held.
 */
#include "runtime/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Matrix::translate(double dx, double dy) {
  tx += dx;
  ty += dy;
}

void Matrix::scale(double sx, double sy) {
  a *= sx;
  c *= sx;
  tx *= sx;
  b *= sy;
  d *= sy;
  ty *= sy;
}

void Matrix::rotate(double radians) {
  Matrix r;
  r.a = std::cos(radians);
  r.b = std::sin(radians);
  r.c = -r.b;
  r.d = r.a;
  concat(r);
}

// The order matters: scaling follows rotation, so it stretches along the final axes. A quarter
// turn with sx 2 and sy 3 gives b = 3 and c = -2.
void Matrix::createBox(double sx, double sy, double rotation, double dx, double dy) {
  identity();
  rotate(rotation);
  scale(sx, sy);
  translate(dx, dy);
}

void Matrix::concat(const Matrix& m) {
  // The copy keeps the old values readable while the fields are overwritten.
  const Matrix t = *this;
  a = t.a * m.a + t.b * m.c;
  b = t.a * m.b + t.b * m.d;
  c = t.c * m.a + t.d * m.c;
  d = t.c * m.b + t.d * m.d;
  tx = t.tx * m.a + t.ty * m.c + m.tx;
  ty = t.tx * m.b + t.ty * m.d + m.ty;
}

void Matrix::invert() {
  const double det = a * d - b * c;
  // A matrix that flattens the plane has no inverse; all zeros then sends every point to the
  // origin.
  if (det == 0) {
    *this = Matrix{0, 0, 0, 0, 0, 0};
    return;
  }
  const Matrix t = *this;
  a = t.d / det;
  b = -t.b / det;
  c = -t.c / det;
  d = t.a / det;
  // With scale 2 and tx 10, det is 4 and the new tx is -20 / 4 = -5.
  tx = (t.c * t.ty - t.d * t.tx) / det;
  ty = (t.b * t.tx - t.a * t.ty) / det;
}

Matrix::Extent Matrix::transformExtent(double x0, double y0, double x1, double y1) const {
  const Point corners[] = {transformPoint({x0, y0}), transformPoint({x1, y0}),
                           transformPoint({x0, y1}), transformPoint({x1, y1})};
  // Starting from a real corner keeps the origin out of a box that lies away from it.
  Extent e{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& p : corners) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.top = std::min(e.top, p.y);
    e.bottom = std::max(e.bottom, p.y);
  }
  return e;
}

}  // namespace rt
