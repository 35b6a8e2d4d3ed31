#include "runtime/bitmap/BitmapData.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

int clampSize(int v) {
  return std::clamp(v, 0, 8191);
}

// Integer pixel bounds of a rectangle: the provider's rule is to truncate toward zero.
struct IRect {
  int x0, y0, x1, y1;
};

IRect toIRect(const Rectangle& r) {
  const int x0 = int(r.x);
  const int y0 = int(r.y);
  return {x0, y0, x0 + int(r.width), y0 + int(r.height)};
}

inline uint32_t div255(uint32_t x) {
  return (x + (x >> 8) + 0x80) >> 8;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(clampSize(width)),
      height_(clampSize(height)),
      transparent_(transparent),
      pixels_(size_t(width_) * size_t(height_),
              premultiply(transparent ? fillColor : (fillColor | 0xFF000000u))) {}

uint32_t BitmapData::premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  const uint32_t r = ((argb >> 16) & 0xFF) * a + 127;
  const uint32_t g = ((argb >> 8) & 0xFF) * a + 127;
  const uint32_t b = (argb & 0xFF) * a + 127;
  return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}

uint32_t BitmapData::unmultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unmultiply(pixels_[size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000u;
  pixels_[size_t(y) * width_ + x] = premultiply(argb);
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  if (!transparent_) argb |= 0xFF000000u;
  const IRect ir = toIRect(r);
  const int x0 = std::max(ir.x0, 0), y0 = std::max(ir.y0, 0);
  const int x1 = std::min(ir.x1, width_), y1 = std::min(ir.y1, height_);
  const uint32_t p = premultiply(argb);
  for (int y = y0; y < y1; ++y)
    std::fill(&pixels_[size_t(y) * width_ + x0], &pixels_[size_t(y) * width_ + x1], p);
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                            bool mergeAlpha) {
  IRect s = toIRect(sourceRect);
  int dx = int(destPoint.x), dy = int(destPoint.y);
  // Clip to the source.
  if (s.x0 < 0) {
    dx -= s.x0;
    s.x0 = 0;
  }
  if (s.y0 < 0) {
    dy -= s.y0;
    s.y0 = 0;
  }
  s.x1 = std::min(s.x1, source.width_);
  s.y1 = std::min(s.y1, source.height_);
  // Clip to the destination.
  if (dx < 0) {
    s.x0 -= dx;
    dx = 0;
  }
  if (dy < 0) {
    s.y0 -= dy;
    dy = 0;
  }
  s.x1 = std::min(s.x1, s.x0 + (width_ - dx));
  s.y1 = std::min(s.y1, s.y0 + (height_ - dy));
  if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
  const bool merge = mergeAlpha && transparent_;
  for (int y = s.y0; y < s.y1; ++y) {
    const uint32_t* src = &source.pixels_[size_t(y) * source.width_ + s.x0];
    uint32_t* dst = &pixels_[size_t(dy + y - s.y0) * width_ + dx];
    const int n = s.x1 - s.x0;
    if (!merge) {
      if (transparent_) {
        std::copy(src, src + n, dst);
      } else {
        for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
      }
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t sp = src[i];
      const uint32_t sa = sp >> 24;
      if (sa == 255) {
        dst[i] = sp;
        continue;
      }
      if (sa == 0) continue;
      const uint32_t dp = dst[i];
      const uint32_t inv = 255 - sa;
      uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = ((sp >> shift) & 0xFF) + div255(((dp >> shift) & 0xFF) * inv);
        out |= std::min<uint32_t>(c, 255) << shift;
      }
      dst[i] = out;
    }
  }
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  return std::make_shared<BitmapData>(*this);
}

}  // namespace rt
