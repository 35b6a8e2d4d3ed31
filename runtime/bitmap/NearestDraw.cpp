#include "runtime/bitmap/NearestDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/bitmap/PixelMath.h"

namespace rt {
namespace {

struct Job {
  uint32_t* dst;
  int dstWidth;
  const uint32_t* src;
  int srcWidth, srcHeight;
  Matrix inverse;  // destination pixel centres to source coordinates
  PixelRect area;
  const ColorTransform* tint;
};

template <bool Tinted>
uint32_t texel(const Job& job, uint32_t p) {
  if constexpr (Tinted) return pixel::transformColor(p, *job.tint);
  return p;
}

// Scale and translation only: the source column of each destination column is the same on
// every row, so it is found once.
template <typename Blend, bool Tinted>
void drawAxisAligned(const Job& job, Blend blend) {
  const Matrix& m = job.inverse;
  thread_local std::vector<int> columns;
  columns.clear();
  int first = job.area.x1;
  for (int x = job.area.x0; x < job.area.x1; ++x) {
    const double u = m.a * (x + 0.5) + m.tx;
    if (!(u >= 0 && u < job.srcWidth)) continue;
    if (columns.empty()) first = x;
    columns.push_back(int(u));
  }
  if (columns.empty()) return;
  // At scale 1 the columns run on one by one, and a plain loop over both rows vectorises.
  const bool unscaled = columns.back() - columns.front() == int(columns.size()) - 1;
  const size_t n = columns.size();
  for (int y = job.area.y0; y < job.area.y1; ++y) {
    const double v = m.d * (y + 0.5) + m.ty;
    if (!(v >= 0 && v < job.srcHeight)) continue;
    const uint32_t* srcRow = job.src + size_t(v) * job.srcWidth;
    uint32_t* dstRow = job.dst + size_t(y) * job.dstWidth + first;
    if (unscaled) {
      const uint32_t* src = srcRow + columns.front();
      for (size_t i = 0; i < n; ++i) dstRow[i] = blend(texel<Tinted>(job, src[i]), dstRow[i]);
    } else {
      for (size_t i = 0; i < n; ++i)
        dstRow[i] = blend(texel<Tinted>(job, srcRow[columns[i]]), dstRow[i]);
    }
  }
}

template <typename Blend, bool Tinted>
void drawGeneral(const Job& job, Blend blend) {
  const Matrix& m = job.inverse;
  for (int y = job.area.y0; y < job.area.y1; ++y) {
    const double cy = y + 0.5, cx = job.area.x0 + 0.5;
    const double u0 = m.a * cx + m.c * cy + m.tx;
    const double v0 = m.b * cx + m.d * cy + m.ty;
    uint32_t* dstRow = job.dst + size_t(y) * job.dstWidth;
    for (int x = job.area.x0; x < job.area.x1; ++x) {
      const int i = x - job.area.x0;
      const double u = u0 + m.a * i, v = v0 + m.b * i;
      if (!(u >= 0 && v >= 0 && u < job.srcWidth && v < job.srcHeight)) continue;
      const uint32_t s = job.src[size_t(v) * job.srcWidth + size_t(u)];
      dstRow[x] = blend(texel<Tinted>(job, s), dstRow[x]);
    }
  }
}

template <typename Blend>
void run(const Job& job) {
  const bool tinted = job.tint != nullptr && !job.tint->isIdentity();
  const bool axisAligned = job.inverse.b == 0 && job.inverse.c == 0;
  if (axisAligned)
    tinted ? drawAxisAligned<Blend, true>(job, Blend{})
           : drawAxisAligned<Blend, false>(job, Blend{});
  else
    tinted ? drawGeneral<Blend, true>(job, Blend{}) : drawGeneral<Blend, false>(job, Blend{});
}

}  // namespace

PixelRect imageBounds(const Matrix& m, int width, int height) {
  const Point corners[] = {m.transformPoint({0, 0}), m.transformPoint({double(width), 0}),
                           m.transformPoint({0, double(height)}),
                           m.transformPoint({double(width), double(height)})};
  double l = corners[0].x, r = l, t = corners[0].y, b = t;
  for (const Point& p : corners) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  return {PixelRect::toPixel(std::floor(l)), PixelRect::toPixel(std::floor(t)),
          PixelRect::toPixel(std::ceil(r)), PixelRect::toPixel(std::ceil(b))};
}

void drawNearest(BitmapData& target, const BitmapData& source, const Matrix& matrix,
                 const ColorTransform* colorTransform, BlendMode blend, PixelRect area) {
  const double det = matrix.a * matrix.d - matrix.b * matrix.c;
  if (det == 0 || !std::isfinite(det) || !std::isfinite(matrix.tx) || !std::isfinite(matrix.ty))
    return;
  area = area.intersected(imageBounds(matrix, source.width(), source.height()));
  if (area.empty()) return;
  Job job{target.data(),   target.width(), source.data(), source.width(),
          source.height(), matrix,         area,          colorTransform};
  job.inverse.invert();
  switch (blend) {
    case BlendMode::Multiply:
      return run<pixel::Multiply>(job);
    case BlendMode::Screen:
      return run<pixel::Screen>(job);
    case BlendMode::Overlay:
      return run<pixel::Overlay>(job);
    case BlendMode::Normal:
      break;
  }
  run<pixel::Normal>(job);
}

}  // namespace rt
