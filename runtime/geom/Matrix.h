#pragma once

#include "runtime/geom/Point.h"

namespace rt {

// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty). Every operation
// applies after the transform the matrix already holds.
struct Matrix {
  // An upright box by its edges (right and bottom as they are, not rebuilt from a width).
  struct Extent {
    double left, top, right, bottom;
  };

  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  void identity() { *this = Matrix{}; }
  void setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
    *this = Matrix{na, nb, nc, nd, ntx, nty};
  }
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  // Turns by the angle in radians; with y pointing down a positive angle turns clockwise.
  void rotate(double radians);
  // Replaces the matrix with identity, rotate(rotation), scale(sx, sy), translate(tx, ty).
  void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0);
  // this = this followed by other.
  void concat(const Matrix& other);
  // Becomes its own inverse; a singular matrix becomes one that maps everything to 0.
  void invert();
  Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Like transformPoint, without the translation (for directions and sizes).
  Point deltaTransformPoint(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The upright box around the four corners of [x0, x1] × [y0, y1] once transformed.
  Extent transformExtent(double x0, double y0, double x1, double y1) const;
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
