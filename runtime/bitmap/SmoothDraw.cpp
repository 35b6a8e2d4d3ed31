#include "runtime/bitmap/SmoothDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/bitmap/NearestDraw.h"
#include "runtime/bitmap/PixelMath.h"

namespace rt {
namespace {

// Weights are in 256ths, as 8-bit channels allow without overflow in two channels a lane.
constexpr int kSteps = 256;

uint32_t mix(uint32_t x, uint32_t wx, uint32_t y, uint32_t wy) {
  uint32_t rb = (x & 0x00FF00FFu) * wx + (y & 0x00FF00FFu) * wy;
  rb = (rb >> 8) & 0x00FF00FFu;
  uint32_t ag = ((x >> 8) & 0x00FF00FFu) * wx + ((y >> 8) & 0x00FF00FFu) * wy;
  ag &= 0xFF00FF00u;
  return rb | ag;
}

// Positions in 1/65536ths of a texel. Each pixel samples a hair above and left of its
// centre, so that a centre exactly between two texels takes the upper or left one.
int64_t toFixed(double v) {
  return int64_t(std::floor(std::clamp(v, -1e9, 1e9) * 65536.0)) - 1;
}

struct Sampler {
  const uint32_t* pixels;
  int width, height;
  // Under a plain move no pixel lies between texels but at a tie: each takes one texel.
  bool moveOnly;

  // Whether the position falls inside the source.
  bool inside(int64_t u, int64_t v) const {
    return u >= 0 && v >= 0 && u < int64_t(width) << 16 && v < int64_t(height) << 16;
  }

  // The smoothed texel at (u, v), measured from the source's top-left corner.
  uint32_t operator()(int64_t u, int64_t v) const {
    if (moveOnly) return pixels[size_t(v >> 16) * size_t(width) + size_t(u >> 16)];
    // Measured from texel centres, the whole part picks the texels and the rest weighs them.
    const int64_t fu = u - 32768, fv = v - 32768;
    const uint32_t wx = uint32_t(fu & 0xFFFF) >> 8, wy = uint32_t(fv & 0xFFFF) >> 8;
    const int u0 = int(fu >> 16), v0 = int(fv >> 16);
    const int x0 = clampTo(u0, width), x1 = clampTo(u0 + 1, width);
    const int y0 = clampTo(v0, height), y1 = clampTo(v0 + 1, height);
    const uint32_t* top = pixels + size_t(y0) * size_t(width);
    const uint32_t* bottom = pixels + size_t(y1) * size_t(width);
    const uint32_t left = mix(top[x0], kSteps - wy, bottom[x0], wy);
    const uint32_t right = mix(top[x1], kSteps - wy, bottom[x1], wy);
    return mix(left, kSteps - wx, right, wx);
  }

  static int clampTo(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); }
};

template <typename Blend>
void run(BitmapData& target, const Sampler& sample, const Matrix& inverse, uint32_t fade,
         PixelRect area, Blend blend) {
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = target.data() + size_t(y) * size_t(target.width());
    const double cy = y + 0.5;
    for (int x = area.x0; x < area.x1; ++x) {
      const double cx = x + 0.5;
      const int64_t u = toFixed(inverse.a * cx + inverse.c * cy + inverse.tx);
      const int64_t v = toFixed(inverse.b * cx + inverse.d * cy + inverse.ty);
      if (!sample.inside(u, v)) continue;
      uint32_t s = sample(u, v);
      if (fade != 255) s = pixel::byteMul(s, fade);
      row[x] = blend(s, row[x]);
    }
  }
}

}  // namespace

void drawSmooth(BitmapData& target, const BitmapData& source, const Matrix& matrix, double opacity,
                BlendMode blend, PixelRect area) {
  const double det = matrix.a * matrix.d - matrix.b * matrix.c;
  if (det == 0 || !std::isfinite(det) || !std::isfinite(matrix.tx) || !std::isfinite(matrix.ty))
    return;
  if (source.width() == 0 || source.height() == 0) return;
  area = area.intersected(imageBounds(matrix, source.width(), source.height()))
             .intersected({0, 0, target.width(), target.height()});
  const uint32_t fade = pixel::opacityFactor(opacity);
  if (area.empty() || fade == 0) return;
  // A plain move lands on whole pixels, where smoothing has nothing to blend.
  const bool moveOnly = pixel::isMove(matrix);
  Matrix inverse = moveOnly ? pixel::wholeMove(matrix) : matrix;
  inverse.invert();
  const Sampler sample{source.data(), source.width(), source.height(), moveOnly};
  switch (blend) {
    case BlendMode::Multiply:
      return run(target, sample, inverse, fade, area, pixel::Multiply{});
    case BlendMode::Screen:
      return run(target, sample, inverse, fade, area, pixel::Screen{});
    case BlendMode::Overlay:
      return run(target, sample, inverse, fade, area, pixel::Overlay{});
    case BlendMode::Normal:
      break;
  }
  run(target, sample, inverse, fade, area, pixel::Normal{});
}

}  // namespace rt
