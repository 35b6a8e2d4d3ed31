#include "runtime/display/WideMix.h"

#include "runtime/bitmap/WideVectors.h"
#if defined(VARNHOLT_WIDE_VECTORS)
#include <immintrin.h>
#endif

namespace rt {

#if defined(VARNHOLT_WIDE_VECTORS)
namespace {

#define WIDE VARNHOLT_WIDE

// acc plus the channels (16-bit lanes) times their lane weights.
WIDE inline __m256i addWeighted(__m256i acc, __m256i channels, __m256i weights) {
  return _mm256_add_epi16(acc, _mm256_mullo_epi16(channels, weights));
}

// Sums with the rounding added back to pixels, the high byte of each lane. Like the pack
// itself, it works within each half of the vector.
WIDE inline __m256i narrow(__m256i lo, __m256i hi) {
  return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

WIDE inline __m128i twoPixels(const uint32_t* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

WIDE inline __m256i lanesOf(const uint16_t* lanes, int column) {
  return _mm256_castsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 8 * column)));
}

// Columns c, c + 1 in the low half and c + 2, c + 3 in the high half: each column's two
// taps weighted and added, rounding included, as 16-bit lanes (the low 64 bits of each
// half hold column c or c + 2, the high 64 bits c + 1 or c + 3).
WIDE inline __m256i fourColumns(const uint32_t* in, const int* start, const uint16_t* lanes,
                                int c) {
  const __m256i zero = _mm256_setzero_si256();
  // Column c's two pixels beside column c + 1's, and c + 2's beside c + 3's.
  const __m256i p = _mm256_setr_m128i(
      _mm_unpacklo_epi64(twoPixels(in + start[c]), twoPixels(in + start[c + 1])),
      _mm_unpacklo_epi64(twoPixels(in + start[c + 2]), twoPixels(in + start[c + 3])));
  const __m256i wEven =
      _mm256_inserti128_si256(lanesOf(lanes, c), _mm256_castsi256_si128(lanesOf(lanes, c + 2)), 1);
  const __m256i wOdd = _mm256_inserti128_si256(lanesOf(lanes, c + 1),
                                               _mm256_castsi256_si128(lanesOf(lanes, c + 3)), 1);
  const __m256i even = _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), wEven);
  const __m256i odd = _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), wOdd);
  return _mm256_add_epi16(
      _mm256_add_epi16(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd)),
      _mm256_set1_epi16(0x80));
}

WIDE int mixRows(const uint32_t* const* rows, const uint32_t* weight, int count, uint32_t* out,
                 int x, int n) {
  const __m256i zero = _mm256_setzero_si256();
  for (; x + 8 <= n; x += 8) {
    __m256i lo = _mm256_set1_epi16(0x80);
    __m256i hi = lo;
    for (int k = 0; k < count; ++k) {
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + x));
      const __m256i w = _mm256_set1_epi16(int16_t(weight[k]));
      lo = addWeighted(lo, _mm256_unpacklo_epi8(p, zero), w);
      hi = addWeighted(hi, _mm256_unpackhi_epi8(p, zero), w);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), narrow(lo, hi));
  }
  return x;
}

WIDE int mixColumns2(const uint32_t* in, const int* start, const uint16_t* lanes, uint32_t* out,
                     int x, int n) {
  for (; x + 8 <= n; x += 8) {
    // Halves of columns x..x+1 | x+2..x+3 and x+4..x+5 | x+6..x+7; the pack interleaves
    // their 64-bit quarters, which the permute puts back in order.
    const __m256i packed =
        narrow(fourColumns(in, start, lanes, x), fourColumns(in, start, lanes, x + 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        _mm256_permute4x64_epi64(packed, 0xD8));
  }
  return x;
}

WIDE int mixColumnsGroups(const uint32_t* in, int inLength, const int* start,
                          const uint16_t* groups, const uint16_t* lanes, uint32_t* out, int x,
                          int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi32(1);
  const auto* w = reinterpret_cast<const __m256i*>(groups);
  for (; x + 8 <= n; x += 8) {
    const int base = start[x];
    // Both taps of all eight within the eight source pixels from base, or the column by
    // column way.
    if (start[x + 7] - base > 6 || base + 8 > inLength) {
      mixColumns2(in, start, lanes, out, x, x + 8);
      continue;
    }
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + base));
    const __m256i at = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + x)), _mm256_set1_epi32(base));
    const __m256i first = _mm256_permutevar8x32_epi32(p, at);
    const __m256i second = _mm256_permutevar8x32_epi32(p, _mm256_add_epi32(at, one));
    const __m256i* g = w + size_t(x / 8) * 4;
    __m256i lo = _mm256_set1_epi16(0x80);
    __m256i hi = lo;
    lo = addWeighted(lo, _mm256_unpacklo_epi8(first, zero), _mm256_loadu_si256(g));
    hi = addWeighted(hi, _mm256_unpackhi_epi8(first, zero), _mm256_loadu_si256(g + 1));
    lo = addWeighted(lo, _mm256_unpacklo_epi8(second, zero), _mm256_loadu_si256(g + 2));
    hi = addWeighted(hi, _mm256_unpackhi_epi8(second, zero), _mm256_loadu_si256(g + 3));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), narrow(lo, hi));
  }
  return x;
}

#undef WIDE

}  // namespace

int mixRowsWide(const uint32_t* const* rows, const uint32_t* weight, int count, uint32_t* out,
                int from, int n) {
  return mixRows(rows, weight, count, out, from, n);
}

int mixColumnsWide2(const uint32_t* in, const int* start, const uint16_t* lanes, uint32_t* out,
                    int from, int n) {
  return mixColumns2(in, start, lanes, out, from, n);
}

int mixColumnsGroupsWide(const uint32_t* in, int inLength, const int* start, const uint16_t* groups,
                         const uint16_t* lanes, uint32_t* out, int from, int n) {
  return mixColumnsGroups(in, inLength, start, groups, lanes, out, from, n);
}
#else
int mixRowsWide(const uint32_t* const*, const uint32_t*, int, uint32_t*, int from, int) {
  return from;
}

int mixColumnsWide2(const uint32_t*, const int*, const uint16_t*, uint32_t*, int from, int) {
  return from;
}

int mixColumnsGroupsWide(const uint32_t*, int, const int*, const uint16_t*, const uint16_t*,
                         uint32_t*, int from, int) {
  return from;
}
#endif

}  // namespace rt
