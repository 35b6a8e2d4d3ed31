/*
 * Blends rows in blocks of eight pixels: each loop loads a block, takes a vector shortcut where
 * the block qualifies, and otherwise falls back to the per-pixel arithmetic for that block alone.
 * The count returned is a multiple of eight, so up to seven pixels remain for the caller. Without
 * wide vectors both entry points return 0, which leaves it the whole row.
 */
#include "runtime/bitmap/WideRows.h"

#include "runtime/bitmap/PixelMath.h"
#include "runtime/bitmap/WideBlend.h"

namespace rt {

#if defined(VARNHOLT_WIDE_VECTORS)
namespace {

#define WIDE VARNHOLT_WIDE

WIDE inline bool allOpaque(__m256i p) {
  const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(p, alpha), alpha)) == -1;
}

// The pixels of x's 16-bit lanes (two in each 128-bit half) multiplied over opaque ones:
// d × (s + 255 − sa) / 255, rounded as div255. False where a channel of s exceeds its
// alpha and the factor would not fit a byte.
WIDE inline bool multiplyOverOpaque(__m256i s, __m256i d, __m256i& out) {
  const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  if (_mm256_movemask_epi8(_mm256_cmpgt_epi16(s, sa)) != 0) return false;
  const __m256i x =
      _mm256_mullo_epi16(_mm256_add_epi16(s, _mm256_sub_epi16(_mm256_set1_epi16(0xFF), sa)), d);
  // x is at most 255 × 255 = 65025, so the sum peaks at 65025 + 254 + 128 = 65407 and stays within
  // 16 bits. With s 100, sa 200 and d 255, x is 39525 and the result 155.
  out = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), _mm256_set1_epi16(0x80)), 8);
  return true;
}

WIDE size_t normalRow(const uint32_t* src, uint32_t* dst, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, s)) continue;
    if (allOpaque(s))
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
    else
      wide::blendEightNormal(s, dst + i, 8);
  }
  return i;
}

WIDE size_t multiplyRow(const uint32_t* src, uint32_t* dst, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo, hi;
    // Unpacking and packing both work within 128-bit halves, so pixels return to their own places.
    // The destination stays opaque: its alpha lane is 255 × 255, which gives 255.
    if (allOpaque(d) &&
        multiplyOverOpaque(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), lo) &&
        multiplyOverOpaque(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), hi)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
      continue;
    }
    for (size_t k = i; k < i + 8; ++k) dst[k] = pixel::Multiply{}(src[k], dst[k]);
  }
  return i;
}

#undef WIDE

}  // namespace

size_t blendRowNormalWide(const uint32_t* src, uint32_t* dst, size_t n) {
  return normalRow(src, dst, n);
}

size_t blendRowMultiplyWide(const uint32_t* src, uint32_t* dst, size_t n) {
  return multiplyRow(src, dst, n);
}
#else
size_t blendRowNormalWide(const uint32_t*, uint32_t*, size_t) {
  return 0;
}

size_t blendRowMultiplyWide(const uint32_t*, uint32_t*, size_t) {
  return 0;
}
#endif

}  // namespace rt
