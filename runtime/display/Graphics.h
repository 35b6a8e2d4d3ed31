#pragma once

#include <cstdint>
#include <vector>

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class Canvas;

// Vector drawing of a Sprite: filled shapes and one-pixel outlines, drawn under its children.
class Graphics {
 public:
  void clear();
  void beginFill(uint32_t rgb, double alpha = 1.0);
  void endFill();
  // A thickness below 0 (or NaN) means no line.
  void lineStyle(double thickness = -1, uint32_t rgb = 0, double alpha = 1.0);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void drawRect(double x, double y, double width, double height);

  Rectangle bounds() const;
  bool hits(double x, double y) const;
  void paint(Canvas& canvas) const;
  bool empty() const { return shapes_.empty() && !open_; }

 private:
  struct Style {
    bool fill = false;
    uint32_t fillRgb = 0;
    double fillAlpha = 1;
    double lineWidth = -1;
    uint32_t lineRgb = 0;
    double lineAlpha = 1;
  };
  struct Shape {
    Style style;
    std::vector<Point> points;
    bool closed = false;
  };
  void flush();

  Style style_;
  std::vector<Shape> shapes_;
  Shape current_;
  bool open_ = false;
};

}  // namespace rt
