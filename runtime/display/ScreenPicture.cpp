#include "runtime/display/ScreenPicture.h"

#include <algorithm>
#include <bit>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

#if defined(__SSE2__)
// A bit per byte of the 16 bytes at a and b: set where they are equal.
inline unsigned sameBytes(const uint32_t* a, const uint32_t* b) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)));
}

// True when the 16 pixels at a and b are all equal.
inline bool sameBlock(const uint32_t* a, const uint32_t* b) {
  const auto equal = [&](int i) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
  };
  const __m128i all =
      _mm_and_si128(_mm_and_si128(equal(0), equal(4)), _mm_and_si128(equal(8), equal(12)));
  return _mm_movemask_epi8(all) == 0xFFFF;
}
#endif

// The first i in [from, to) where a[i] != b[i], or `to` when there is none.
int firstDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  int i = from;
#if defined(__SSE2__)
  while (i + 16 <= to && sameBlock(a + i, b + i)) i += 16;
  for (; i + 4 <= to; i += 4) {
    const unsigned same = sameBytes(a + i, b + i);
    if (same != 0xFFFFu) return i + std::countr_one(same) / 4;
  }
#endif
  while (i < to && a[i] == b[i]) ++i;
  return i;
}

// One past the last i in [from, to) where a[i] != b[i], or `from` when there is none.
int lastDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  int i = to;
#if defined(__SSE2__)
  while (i - 16 >= from && sameBlock(a + i - 16, b + i - 16)) i -= 16;
  for (; i - 4 >= from; i -= 4) {
    const unsigned same = sameBytes(a + i - 4, b + i - 4);
    if (same != 0xFFFFu) return i - std::countl_one(same << 16) / 4;
  }
#endif
  while (i > from && a[i - 1] == b[i - 1]) --i;
  return i;
}

}  // namespace

PixelArea ScreenPicture::take(BitmapData& stage, const StageFit& fit) {
  const StageFit::Size area = fit.area();
  if (holds(fit) && shown_->width() == stage.width() && shown_->height() == stage.height()) {
    const PixelArea changed = takeChanges(stage);
    std::swap(*shown_, stage);
    return asItIs() ? changed : scaler_.reached(fit, changed);
  }
  fit_ = fit;
  shown_ = std::make_unique<BitmapData>(stage);
  return {0, 0, area.width, area.height};
}

void ScreenPicture::drawOver(const ScreenView& target, const PixelArea& part) {
  if (shown_) scaler_.drawOver(*shown_, fit_, target, part);
}

PixelArea ScreenPicture::show(BitmapData& stage, const StageFit& fit) {
  const PixelArea changed = take(stage, fit);
  const StageFit::Size area = fit.area();
  if (asItIs()) {
    screen_.reset();
    return changed;
  }
  if (!screen_ || screen_->width() != area.width || screen_->height() != area.height)
    screen_ = std::make_unique<BitmapData>(area.width, area.height, false);
  drawOver(*screen_, changed);
  return changed;
}

bool ScreenPicture::asItIs() const {
  const StageFit::Size area = fit_.area();
  return fit_.whole() && fit_.factor() == 1 && fit_.x() == 0 && fit_.y() == 0 &&
         area.width == shown_->width() && area.height == shown_->height();
}

PixelArea ScreenPicture::takeChanges(const BitmapData& stage) const {
  const int w = stage.width();
  int left = w;
  int right = 0;
  int top = -1;
  int bottom = 0;
  for (int y = 0; y < stage.height(); ++y) {
    const uint32_t* now = stage.data() + size_t(y) * size_t(w);
    const uint32_t* was = shown_->data() + size_t(y) * size_t(w);
    const int first = firstDifference(now, was, 0, w);
    if (first == w) continue;
    left = std::min(left, first);
    right = std::max(right, lastDifference(now, was, first, w));
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace rt
