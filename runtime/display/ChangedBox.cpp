#include "runtime/display/ChangedBox.h"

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

PixelArea changedBox(const uint32_t* now, const uint32_t* was, size_t stride,
                     const PixelArea& within) {
  const int from = within.x, to = within.x + within.width;
  int left = to;
  int right = from;
  int top = -1;
  int bottom = 0;
  for (int y = within.y; y < within.y + within.height; ++y) {
    const uint32_t* a = now + size_t(y) * stride;
    const uint32_t* b = was + size_t(y) * stride;
    const int first = firstDifference(a, b, from, to);
    if (first == to) continue;
    left = std::min(left, first);
    right = std::max(right, lastDifference(a, b, first, to));
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace rt
