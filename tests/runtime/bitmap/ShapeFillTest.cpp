// Polygons and pen outlines filled without smoothing: pixel centres decide, those on a
// right or bottom edge counting as inside.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/PolygonFill.h"
#include "runtime/bitmap/StrokeOutline.h"

namespace rt {
namespace {

// The picture as rows of '#' (changed) and '.' (0).
std::string rows(const BitmapData& b) {
  std::string out;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) out += b.data()[y * b.width() + x] != 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string filled(const std::vector<Polygon>& polygons, FillRule rule, int w = 6, int h = 4) {
  BitmapData b(w, h, true, 0);
  fillPolygons(b, polygons, rule, 0xFFFFFFFF, BlendMode::Normal, {0, 0, w, h});
  return rows(b);
}

Polygon box(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(PolygonFill, APixelIsFilledWhenItsCentreLiesInside) {
  const struct {
    const char* what;
    Polygon polygon;
    const char* expected;
  } cases[] = {
      {"whole pixels", box(1, 1, 4, 3), "......\n.###..\n.###..\n......\n"},
      {"centres on the right and bottom edges are inside", box(0.5, 0.5, 2.5, 2.5),
       "......\n.##...\n.##...\n......\n"},
      {"edges short of the centres", box(1.6, 0.6, 3.4, 2.4), "......\n..#...\n......\n......\n"},
      {"past the picture's edges", box(-5, -5, 2, 9), "##....\n##....\n##....\n##....\n"},
      {"a triangle", {{0, 0}, {6, 0}, {0, 4}}, "#####.\n####..\n##....\n#.....\n"},
      {"a line has no inside", {{0, 0}, {6, 4}}, "......\n......\n......\n......\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filled({c.polygon}, FillRule::OddEven), c.expected) << c.what;
}

TEST(PolygonFill, OverlapsAreHolesUnderOddEvenAndPaintedOnceUnderNonZero) {
  const std::vector<Polygon> two = {box(0, 0, 4, 2), box(2, 0, 6, 2)};
  EXPECT_EQ(filled(two, FillRule::OddEven), "##..##\n##..##\n......\n......\n");
  EXPECT_EQ(filled(two, FillRule::NonZero), "######\n######\n......\n......\n");
  // Half-transparent paint laid twice would come out darker where the boxes overlap.
  BitmapData b(6, 1, true, 0);
  fillPolygons(b, two, FillRule::NonZero, 0x80800000, BlendMode::Normal, {0, 0, 6, 1});
  for (int x = 0; x < 6; ++x) EXPECT_EQ(b.data()[x], 0x80800000u) << x;
}

TEST(PolygonFill, OnlyTheAreaChangesAndNonFiniteEdgesAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  BitmapData b(6, 4, true, 0);
  fillPolygons(b, {box(0, 0, 6, 4)}, FillRule::OddEven, 0xFFFFFFFF, BlendMode::Normal,
               {1, 1, 3, 10});
  EXPECT_EQ(rows(b), "......\n.##...\n.##...\n.##...\n");
  EXPECT_EQ(filled({{{0, 0}, {nan, 2}, {6, 4}}}, FillRule::OddEven),
            "......\n......\n......\n......\n");
}

TEST(StrokeOutline, SquareEndsMitredCornersAndNothingForNoLength) {
  const auto stroke = [](const std::vector<Point>& points, bool closed, double width) {
    return filled(strokeOutline(points, closed, width), FillRule::NonZero, 8, 6);
  };
  // One pixel wide along pixel centres: the ends reach half a pixel past the points.
  EXPECT_EQ(stroke({{1.5, 1.5}, {5.5, 1.5}}, false, 1),
            "........\n.#####..\n........\n........\n........\n........\n");
  EXPECT_EQ(stroke({{1, 1}, {5, 1}}, false, 2),
            "######..\n######..\n........\n........\n........\n........\n");
  // A closed outline has no ends; its corners are filled by the mitres.
  EXPECT_EQ(stroke({{1.5, 1.5}, {5.5, 1.5}, {5.5, 4.5}, {1.5, 4.5}}, true, 1),
            "........\n.#####..\n.#...#..\n.#...#..\n.#####..\n........\n");
  EXPECT_EQ(stroke({{2, 2}, {2, 2}}, false, 3),
            "........\n........\n........\n........\n........\n........\n");
}

}  // namespace
}  // namespace rt
