/*
 * Fits a stage into an area and resamples its picture to that size. The constructor fixes the
 * placed rectangle, which both the pointer mapping and the scaling then use. Scaling works out
 * source indices and weights once per column and once per row, then blends across and down for
 * each output pixel.
 */
#include "web/StageFit.h"

#include <algorithm>
#include <cmath>

namespace web {

StageFit::StageFit(int stageWidth, int stageHeight, int areaWidth, int areaHeight)
    : stageWidth_(stageWidth), stageHeight_(stageHeight) {
  if (stageWidth <= 0 || stageHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return;
  // The tighter side sets the scale: a 550 × 400 stage in 1000 × 1000 gets 1000 × 727, with y 136.
  const double s = std::min(double(areaWidth) / stageWidth, double(areaHeight) / stageHeight);
  width_ = std::clamp(int(std::lround(stageWidth * s)), 1, areaWidth);
  height_ = std::clamp(int(std::lround(stageHeight * s)), 1, areaHeight);
  x_ = (areaWidth - width_) / 2;
  y_ = (areaHeight - height_) / 2;
}

double StageFit::stageX(double areaX) const {
  return width_ ? (areaX - x_) * stageWidth_ / width_ : 0;
}

double StageFit::stageY(double areaY) const {
  return height_ ? (areaY - y_) * stageHeight_ / height_ : 0;
}

std::vector<StageFit::Tap> StageFit::taps(int source, int target) {
  std::vector<Tap> t(size_t(std::max(target, 0)));
  if (target % source == 0) {
    // A whole scale: every output pixel is one game pixel.
    const int k = target / source;
    for (int i = 0; i < target; ++i) t[size_t(i)] = {i / k, i / k, 0};
    return t;
  }
  // Bilinear over the picture enlarged (nearest) by the whole part of the scale, so only the
  // seams between game pixels are blended.
  const int k = std::max(1, target / source);
  // For source 2 and target 5, k is 2 and big is 4: only the middle output pixel mixes both game
  // pixels, with weight 128.
  const int big = source * k;
  for (int i = 0; i < target; ++i) {
    const double p = (i + 0.5) * big / target - 0.5;
    const int i0 = std::clamp(int(std::floor(p)), 0, big - 1);
    const int i1 = std::min(i0 + 1, big - 1);
    const int w = std::clamp(int(std::lround((p - std::floor(p)) * 256)), 0, 256);
    t[size_t(i)] = {i0 / k, i1 / k, p < 0 ? 0 : w};
  }
  return t;
}

namespace {

uint32_t mix(uint32_t a, uint32_t b, int w) {
  if (w == 0 || a == b) return a;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
    // The weights add up to 256 and 128 rounds, so a channel peaks at 255 and cannot spill into
    // the next.
    out |= uint32_t((ca * (256 - w) + cb * w + 128) >> 8) << shift;
  }
  return out;
}

}  // namespace

void StageFit::scale(const rt::BitmapData& stage, std::vector<uint32_t>& out) const {
  out.resize(size_t(width_) * size_t(height_));
  // An empty result also covers a fit built from a non-positive size, which would otherwise have
  // taps divide by zero.
  if (out.empty() || stage.width() != stageWidth_ || stage.height() != stageHeight_) return;
  const auto cols = taps(stageWidth_, width_);
  const auto rows = taps(stageHeight_, height_);
  const uint32_t* src = stage.data();
  uint32_t* dst = out.data();
  for (const Tap& r : rows) {
    const uint32_t* ra = src + size_t(r.a) * size_t(stageWidth_);
    const uint32_t* rb = src + size_t(r.b) * size_t(stageWidth_);
    for (const Tap& c : cols)
      *dst++ = mix(mix(ra[c.a], ra[c.b], c.w), mix(rb[c.a], rb[c.b], c.w), r.w);
  }
}

}  // namespace web
