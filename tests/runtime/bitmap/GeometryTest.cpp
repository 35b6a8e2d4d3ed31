// Matrix and Rectangle: each matrix operation applies after the transform already held.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

namespace rt {
namespace {

// Checks the affine matrix by sending points through it and comparing where they land with
// hand-worked positions, and the rectangle by its edge rules, overlaps and unions. The matrix
// tests build up one transform step by step, so a wrong order of composition shows up as a wrong
// point.
void expectNear(Point got, Point want, const char* what) {
  // The tolerance is needed because cos(π/2) in floating point is not exactly 0.
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

TEST(Matrix, EachOperationAppliesAfterTheExistingTransform) {
  Matrix m;
  m.translate(2, 3);  // (1, 1) → (3, 4)
  m.scale(2, 10);     // → (6, 40)
  expectNear(m.transformPoint({1, 1}), {6, 40}, "translate, then scale");
  m.rotate(M_PI / 2);  // (x, y) → (−y, x): → (−40, 6)
  expectNear(m.transformPoint({1, 1}), {-40, 6}, "then rotate");
  m.translate(-1, 1);
  expectNear(m.transformPoint({1, 1}), {-41, 7}, "then translate");

  Matrix r;
  r.rotate(0.1);
  const Point p = r.transformPoint({1, 0});
  EXPECT_GT(p.y, 0) << "a positive angle turns clockwise with y down";
}

TEST(Matrix, TheSpritePlacementChain) {
  // Origin (12.5, 40), scale 2, angle 10°, position (100, 50): a frame pixel (u, v) lands at
  // R·S·((u, v) − origin) + position + origin.
  const double theta = 10 * 0.017453293;
  Matrix m;
  m.translate(-12.5, -40);
  m.scale(2, 2);
  m.rotate(theta);
  m.translate(100 + 12.5, 50 + 40);
  // X and Y are the frame pixel relative to the origin and already scaled, here −19 and −66, ready
  // to be rotated.
  const double X = 2 * (3 - 12.5), Y = 2 * (7 - 40);
  expectNear(m.transformPoint({3, 7}),
             {X * std::cos(theta) - Y * std::sin(theta) + 112.5,
              X * std::sin(theta) + Y * std::cos(theta) + 90},
             "frame pixel (3, 7)");
  // The first translate takes the origin to (0, 0), which scaling and rotation cannot move.
  expectNear(m.transformPoint({12.5, 40}), {112.5, 90}, "the origin stays in place");
  Matrix inv = m;
  inv.invert();
  expectNear(inv.transformPoint({112.5, 90}), {12.5, 40}, "and maps back");
}

TEST(Matrix, ConcatInvertAndCreateBox) {
  Matrix first, second;
  first.setTo(1, 2, -3, 0.5, 4, -6);
  second.setTo(0.25, -1, 2, 3, -7, 1);
  Matrix both = first;
  // The order matters: both must apply first and then second. Their determinants, 6.5 and 2.75,
  // are not zero, so the product can be inverted below.
  both.concat(second);
  const Point p{1.5, -2};
  expectNear(both.transformPoint(p), second.transformPoint(first.transformPoint(p)), "concat");

  Matrix back = both;
  back.invert();
  expectNear(back.transformPoint(both.transformPoint(p)), p, "invert");
  expectNear(both.deltaTransformPoint({1, 0}), {both.a, both.b}, "delta ignores translation");

  Matrix singular;
  // The determinant is 1 × 4 − 2 × 2 = 0. Inverting must clear the translation too, or the point
  // would not land on (0, 0).
  singular.setTo(1, 2, 2, 4, 5, 6);
  singular.invert();
  expectNear(singular.transformPoint({3, 4}), {0, 0}, "a singular matrix maps to 0");

  Matrix box;
  // Scaling before rotating would give (10, 22) instead.
  box.createBox(2, 3, M_PI / 2, 10, 20);  // rotate (1, 0) → (0, 1), scale → (0, 3), move
  expectNear(box.transformPoint({1, 0}), {10, 23}, "createBox");
}

TEST(Rectangle, PointsOverlapAndUnion) {
  const Rectangle r{1, 2, 3, 4};  // x 1..4, y 2..6
  EXPECT_TRUE(r.containsPoint({1, 2}));
  EXPECT_FALSE(r.containsPoint({4, 3})) << "the right edge is outside";
  EXPECT_FALSE(r.containsPoint({2, 6})) << "the bottom edge is outside";
  // A rectangle contains itself, although its right and bottom edges are outside for points.
  EXPECT_TRUE(r.containsRect({1, 2, 3, 4}));
  EXPECT_FALSE(r.containsRect({1, 2, 3.5, 1}));

  struct Case {
    Rectangle other;
    bool intersects;
    Rectangle overlap, both;
  };
  // The first case spans x 2..12, so the overlap stops at 4 and the union runs 1..12. If the empty
  // one counted, its corner would stretch the union to (0, 0).
  const Case cases[] = {
      {{2, 3, 10, 1}, true, {2, 3, 2, 1}, {1, 2, 11, 4}},
      {{4, 2, 1, 1}, false, {}, {1, 2, 4, 4}},  // touching the right edge
      {{-5, -5, 1, 1}, false, {}, {-5, -5, 9, 11}},
      {{0, 0, 0, 9}, false, {}, r},  // an empty one adds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.intersects(c.other), c.intersects);
    EXPECT_TRUE(r.intersection(c.other).equals(c.overlap));
    EXPECT_TRUE(r.unionWith(c.other).equals(c.both));
    EXPECT_TRUE(c.other.unionWith(r).equals(c.both));
  }
  EXPECT_TRUE(Rectangle{}.unionWith(Rectangle{}).isEmpty());
  EXPECT_FALSE(r.equals({1, 2, 3, 5}));
}

}  // namespace
}  // namespace rt
