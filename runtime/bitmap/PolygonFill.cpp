#include "runtime/bitmap/PolygonFill.h"

#include <algorithm>
#include <cmath>

#include "runtime/bitmap/PixelMath.h"

namespace rt {
namespace {

struct Edge {
  Point top, bottom;
  int winding;  // +1 going down, −1 going up
};

struct Crossing {
  double x;
  int winding;
  bool operator<(const Crossing& o) const { return x < o.x; }
};

std::vector<Edge> edgesOf(const std::vector<Polygon>& polygons) {
  std::vector<Edge> edges;
  for (const Polygon& p : polygons) {
    for (size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
        continue;
      // A level edge is never crossed by a row's centre line.
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  return edges;
}

// The first pixel whose centre lies past x. A centre exactly on an edge belongs to the
// shape when the edge is its right or bottom one, so shapes that share an edge never both
// cover a pixel on it.
int firstCentreAfter(double x) {
  return PixelRect::toPixel(std::floor(x + 0.5));
}

template <typename Blend>
void blendSpan(uint32_t* row, int x0, int x1, uint32_t colour, Blend blend) {
  for (int x = x0; x < x1; ++x) row[x] = blend(colour, row[x]);
}

}  // namespace

void paintSpan(uint32_t* row, int x0, int x1, uint32_t colour, BlendMode mode) {
  switch (mode) {
    case BlendMode::Multiply:
      return blendSpan(row, x0, x1, colour, pixel::Multiply{});
    case BlendMode::Screen:
      return blendSpan(row, x0, x1, colour, pixel::Screen{});
    case BlendMode::Overlay:
      return blendSpan(row, x0, x1, colour, pixel::Overlay{});
    case BlendMode::Normal:
      break;
  }
  if ((colour >> 24) == 255) {
    std::fill(row + x0, row + x1, colour);
  } else {
    blendSpan(row, x0, x1, colour, pixel::Normal{});
  }
}

void fillPolygons(BitmapData& target, const std::vector<Polygon>& polygons, FillRule rule,
                  uint32_t premultiplied, BlendMode blend, PixelRect area) {
  area = area.intersected({0, 0, target.width(), target.height()});
  if (area.empty() || (premultiplied == 0 && blend == BlendMode::Normal)) return;
  const std::vector<Edge> edges = edgesOf(polygons);
  if (edges.empty()) return;
  double top = edges[0].top.y, bottom = edges[0].bottom.y;
  for (const Edge& e : edges) {
    top = std::min(top, e.top.y);
    bottom = std::max(bottom, e.bottom.y);
  }
  // Rows whose centres lie below the top and no lower than the bottom.
  const int y0 = std::max(area.y0, firstCentreAfter(top));
  const int y1 = std::min(area.y1, firstCentreAfter(bottom));
  std::vector<Crossing> crossings;
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    // Each edge holds its bottom end and not its top one, so a row through a shared
    // corner counts it once.
    for (const Edge& e : edges) {
      if (!(cy > e.top.y && cy <= e.bottom.y)) continue;
      const double t = (cy - e.top.y) / (e.bottom.y - e.top.y);
      crossings.push_back({e.top.x + t * (e.bottom.x - e.top.x), e.winding});
    }
    std::sort(crossings.begin(), crossings.end());
    uint32_t* row = target.data() + size_t(y) * size_t(target.width());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].winding;
      const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      const int x0 = std::max(area.x0, firstCentreAfter(crossings[i].x));
      const int x1 = std::min(area.x1, firstCentreAfter(crossings[i + 1].x));
      if (x0 < x1) paintSpan(row, x0, x1, premultiplied, blend);
    }
  }
}

}  // namespace rt
