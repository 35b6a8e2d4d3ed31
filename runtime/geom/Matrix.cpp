#include "runtime/geom/Matrix.h"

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

void Matrix::createBox(double sx, double sy, double rotation, double dx, double dy) {
  identity();
  rotate(rotation);
  scale(sx, sy);
  translate(dx, dy);
}

void Matrix::concat(const Matrix& m) {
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
  if (det == 0) {
    *this = Matrix{0, 0, 0, 0, 0, 0};
    return;
  }
  const Matrix t = *this;
  a = t.d / det;
  b = -t.b / det;
  c = -t.c / det;
  d = t.a / det;
  tx = (t.c * t.ty - t.d * t.tx) / det;
  ty = (t.b * t.tx - t.a * t.ty) / det;
}

}  // namespace rt
