#include "runtime/display/StageScaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/bitmap/WideVectors.h"
#include "runtime/display/WideMix.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWeightOne = 256;

// Red and blue, then alpha and green, each pair in the two halves of one 32-bit word: with
// weights summing to 256 no half can exceed 255 × 256 + 128, so the pairs never carry.
// tap(i) is the i-th of the count pixels.
template <typename Tap>
uint32_t mixTaps(const uint32_t* weight, int count, Tap tap) {
  uint32_t rb = 0;
  uint32_t ag = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t p = tap(i);
    rb += (p & 0x00FF00FFu) * weight[i];
    ag += ((p >> 8) & 0x00FF00FFu) * weight[i];
  }
  return (((rb + 0x00800080u) >> 8) & 0x00FF00FFu) | ((ag + 0x00800080u) & 0xFF00FF00u);
}

#if defined(__SSE2__)
// The channels of two pixels (the low or the high half of p) as 16-bit lanes.
inline __m128i widenLow(__m128i p) {
  return _mm_unpacklo_epi8(p, _mm_setzero_si128());
}
inline __m128i widenHigh(__m128i p) {
  return _mm_unpackhi_epi8(p, _mm_setzero_si128());
}
// acc plus widened channels times their lane weights.
inline __m128i addWeighted(__m128i acc, __m128i channels, __m128i weights) {
  return _mm_add_epi16(acc, _mm_mullo_epi16(channels, weights));
}
// Lanes of weighted sums (rounding already added) back to pixels: the high byte of each.
inline __m128i narrow(__m128i lo, __m128i hi) {
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}
#endif

// One row of the picture from a source row: out[x] mixes the taps of screen column x. With
// SSE2, each column's taps go two pixels to a vector, their channels in 16-bit lanes with the
// column's lane weights (the same sums and rounding as mixTaps), four columns at a time.
template <int Taps>
void mixColumns(const uint32_t* in, const int* start, const uint32_t* weight,
                [[maybe_unused]] const uint16_t* lanes16, int taps, uint32_t* out, int n) {
  const int k = Taps > 0 ? Taps : taps;
  int x = 0;
#if defined(__SSE2__)
  if constexpr (Taps == 2)
    if (wideVectors()) x = mixColumnsWide2(in, start, lanes16, out, x, n);
  const auto* lanes = reinterpret_cast<const __m128i*>(lanes16);
  const int pairs = (k + 1) / 2;
  const auto sums = [&](int column) {
    const uint32_t* p = in + start[column];
    const __m128i* w = lanes + size_t(column) * size_t(pairs);
    __m128i acc = _mm_setzero_si128();
    for (int j = 0; j < k / 2; ++j) {
      const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 2 * j));
      acc = addWeighted(acc, widenLow(two), _mm_loadu_si128(w + j));
    }
    if (k % 2 != 0) {
      const __m128i one = _mm_cvtsi32_si128(int32_t(p[k - 1]));
      acc = addWeighted(acc, widenLow(one), _mm_loadu_si128(w + k / 2));
    }
    return acc;
  };
  // The two columns' sums side by side, rounding added.
  const auto both = [&](int column) {
    const __m128i a = sums(column);
    const __m128i b = sums(column + 1);
    return _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)),
                         _mm_set1_epi16(0x80));
  };
  for (; x + 4 <= n; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), narrow(both(x), both(x + 2)));
  for (; x + 2 <= n; x += 2) {
    const __m128i t = both(x);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), narrow(t, t));
  }
#endif
  for (; x < n; ++x)
    out[x] = mixTaps(weight + size_t(x) * size_t(k), k, [&](int i) { return in[start[x] + i]; });
}

// One screen row from the picture-wide rows it covers: out[x] mixes pixel x of source row
// start + k by weight[k], that row held in slot (start + k) % count of the band. The weights
// hold along the whole row, so with SSE2 four pixels go at a time, each channel in a 16-bit
// lane (the same sums and rounding as mixTaps); where the number of taps is fixed, the rows
// and the weights spread over the lanes are found once per row.
template <int Taps>
void mixRows(const uint32_t* band, size_t stride, int start, const uint32_t* weight, int taps,
             uint32_t* out, int n) {
  const int count = Taps > 0 ? Taps : taps;
  const auto row = [&](int k) { return band + size_t((start + k) % count) * stride; };
  int x = 0;
#if defined(__SSE2__)
  const auto mixFours = [&](auto rowAt, auto lanes) {
    for (; x + 4 <= n; x += 4) {
      __m128i lo = _mm_set1_epi16(0x80);
      __m128i hi = lo;
      for (int k = 0; k < count; ++k) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowAt(k) + x));
        lo = addWeighted(lo, widenLow(p), lanes(k));
        hi = addWeighted(hi, widenHigh(p), lanes(k));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), narrow(lo, hi));
    }
  };
  if constexpr (Taps > 0) {
    const uint32_t* rows[Taps];
    __m128i spread[Taps];
    for (int k = 0; k < Taps; ++k) {
      rows[k] = row(k);
      spread[k] = _mm_set1_epi16(int16_t(weight[k]));
    }
    if (wideVectors()) x = mixRowsWide(rows, weight, Taps, out, x, n);
    mixFours([&](int k) { return rows[k]; }, [&](int k) { return spread[k]; });
  } else {
    mixFours(row, [&](int k) { return _mm_set1_epi16(int16_t(weight[k])); });
  }
#endif
  for (; x < n; ++x) out[x] = mixTaps(weight, count, [&](int k) { return row(k)[x]; });
}

// The screen's picture is read by the window system, not by us: where its rows allow, they
// are written past the caches, which spares reading in the lines they replace. (Call
// finishStreaming() once they are all written.)
inline uintptr_t misalign(const uint32_t* p) {
  return reinterpret_cast<uintptr_t>(p) & 15;
}

#if defined(__SSE2__)
// Four pixels to `at`, past the caches (at a multiple of 16 bytes) or not.
template <bool Past>
inline void storeFour(uint32_t* at, __m128i v) {
  if constexpr (Past)
    _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
  else
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// Each of in's pixels from x on twice over into rows a and b, four at a time while four are
// left; returns where it stopped.
template <bool Past>
size_t doubledFours(const uint32_t* in, uint32_t* a, uint32_t* b, size_t x, size_t n) {
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i lo = _mm_unpacklo_epi32(p, p), hi = _mm_unpackhi_epi32(p, p);
    storeFour<Past>(a + 2 * x, lo);
    storeFour<Past>(a + 2 * x + 4, hi);
    storeFour<Past>(b + 2 * x, lo);
    storeFour<Past>(b + 2 * x + 4, hi);
  }
  return x;
}
#endif

void streamRow(uint32_t* out, const uint32_t* in, size_t n) {
  size_t x = 0;
#if defined(__SSE2__)
  if (misalign(out) % 4 == 0) {
    for (; x < n && misalign(out + x) != 0; ++x) out[x] = in[x];
    for (; x + 4 <= n; x += 4)
      storeFour<true>(out + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
  }
#endif
  std::copy(in + x, in + n, out + x);
}

void finishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// Every one of the n pixels twice over, into two rows.
void doubled(const uint32_t* in, uint32_t* a, uint32_t* b, size_t n) {
  size_t x = 0;
#if defined(__SSE2__)
  // Past the caches where both rows reach a multiple of 16 bytes at the same pixel.
  if (misalign(a) == misalign(b) && misalign(a) % 8 == 0) {
    if (misalign(a) != 0 && n > 0) a[0] = a[1] = b[0] = b[1] = in[x++];
    x = doubledFours<true>(in, a, b, x, n);
  }
  x = doubledFours<false>(in, a, b, x, n);
#endif
  for (; x < n; ++x) a[2 * x] = a[2 * x + 1] = b[2 * x] = b[2 * x + 1] = in[x];
}

// Two-tap weights for eight screen pixels at a time: per group of eight from a multiple of
// eight, the first taps' weights for pixels 0, 1, 4, 5 and then 2, 3, 6, 7 (the order in
// which a 256-bit unpack spreads eight pixels' channels), then the second taps' likewise;
// each weight four times, once per channel.
std::vector<uint16_t> groupLanes(const std::vector<uint32_t>& weight, size_t pixels) {
  constexpr size_t kOrder[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  const size_t groups = (pixels + 7) / 8;
  std::vector<uint16_t> lanes(groups * 64, 0);
  for (size_t g = 0; g < groups; ++g)
    for (size_t tap = 0; tap < 2; ++tap)
      for (size_t k = 0; k < 8; ++k) {
        const size_t d = g * 8 + kOrder[k];
        if (d < pixels)
          std::fill_n(&lanes[g * 64 + tap * 32 + k * 4], 4, uint16_t(weight[d * 2 + tap]));
      }
  return lanes;
}

// The shares of the source pixels from lo / p on in the span [lo, lo + s) (units of 1/p of
// a source pixel), rounded on the running total so that they always add up to 256.
std::vector<uint32_t> runningShares(int64_t lo, int64_t s, int64_t p) {
  std::vector<uint32_t> share;
  const int64_t hi = lo + s;
  uint32_t given = 0;
  for (int64_t i = lo / p; i < s && i * p < hi; ++i) {
    const int64_t covered = std::min(hi, (i + 1) * p) - lo;
    const auto total = uint32_t((covered * kWeightOne + s / 2) / s);
    share.push_back(total - given);
    given = total;
  }
  while (!share.empty() && share.back() == 0) share.pop_back();
  return share;
}

}  // namespace

StageScaler::Axis StageScaler::coverage(int stageLength, int screenLength, int scale) {
  // Screen pixel d spans [d, d + 1) of the picture, which is [d·S, (d + 1)·S) of the stage
  // measured in units of 1/P (S stage pixels, P picture pixels); stage pixel i spans
  // [i·P, (i + 1)·P) in the same units. Everything stays in whole numbers.
  const int64_t s = stageLength;
  const int64_t p = screenLength;
  std::vector<int> first(static_cast<size_t>(p));
  std::vector<std::vector<uint32_t>> shares(static_cast<size_t>(p));
  Axis axis;
  for (int64_t d = 0; d < p; ++d) {
    const int64_t lo = d * s;
    const int64_t hi = lo + s;
    auto& share = shares[size_t(d)];
    uint32_t given = 0;
    for (int64_t i = lo / p; i < s && i * p < hi; ++i) {
      const int64_t overlap = std::min(hi, (i + 1) * p) - std::max(lo, i * p);
      const auto w = uint32_t((overlap * kWeightOne + s / 2) / s);
      if (w == 0 && share.empty()) continue;
      if (share.empty()) first[size_t(d)] = int(i);
      share.push_back(w);
      given += w;
    }
    while (!share.empty() && share.back() == 0) share.pop_back();
    // Rounding may leave the sum a step off; the largest share takes the difference so that
    // a flat colour stays exactly that colour.
    auto largest = std::max_element(share.begin(), share.end());
    if (largest != share.end() && *largest + kWeightOne >= given) {
      *largest = *largest + kWeightOne - given;
    } else {
      // Shrunk so far that every share rounds to nothing, or the rounding adds up to more
      // than the largest share can give back: share out 256 by the running total instead.
      first[size_t(d)] = int(lo / p);
      share = runningShares(lo, s, p);
    }
    if (scale > 1) first[size_t(d)] = byTexel(first[size_t(d)], share, scale);
    axis.taps = std::max(axis.taps, int(share.size()));
  }
  // Padding goes before the taps where the source ends too soon for it after them.
  const int sourceLength = int(s / scale);
  for (int64_t d = 0; d < p; ++d) {
    const auto& share = shares[size_t(d)];
    const int start = std::min(first[size_t(d)], sourceLength - axis.taps);
    const int before = first[size_t(d)] - start;
    axis.start.push_back(start);
    axis.weight.insert(axis.weight.end(), size_t(before), 0);
    axis.weight.insert(axis.weight.end(), share.begin(), share.end());
    axis.weight.insert(axis.weight.end(), size_t(axis.taps - before) - share.size(), 0);
  }
  for (size_t d = 0; d < size_t(p); ++d) {
    const auto w = axis.weight.begin() + std::ptrdiff_t(d * size_t(axis.taps));
    const auto only = std::find(w, w + axis.taps, kWeightOne);
    axis.inside.push_back(only == w + axis.taps ? -1 : axis.start[d] + int(only - w));
  }
  const size_t perPixel = size_t(axis.taps + 1) / 2 * 2;
  axis.lanes.assign(size_t(p) * perPixel * 4, 0);
  for (size_t d = 0; d < size_t(p); ++d)
    for (size_t k = 0; k < size_t(axis.taps); ++k)
      std::fill_n(&axis.lanes[(d * perPixel + k) * 4], 4,
                  uint16_t(axis.weight[d * size_t(axis.taps) + k]));
  if (axis.taps == 2) axis.groups = groupLanes(axis.weight, size_t(p));
  return axis;
}

int StageScaler::byTexel(int first, std::vector<uint32_t>& share, int scale) {
  // Stage pixels of one texel have its colour, so their shares add up: the sum of the
  // weighted colours, and so the mix, is the same.
  std::vector<uint32_t> merged;
  for (size_t i = 0; i < share.size(); ++i) {
    const size_t texel = size_t((first + int(i)) / scale - first / scale);
    if (merged.size() <= texel) merged.resize(texel + 1, 0);
    merged[texel] += share[i];
  }
  share = std::move(merged);
  return first / scale;
}

std::pair<int, int> StageScaler::reach(const Axis& axis, int lo, int hi) {
  int first = int(axis.start.size());
  int last = 0;
  for (int d = 0; d < int(axis.start.size()); ++d) {
    if (axis.start[size_t(d)] >= hi || axis.start[size_t(d)] + axis.taps <= lo) continue;
    first = std::min(first, d);
    last = d + 1;
  }
  return {first, std::max(first, last)};
}

bool StageScaler::fits(const BitmapData& source, const StageFit& fit, const ScreenView& target,
                       int scale) {
  return scale >= 1 && source.width() * scale == fit.stage().width &&
         source.height() * scale == fit.stage().height && target.width == fit.area().width &&
         target.height == fit.area().height;
}

void StageScaler::prepare(const StageFit& fit, int scale) {
  if (prepared_ && fit == fit_ && scale == scale_) return;
  fit_ = fit;
  scale_ = scale;
  prepared_ = true;
  columns_ = fit.whole() ? Axis{} : coverage(fit.stage().width, fit.width(), scale);
  rows_ = fit.whole() ? Axis{} : coverage(fit.stage().height, fit.height(), scale);
  band_.assign(size_t(fit.width()) * size_t(rows_.taps), 0);
  alike_.assign(size_t(sourceHeight()), false);
}

void StageScaler::draw(const BitmapData& source, const StageFit& fit, const ScreenView& target,
                       int scale) {
  if (!fits(source, fit, target, scale)) return;
  prepare(fit, scale);
  fillBorders(target, {0, 0, target.width, target.height});
  drawPart(source, target, {0, 0, source.width(), source.height()});
}

PixelArea StageScaler::reached(const StageFit& fit, const PixelArea& changed, int scale) {
  prepare(fit, scale);
  const PixelArea part = withinStage(changed);
  if (part.empty() || fit_.width() <= 0 || fit_.height() <= 0) return {};
  if (fit_.whole()) {
    const int k = factor();
    return {fit_.x() + part.x * k, fit_.y() + part.y * k, part.width * k, part.height * k};
  }
  const auto [x0, x1] = reach(columns_, part.x, part.x + part.width);
  const auto [y0, y1] = reach(rows_, part.y, part.y + part.height);
  return {fit_.x() + x0, fit_.y() + y0, x1 - x0, y1 - y0};
}

void StageScaler::drawOver(const BitmapData& source, const StageFit& fit, const ScreenView& target,
                           const PixelArea& screenPart, int scale) {
  if (!fits(source, fit, target, scale)) return;
  prepare(fit, scale);
  const int left = std::max(0, screenPart.x), top = std::max(0, screenPart.y);
  const PixelArea part{left, top, std::min(target.width, screenPart.x + screenPart.width) - left,
                       std::min(target.height, screenPart.y + screenPart.height) - top};
  if (part.empty()) return;
  fillBorders(target, part);
  const auto [sx0, sx1] =
      under(fit_.x(), fit_.width(), sourceWidth(), columns_, part.x, part.x + part.width);
  const auto [sy0, sy1] =
      under(fit_.y(), fit_.height(), sourceHeight(), rows_, part.y, part.y + part.height);
  if (sx0 < sx1 && sy0 < sy1) drawPart(source, target, {sx0, sy0, sx1 - sx0, sy1 - sy0});
}

std::pair<int, int> StageScaler::under(int offset, int length, int sourceLength, const Axis& axis,
                                       int lo, int hi) const {
  lo = std::max(lo - offset, 0);
  hi = std::min(hi - offset, length);
  if (lo >= hi) return {0, 0};
  if (fit_.whole()) {
    const int k = factor();
    return {lo / k, std::min(sourceLength, (hi + k - 1) / k)};
  }
  return {axis.start[size_t(lo)], std::min(sourceLength, axis.start[size_t(hi - 1)] + axis.taps)};
}

PixelArea StageScaler::withinStage(const PixelArea& changed) const {
  const int x = std::max(0, changed.x);
  const int y = std::max(0, changed.y);
  return {x, y, std::min(sourceWidth(), changed.x + changed.width) - x,
          std::min(sourceHeight(), changed.y + changed.height) - y};
}

PixelArea StageScaler::drawPart(const BitmapData& source, const ScreenView& target,
                                const PixelArea& part) {
  if (fit_.width() <= 0 || fit_.height() <= 0) return {};
  return fit_.whole() ? drawWhole(source, target, part) : drawCovered(source, target, part);
}

void StageScaler::fillBorders(const ScreenView& target, const PixelArea& part) const {
  const int left = part.x, right = part.x + part.width;
  const int pictureLeft = fit_.x(), pictureRight = fit_.x() + fit_.width();
  for (int y = part.y; y < part.y + part.height; ++y) {
    uint32_t* row = target.row(y);
    if (y < fit_.y() || y >= fit_.y() + fit_.height()) {
      std::fill(row + left, row + right, kBlack);
      continue;
    }
    if (left < pictureLeft) std::fill(row + left, row + std::min(right, pictureLeft), kBlack);
    if (right > pictureRight) std::fill(row + std::max(left, pictureRight), row + right, kBlack);
  }
}

PixelArea StageScaler::drawWhole(const BitmapData& source, const ScreenView& target,
                                 const PixelArea& part) const {
  const int k = factor();
  const size_t sw = size_t(source.width());
  const size_t tw = target.stride;
  const size_t n = size_t(part.width);
  for (int y = part.y; y < part.y + part.height; ++y) {
    const uint32_t* in = source.data() + size_t(y) * sw + size_t(part.x);
    uint32_t* first = target.row(fit_.y() + y * k) + size_t(fit_.x() + part.x * k);
    if (k == 1) {
      std::memcpy(first, in, n * sizeof(uint32_t));
      continue;
    }
    if (k == 2) {
      doubled(in, first, first + tw, n);
      continue;
    }
    for (size_t x = 0; x < n; ++x) std::fill(first + x * k, first + (x + 1) * k, in[x]);
    for (int r = 1; r < k; ++r)
      std::memcpy(first + size_t(r) * tw, first, n * size_t(k) * sizeof(uint32_t));
  }
  finishStreaming();
  return {fit_.x() + part.x * k, fit_.y() + part.y * k, part.width * k, part.height * k};
}

PixelArea StageScaler::drawCovered(const BitmapData& source, const ScreenView& target,
                                   const PixelArea& part) {
  const auto [x0, x1] = reach(columns_, part.x, part.x + part.width);
  const auto [y0, y1] = reach(rows_, part.y, part.y + part.height);
  const int n = x1 - x0;
  if (n <= 0 || y1 <= y0) return {};
  const size_t pw = size_t(fit_.width());
  const int taps = rows_.taps;
  const uint32_t* band = band_.data() + size_t(x0);
  const auto mix = taps == 2 ? &mixRows<2> : taps == 3 ? &mixRows<3> : &mixRows<0>;
  // The source columns that screen columns [x0, x1) mix.
  const int cx0 = columns_.start[size_t(x0)];
  const int cx1 = std::min(source.width(), columns_.start[size_t(x1 - 1)] + columns_.taps);
  int widened = rows_.start[size_t(y0)];
  int last = -1;  // the last source row put in the band
  for (int y = y0; y < y1; ++y) {
    const int start = rows_.start[size_t(y)];
    for (widened = std::max(widened, start); widened < start + taps; ++widened) {
      // A picture drawn at twice its size repeats every row: a repeated row scales to the
      // same screen row, already in the band. The row after a repeat is taken to be new
      // without comparing it.
      const bool afterRepeat = last >= 0 && last == widened - 1 && alike_[size_t(last)];
      alike_[size_t(widened)] =
          widened > 0 && !afterRepeat && sameRows(source, widened - 1, widened, cx0, cx1);
      if (alike_[size_t(widened)] && last == widened - 1)
        repeatInBand(widened, x0, x1);
      else
        widen(source, widened, x0, x1);
      last = widened;
    }
    uint32_t* out = target.row(fit_.y() + y) + size_t(fit_.x() + x0);
    // Most screen rows lie inside one row of the source, or mix rows that are the same.
    const int only = rows_.inside[size_t(y)] >= 0 ? rows_.inside[size_t(y)] : oneRowUnder(y);
    if (only >= 0) {
      streamRow(out, band + size_t(only % taps) * pw, size_t(n));
      continue;
    }
    mix(band, pw, start, &rows_.weight[size_t(y) * size_t(taps)], taps, out, n);
  }
  finishStreaming();
  return {fit_.x() + x0, fit_.y() + y0, n, y1 - y0};
}

bool StageScaler::sameRows(const BitmapData& source, int a, int b, int x0, int x1) {
  const size_t w = size_t(source.width());
  return std::memcmp(source.data() + size_t(a) * w + size_t(x0),
                     source.data() + size_t(b) * w + size_t(x0),
                     size_t(x1 - x0) * sizeof(uint32_t)) == 0;
}

void StageScaler::repeatInBand(int row, int x0, int x1) {
  const size_t pw = size_t(fit_.width());
  const size_t from = size_t((row - 1) % rows_.taps), to = size_t(row % rows_.taps);
  if (from != to)
    std::memcpy(band_.data() + to * pw + size_t(x0), band_.data() + from * pw + size_t(x0),
                size_t(x1 - x0) * sizeof(uint32_t));
}

int StageScaler::oneRowUnder(int y) const {
  // Weights summing to 256 over one colour give that colour exactly, in every channel.
  const uint32_t* weight = &rows_.weight[size_t(y) * size_t(rows_.taps)];
  int first = 0, last = rows_.taps - 1;
  while (first < last && weight[first] == 0) ++first;
  while (last > first && weight[last] == 0) --last;
  const int start = rows_.start[size_t(y)];
  for (int k = first + 1; k <= last; ++k)
    if (!alike_[size_t(start + k)]) return -1;
  return start + first;
}

void StageScaler::widen(const BitmapData& source, int row, int x0, int x1) {
  const uint32_t* in = source.data() + size_t(row) * size_t(source.width());
  uint32_t* out = band_.data() + size_t(row % rows_.taps) * size_t(fit_.width());
  const int taps = columns_.taps;
  const size_t pairs = size_t(taps + 1) / 2;
  // Two taps go eight screen pixels at a time where the processor can, from the multiple of
  // eight at or before x0 (the band's columns before x0 are scratch).
  int x = x0;
  if (taps == 2 && wideVectors())
    x = mixColumnsGroupsWide(in, source.width(), columns_.start.data(), columns_.groups.data(),
                             columns_.lanes.data(), out, x0 - x0 % 8, x1);
  // Scales above 1/2 need two or three taps; fixed counts let the compiler unroll them.
  const auto mix = taps == 2 ? &mixColumns<2> : taps == 3 ? &mixColumns<3> : &mixColumns<0>;
  if (x < x1)
    mix(in, columns_.start.data() + x, columns_.weight.data() + size_t(x) * size_t(taps),
        columns_.lanes.data() + size_t(x) * pairs * 8, taps, out + x, x1 - x);
}

}  // namespace rt
