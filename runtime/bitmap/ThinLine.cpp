#include "runtime/bitmap/ThinLine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {
namespace {

using Pixel = std::pair<int, int>;  // row, column: sorted, a row's pixels lie together

int cell(double v) {
  return PixelRect::toPixel(std::floor(v));
}

// The steps are limited to the area, so a line far longer than the picture costs no more.
void addSegment(std::vector<Pixel>& out, Point a, Point b, const PixelRect& area) {
  const bool alongX = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
  if (!alongX) {
    std::swap(a.x, a.y);
    std::swap(b.x, b.y);
  }
  if (a.x > b.x) std::swap(a, b);
  const double slope = b.x == a.x ? 0 : (b.y - a.y) / (b.x - a.x);
  const int from = alongX ? area.x0 : area.y0, to = alongX ? area.x1 : area.y1;
  for (int major = std::max(cell(a.x), from), last = std::min(cell(b.x), to - 1); major <= last;
       ++major) {
    const double along = std::clamp(double(major), a.x, b.x);
    const int minor = cell(a.y + (along - a.x) * slope);
    out.push_back(alongX ? Pixel{minor, major} : Pixel{major, minor});
  }
}

}  // namespace

void drawThinLine(BitmapData& target, const std::vector<Point>& points, bool closed,
                  uint32_t premultiplied, BlendMode blend, PixelRect area) {
  area = area.intersected({0, 0, target.width(), target.height()});
  if (area.empty() || points.empty()) return;
  for (const Point& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  std::vector<Pixel> pixels;
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i)
    addSegment(pixels, points[i], points[(i + 1) % points.size()], area);
  // Where segments meet, and where a line doubles back, a pixel is still painted once.
  std::sort(pixels.begin(), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  for (const auto& [y, x] : pixels) {
    if (y < area.y0 || y >= area.y1 || x < area.x0 || x >= area.x1) continue;
    paintSpan(target.data() + size_t(y) * size_t(target.width()), x, x + 1, premultiplied, blend);
  }
}

}  // namespace rt
