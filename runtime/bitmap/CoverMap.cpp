#include "runtime/bitmap/CoverMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/bitmap/BitmapData.h"
#include "runtime/geom/Matrix.h"

namespace rt {
namespace {

// How far inside the core's edges a sure texel must fall, in texels: far more than the
// rounding of any draw's arithmetic, far less than a pixel.
constexpr double kMargin = 1.0 / 64;
// The fewest rows an opaque band needs to be kept.
constexpr int kShortestBand = 3;

// The longest run of opaque texels on a row, as [first, last); {0, 0} when there is none.
std::pair<int, int> longestOpaqueRun(const uint32_t* row, int width) {
  std::pair<int, int> best{0, 0};
  for (int x = 0; x < width;) {
    if ((row[x] >> 24) != 0xFF) {
      ++x;
      continue;
    }
    const int first = x;
    while (x < width && (row[x] >> 24) == 0xFF) ++x;
    if (x - first > best.second - best.first) best = {first, x};
  }
  return best;
}

}  // namespace

void CoverMap::reset(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    latest_.assign(size_t(width_) * size_t(height_), 0);
  } else {
    for (int y = marked_.y0; y < marked_.y1; ++y)
      std::fill_n(latest_.begin() + std::ptrdiff_t(size_t(y) * size_t(width_) + size_t(marked_.x0)),
                  marked_.x1 - marked_.x0, uint16_t(0));
  }
  marked_ = {};
}

void CoverMap::mark(PixelRect area, uint16_t order) {
  area = area.intersected({0, 0, width_, height_});
  if (area.empty() || order == 0 || order > kLastOrder) return;
  for (int y = area.y0; y < area.y1; ++y)
    std::fill_n(latest_.begin() + std::ptrdiff_t(size_t(y) * size_t(width_) + size_t(area.x0)),
                area.x1 - area.x0, order);
  marked_ = marked_.empty()
                ? area
                : PixelRect{std::min(marked_.x0, area.x0), std::min(marked_.y0, area.y0),
                            std::max(marked_.x1, area.x1), std::max(marked_.y1, area.y1)};
}

int CoverMap::nextWhere(const uint16_t* row, int x, int to, uint16_t order, bool covered) const {
#if defined(__SSE2__)
  // Draw numbers stay below 0x8000, so a signed comparison of 16-bit lanes serves.
  const __m128i limit = _mm_set1_epi16(int16_t(order));
  for (; x + 8 <= to; x += 8) {
    const __m128i later =
        _mm_cmpgt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), limit);
    int mask = _mm_movemask_epi8(later);
    if (!covered) mask = ~mask & 0xFFFF;
    if (mask != 0) return x + __builtin_ctz(unsigned(mask)) / 2;
  }
#endif
  for (; x < to; ++x)
    if ((row[x] > order) == covered) return x;
  return to;
}

PixelRect CoverMap::opaqueImage(const PixelRect& core, const Matrix& matrix,
                                const PixelRect& bounds) {
  if (core.empty()) return {};
  const Matrix& m = matrix;
  // Upright within 45°, not mirrored: the image of each edge of the core stays on its side.
  if (!(m.a > 0 && m.d > 0 && std::fabs(m.b) < m.a && std::fabs(m.c) < m.d)) return {};
  const double x0 = core.x0 + kMargin, x1 = core.x1 - kMargin;
  const double y0 = core.y0 + kMargin, y1 = core.y1 - kMargin;
  const Point p00 = m.transformPoint({x0, y0}), p10 = m.transformPoint({x1, y0});
  const Point p01 = m.transformPoint({x0, y1}), p11 = m.transformPoint({x1, y1});
  const double left = std::max(p00.x, p01.x), right = std::min(p10.x, p11.x);
  const double top = std::max(p00.y, p10.y), bottom = std::min(p01.y, p11.y);
  if (!(left < right && top < bottom)) return {};
  // The pixels whose centres lie inside that upright box.
  const PixelRect box =
      PixelRect{PixelRect::toPixel(std::ceil(left - 0.5)), PixelRect::toPixel(std::ceil(top - 0.5)),
                PixelRect::toPixel(std::floor(right - 0.5)) + 1,
                PixelRect::toPixel(std::floor(bottom - 0.5)) + 1}
          .intersected(bounds);
  if (box.empty()) return {};
  // Every centre of the box maps inside the core if its four corner centres do (the map is
  // affine): check them through the inverse, as a draw finds its texels, with half the margin
  // to spare for rounding.
  Matrix inverse = m;
  inverse.invert();
  const std::array<Point, 4> corners{
      Point{box.x0 + 0.5, box.y0 + 0.5}, Point{box.x1 - 0.5, box.y0 + 0.5},
      Point{box.x0 + 0.5, box.y1 - 0.5}, Point{box.x1 - 0.5, box.y1 - 0.5}};
  for (const Point& corner : corners) {
    const Point t = inverse.transformPoint(corner);
    if (!(t.x >= core.x0 + kMargin / 2 && t.x <= core.x1 - kMargin / 2 &&
          t.y >= core.y0 + kMargin / 2 && t.y <= core.y1 - kMargin / 2))
      return {};
  }
  return box;
}

std::vector<PixelRect> CoverMap::opaqueBands(const BitmapData& picture) {
  std::vector<PixelRect> bands;
  const int w = picture.width();
  for (int y = 0; y < picture.height(); ++y) {
    const auto [first, last] = longestOpaqueRun(picture.data() + size_t(y) * size_t(w), w);
    if (first == last) continue;
    PixelRect* above = bands.empty() ? nullptr : &bands.back();
    if (above != nullptr && above->y1 == y && above->x0 == first && above->x1 == last)
      above->y1 = y + 1;
    else
      bands.push_back({first, y, last, y + 1});
  }
  // A band of a row or two covers next to nothing once turned: it is not worth its marking.
  std::erase_if(bands, [](const PixelRect& band) { return band.y1 - band.y0 < kShortestBand; });
  return bands;
}

}  // namespace rt
