/*
 * Records drawing calls as a list of shapes, each with a copy of the style in force when it began.
 * The path being built waits in current_ while open_ is set, and flush moves it to the list. Style
 * setters flush first, so a new style affects later shapes only. Bounds and painting take in the
 * waiting path as well, so a drawing counts before it is finished.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Canvas.h"

namespace rt {

void Graphics::clear() {
  shapes_.clear();
  current_ = {};
  open_ = false;
  style_ = {};
}

void Graphics::flush() {
  if (open_ && !current_.points.empty()) shapes_.push_back(current_);
  current_ = {};
  open_ = false;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  flush();
  style_.fill = true;
  // Keeps the low 24 bits, so 0xFF336699 is stored as 0x336699; opacity comes from alpha alone.
  style_.fillRgb = rgb & 0xFFFFFF;
  style_.fillAlpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::endFill() {
  // Marks the path closed before flush stores it; a path stored by moveTo or a style setter keeps
  // closed false.
  if (open_) current_.closed = true;
  flush();
  style_.fill = false;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
  flush();
  style_.lineWidth = std::isnan(thickness) ? -1 : thickness;
  style_.lineRgb = rgb & 0xFFFFFF;
  style_.lineAlpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::moveTo(double x, double y) {
  flush();
  current_.style = style_;
  current_.points.push_back({x, y});
  open_ = true;
}

void Graphics::lineTo(double x, double y) {
  // Without an open path the line starts at the origin: lineTo(5, 5) alone records (0, 0) and (5,
  // 5).
  if (!open_) moveTo(0, 0);
  current_.points.push_back({x, y});
}

void Graphics::drawRect(double x, double y, double width, double height) {
  flush();
  Shape s;
  s.style = style_;
  s.points = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  s.closed = true;
  shapes_.push_back(s);
}

Rectangle Graphics::bounds() const {
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;
  auto visit = [&](const Shape& s) {
    for (const Point& p : s.points) {
      // The first point seeds the box, so the origin is not drawn in by the zero defaults: (10,
      // 10) and (30, 20) give x 10, y 10, width 20, height 10.
      if (!any) {
        l = r = p.x;
        t = b = p.y;
        any = true;
      }
      l = std::min(l, p.x);
      r = std::max(r, p.x);
      t = std::min(t, p.y);
      b = std::max(b, p.y);
    }
  };
  for (const Shape& s : shapes_) visit(s);
  if (open_) visit(current_);
  if (!any) return {};
  return {l, t, r - l, b - t};
}

bool Graphics::hits(double x, double y) const {
  // Tests the bounding box, not the outline: a triangle (0, 0), (10, 0), (0, 10) is hit at (9, 9).
  return bounds().contains(x, y);
}

void Graphics::paint(Canvas& canvas) const {
  for (const Shape& s : shapes_) {
    // A fill closes its shape; an outline follows the points as drawn.
    const bool fill = s.style.fill && s.points.size() >= 3;
    canvas.drawPath(s.points, fill || s.closed, fill, s.style.fillRgb, s.style.fillAlpha,
                    s.style.lineWidth, s.style.lineRgb, s.style.lineAlpha);
  }
  if (open_ && !current_.points.empty()) {
    const Style& st = current_.style;
    canvas.drawPath(current_.points, st.fill, st.fill && current_.points.size() >= 3, st.fillRgb,
                    st.fillAlpha, st.lineWidth, st.lineRgb, st.lineAlpha);
  }
}

}  // namespace rt
