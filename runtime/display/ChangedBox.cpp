#include "runtime/display/ChangedBox.h"

#include <algorithm>
#include <bit>
#include <limits>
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

// Bounds of the changed pixels found so far, row by row.
class Bounds {
 public:
  // A row's first changed pixel and one past its last, when any changed.
  void addRow(int y, int first, int end) {
    left_ = std::min(left_, first);
    right_ = std::max(right_, end);
    if (top_ < 0) top_ = y;
    bottom_ = y + 1;
  }
  PixelArea box() const {
    if (top_ < 0) return {};
    return {left_, top_, right_ - left_, bottom_ - top_};
  }

 private:
  int left_ = std::numeric_limits<int>::max(), right_ = std::numeric_limits<int>::min();
  int top_ = -1, bottom_ = 0;
};

// One row of keepChanges over [from, to): the first changed pixel and one past the last
// (first == to when none changed); `alpha` is and-ed with each changed pixel.
std::pair<int, int> keepRow(const uint32_t* now, uint32_t* was, int from, int to, uint32_t& alpha) {
  int first = to, end = from;
  int i = from;
#if defined(__SSE2__)
  __m128i all = _mm_set1_epi32(-1);
  for (; i + 16 <= to; i += 16) {
    __m128i n[4], same[4];
    for (int k = 0; k < 4; ++k) {
      n[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + i + 4 * k));
      same[k] = _mm_cmpeq_epi32(n[k], _mm_loadu_si128(reinterpret_cast<__m128i*>(was + i + 4 * k)));
    }
    unsigned equal = 0;
    for (int k = 0; k < 4; ++k)
      equal |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(same[k]))) << (4 * k);
    if (equal == 0xFFFFu) continue;
    const unsigned changed = ~equal & 0xFFFFu;
    if (first == to) first = i + std::countr_zero(changed);
    end = i + 32 - std::countl_zero(changed);
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(was + i + 4 * k), n[k]);
      // Pixels that stayed count as opaque here.
      all = _mm_and_si128(all, _mm_or_si128(n[k], same[k]));
    }
  }
  alignas(16) uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
  alpha &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
  for (; i < to; ++i) {
    if (now[i] == was[i]) continue;
    first = std::min(first, i);
    end = i + 1;
    alpha &= now[i];
    was[i] = now[i];
  }
  return {first, end};
}

}  // namespace

KeptChanges keepChanges(const uint32_t* now, uint32_t* was, size_t stride,
                        const PixelArea& within) {
  const int from = within.x, to = within.x + within.width;
  Bounds bounds;
  uint32_t alpha = 0xFFFFFFFFu;
  for (int y = within.y; y < within.y + within.height; ++y) {
    const auto [first, end] =
        keepRow(now + size_t(y) * stride, was + size_t(y) * stride, from, to, alpha);
    if (first < end) bounds.addRow(y, first, end);
  }
  return {bounds.box(), (alpha >> 24) == 0xFFu};
}

PixelArea changedBox(const uint32_t* now, const uint32_t* was, size_t stride,
                     const PixelArea& within) {
  const int from = within.x, to = within.x + within.width;
  Bounds bounds;
  for (int y = within.y; y < within.y + within.height; ++y) {
    const uint32_t* a = now + size_t(y) * stride;
    const uint32_t* b = was + size_t(y) * stride;
    const int first = firstDifference(a, b, from, to);
    if (first < to) bounds.addRow(y, first, lastDifference(a, b, first, to));
  }
  return bounds.box();
}

}  // namespace rt
