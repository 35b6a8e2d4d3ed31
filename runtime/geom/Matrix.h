#pragma once

#include "runtime/geom/Point.h"

namespace rt {

// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty). Every operation
// applies after the transform the matrix already holds.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  void identity() { *this = Matrix{}; }
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  // this = this followed by other.
  void concat(const Matrix& other);
  // Becomes its own inverse; a singular matrix becomes one that maps everything to 0.
  void invert();
  Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace rt
