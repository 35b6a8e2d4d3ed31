#include "runtime/display/StageScaler.h"

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWeightOne = 256;

// Red and blue, then alpha and green, each pair in the two halves of one 32-bit word: with
// weights summing to 256 no half can exceed 255 × 256 + 128, so the pairs never carry.
uint32_t mix(const uint32_t* pixels, size_t step, const int* index, const uint32_t* weight,
             int count) {
  // Most screen pixels lie inside one source pixel.
  if (count == 1) return pixels[size_t(index[0]) * step];
  uint32_t rb = 0;
  uint32_t ag = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t p = pixels[size_t(index[i]) * step];
    rb += (p & 0x00FF00FFu) * weight[i];
    ag += ((p >> 8) & 0x00FF00FFu) * weight[i];
  }
  return (((rb + 0x00800080u) >> 8) & 0x00FF00FFu) | ((ag + 0x00800080u) & 0xFF00FF00u);
}

}  // namespace

StageScaler::Axis StageScaler::coverage(int sourceLength, int screenLength) {
  // Screen pixel d spans [d, d + 1) of the picture, which is [d·S, (d + 1)·S) of the source
  // measured in units of 1/P (S source pixels, P picture pixels); source pixel i spans
  // [i·P, (i + 1)·P) in the same units. Everything stays in whole numbers.
  Axis axis;
  const int64_t s = sourceLength;
  const int64_t p = screenLength;
  for (int64_t d = 0; d < p; ++d) {
    const int64_t lo = d * s;
    const int64_t hi = lo + s;
    axis.first.push_back(int(axis.index.size()));
    uint32_t given = 0;
    int taps = 0;
    for (int64_t i = lo / p; i < s && i * p < hi; ++i) {
      const int64_t overlap = std::min(hi, (i + 1) * p) - std::max(lo, i * p);
      const auto w = uint32_t((overlap * kWeightOne + s / 2) / s);
      if (w == 0) continue;
      axis.index.push_back(int(i));
      axis.weight.push_back(w);
      given += w;
      ++taps;
    }
    // Rounding may leave the sum a step off; the largest share takes the difference so that
    // a flat colour stays exactly that colour.
    const auto begin = axis.weight.end() - taps;
    auto largest = std::max_element(begin, axis.weight.end());
    *largest = *largest + kWeightOne - given;
    axis.count.push_back(taps);
  }
  return axis;
}

void StageScaler::prepare(const StageFit& fit) {
  if (prepared_ && fit == fit_) return;
  fit_ = fit;
  prepared_ = true;
  columns_ = fit.whole() ? Axis{} : coverage(fit.stage().width, fit.width());
  rows_ = fit.whole() ? Axis{} : coverage(fit.stage().height, fit.height());
}

void StageScaler::draw(const BitmapData& source, const StageFit& fit, BitmapData& target) {
  if (source.width() != fit.stage().width || source.height() != fit.stage().height ||
      target.width() != fit.area().width || target.height() != fit.area().height)
    return;
  prepare(fit);
  fillBorders(target);
  if (fit.width() <= 0 || fit.height() <= 0) return;
  if (fit.whole())
    drawWhole(source, target);
  else
    drawCovered(source, target);
}

void StageScaler::fillBorders(BitmapData& target) const {
  const int w = target.width();
  uint32_t* out = target.data();
  for (int y = 0; y < target.height(); ++y) {
    uint32_t* row = out + size_t(y) * size_t(w);
    if (y < fit_.y() || y >= fit_.y() + fit_.height()) {
      std::fill(row, row + w, kBlack);
      continue;
    }
    std::fill(row, row + fit_.x(), kBlack);
    std::fill(row + fit_.x() + fit_.width(), row + w, kBlack);
  }
}

void StageScaler::drawWhole(const BitmapData& source, BitmapData& target) const {
  const int k = fit_.factor();
  const int sw = source.width();
  const size_t tw = size_t(target.width());
  for (int y = 0; y < source.height(); ++y) {
    const uint32_t* in = source.data() + size_t(y) * size_t(sw);
    uint32_t* first = target.data() + size_t(fit_.y() + y * k) * tw + size_t(fit_.x());
    if (k == 1) {
      std::memcpy(first, in, size_t(sw) * sizeof(uint32_t));
      continue;
    }
    for (int x = 0; x < sw; ++x) std::fill(first + x * k, first + (x + 1) * k, in[x]);
    for (int r = 1; r < k; ++r)
      std::memcpy(first + size_t(r) * tw, first, size_t(sw * k) * sizeof(uint32_t));
  }
}

void StageScaler::drawCovered(const BitmapData& source, BitmapData& target) {
  const int pw = fit_.width();
  const int sw = source.width();
  wide_.resize(size_t(pw) * size_t(source.height()));
  for (int y = 0; y < source.height(); ++y) {
    const uint32_t* in = source.data() + size_t(y) * size_t(sw);
    uint32_t* out = wide_.data() + size_t(y) * size_t(pw);
    for (int x = 0; x < pw; ++x) {
      const int f = columns_.first[size_t(x)];
      out[x] = mix(in, 1, &columns_.index[size_t(f)], &columns_.weight[size_t(f)],
                   columns_.count[size_t(x)]);
    }
  }
  const size_t tw = size_t(target.width());
  for (int y = 0; y < fit_.height(); ++y) {
    const int f = rows_.first[size_t(y)];
    uint32_t* out = target.data() + size_t(fit_.y() + y) * tw + size_t(fit_.x());
    if (rows_.count[size_t(y)] == 1) {
      const size_t row = size_t(rows_.index[size_t(f)]) * size_t(pw);
      std::memcpy(out, wide_.data() + row, size_t(pw) * sizeof(uint32_t));
      continue;
    }
    for (int x = 0; x < pw; ++x)
      out[x] = mix(wide_.data() + x, size_t(pw), &rows_.index[size_t(f)], &rows_.weight[size_t(f)],
                   rows_.count[size_t(y)]);
  }
}

}  // namespace rt
