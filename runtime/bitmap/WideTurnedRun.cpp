#include "runtime/bitmap/WideTurnedRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "runtime/bitmap/PixelMath.h"
#include "runtime/bitmap/TurnedRow.h"
#include "runtime/bitmap/WideVectors.h"
#if defined(VARNHOLT_WIDE_VECTORS)
#include <immintrin.h>
#endif

namespace rt {

bool suitsWideRun(double a, double b) {
  // Over the seven steps between the first and the last of eight pixels u rises by 7a and v
  // moves by 7|b|, give or take rounding far below a thousandth of a texel: at most seven
  // columns and at most one row boundary.
  return a >= 0 && a <= 0.875 && std::fabs(b) <= 0.125;
}

#if defined(VARNHOLT_WIDE_VECTORS)
namespace {

#define WIDE VARNHOLT_WIDE

// One destination row: pixel i (counted from the row's sampling origin) takes the texel
// under (u0 + a·i, v0 + b·i), where that lies inside the source.
struct TurnedRun {
  const uint32_t* src;
  int srcWidth, srcHeight;
  double u0, a, v0, b;
  uint32_t* dstRow;
};

// Eight texels of a source row: lane j takes column k0 + offsets[j] (offsets 0..7). Near
// the end of the source only the texels that are there are read.
WIDE inline __m256i texelsOnRow(const TurnedRun& r, int row, int k0, __m256i offsets) {
  const size_t at = size_t(row) * size_t(r.srcWidth) + size_t(k0);
  const size_t room = size_t(r.srcWidth) * size_t(r.srcHeight) - at;
  const uint32_t* p = r.src + at;
  const __m256i t = room >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
                              : _mm256_maskload_epi32(
                                    reinterpret_cast<const int*>(p),
                                    _mm256_cmpgt_epi32(_mm256_set1_epi32(int(room)),
                                                       _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  return _mm256_permutevar8x32_epi32(t, offsets);
}

// Lane j of x, for j in 0..7.
WIDE inline int lane(__m256i x, int j) {
  return _mm256_cvtsi256_si32(_mm256_permutevar8x32_epi32(x, _mm256_set1_epi32(j)));
}

// All ones in the lanes whose bit is set.
WIDE inline __m256i laneMask(int bits) {
  const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(bits), bit), bit);
}

// Eight texels over dst[0..n): opaque ones are stored as they are, empty ones leave the
// destination alone, anything else is blended pixel by pixel.
WIDE inline void blendEight(__m256i t, uint32_t* dst, int n) {
  const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
  const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(t, alpha), alpha);
  const int o = _mm256_movemask_ps(_mm256_castsi256_ps(opaque));
  const int e =
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(t, _mm256_setzero_si256())));
  if (n == 8) {
    if (e == 0xFF) return;
    auto* d = reinterpret_cast<__m256i*>(dst);
    if (o == 0xFF) return _mm256_storeu_si256(d, t);
    if ((o | e) == 0xFF)
      return _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), t, opaque));
  }
  alignas(32) uint32_t texel[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(texel), t);
  for (int j = 0; j < n; ++j) dst[j] = pixel::Normal{}(texel[j], dst[j]);
}

// Bit j set where pixel j of the four at (u, v) samples inside the source, w × h.
WIDE inline int insideBits(__m256d u, __m256d v, __m256d w, __m256d h) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d low =
      _mm256_and_pd(_mm256_cmp_pd(u, zero, _CMP_GE_OQ), _mm256_cmp_pd(v, zero, _CMP_GE_OQ));
  const __m256d high =
      _mm256_and_pd(_mm256_cmp_pd(u, w, _CMP_LT_OQ), _mm256_cmp_pd(v, h, _CMP_LT_OQ));
  return _mm256_movemask_pd(_mm256_and_pd(low, high));
}

WIDE inline __m256d along(__m256d start, __m256d step, __m256d i) {
  return _mm256_add_pd(start, _mm256_mul_pd(step, i));
}

WIDE inline __m256i truncated(__m256d lo, __m256d hi) {
  return _mm256_setr_m128i(_mm256_cvttpd_epi32(lo), _mm256_cvttpd_epi32(hi));
}

// The texel row under pixel i.
WIDE inline int rowAt(const TurnedRun& r, int i) {
  return int(r.v0 + r.b * double(i));
}

// The first pixel in (from, end] whose texel row is not `row` (end if none before it),
// along a part of the row that samples inside the source, where the rows only rise (b > 0)
// or only fall. Estimated by arithmetic, then settled by the exact test.
WIDE inline int nextRowChange(const TurnedRun& r, double perB, int from, int end, int row) {
  if (r.b == 0) return end;
  const double at = (double(r.b > 0 ? row + 1 : row) - r.v0) * perB;
  int c = int(std::clamp(std::ceil(at), double(from + 1), double(end)));
  while (c > from + 1 && rowAt(r, c - 1) != row) --c;
  while (c < end && rowAt(r, c) == row) ++c;
  return c;
}

// The eight pixels from i, any of which may sample outside the source.
WIDE inline void blendTested(const TurnedRun& r, int i, int n, __m256d iLo, __m256d iHi) {
  const __m256d a = _mm256_set1_pd(r.a), b = _mm256_set1_pd(r.b);
  const __m256d u0 = _mm256_set1_pd(r.u0), v0 = _mm256_set1_pd(r.v0);
  const __m256d w = _mm256_set1_pd(r.srcWidth), h = _mm256_set1_pd(r.srcHeight);
  const __m256d uLo = along(u0, a, iLo), uHi = along(u0, a, iHi);
  const __m256d vLo = along(v0, b, iLo), vHi = along(v0, b, iHi);
  const int valid = ((1 << n) - 1) & (insideBits(uLo, vLo, w, h) | insideBits(uHi, vHi, w, h) << 4);
  if (valid == 0) return;
  const __m256i k = truncated(uLo, uHi), rows = truncated(vLo, vHi);
  // Columns only rise along the row, so the first pixel inside has the least; rows move by at
  // most one across the eight.
  const int first = std::countr_zero(unsigned(valid));
  const int k0 = lane(k, first), row0 = lane(rows, first);
  const __m256i offsets = _mm256_sub_epi32(k, _mm256_set1_epi32(k0));
  __m256i t = texelsOnRow(r, row0, k0, offsets);
  const __m256i inside = laneMask(valid);
  const __m256i onNext =
      _mm256_andnot_si256(_mm256_cmpeq_epi32(rows, _mm256_set1_epi32(row0)), inside);
  if (!_mm256_testz_si256(onNext, onNext))
    t = _mm256_blendv_epi8(t, texelsOnRow(r, row0 + (r.b < 0 ? -1 : 1), k0, offsets), onNext);
  blendEight(_mm256_and_si256(t, inside), r.dstRow + i, n);
}

// The sampling offsets of the next eight pixels.
WIDE inline void advance(__m256d& iLo, __m256d& iHi, __m256d eight) {
  iLo = _mm256_add_pd(iLo, eight);
  iHi = _mm256_add_pd(iHi, eight);
}

WIDE void blendRow(const TurnedRun& r, int lo, int hi, int sureLo, int sureHi) {
  const __m256d a = _mm256_set1_pd(r.a), u0 = _mm256_set1_pd(r.u0);
  const __m256d eight = _mm256_set1_pd(8);
  __m256d iLo = _mm256_setr_pd(lo, lo + 1, lo + 2, lo + 3);
  __m256d iHi = _mm256_add_pd(iLo, _mm256_set1_pd(4));
  int i = lo;
  for (; i < hi && i < sureLo; i += 8, advance(iLo, iHi, eight))
    blendTested(r, i, std::min(8, hi - i), iLo, iHi);
  if (i + 8 <= sureHi) {
    // Every pixel here samples inside: only the columns are found eight at a time, and the
    // row, the same for long stretches, where it changes.
    const double perB = r.b != 0 ? 1 / r.b : 0;
    const int rowStep = r.b < 0 ? -1 : 1;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int row = rowAt(r, i);
    int change = nextRowChange(r, perB, i, sureHi, row);
    for (; i + 8 <= sureHi; i += 8, advance(iLo, iHi, eight)) {
      while (change <= i) {
        row += rowStep;
        change = nextRowChange(r, perB, change, sureHi, row);
      }
      const __m256i k = truncated(along(u0, a, iLo), along(u0, a, iHi));
      const int k0 = _mm256_cvtsi256_si32(k);
      const __m256i offsets = _mm256_sub_epi32(k, _mm256_set1_epi32(k0));
      __m256i t = texelsOnRow(r, row, k0, offsets);
      if (change < i + 8) {
        const __m256i onNext = _mm256_cmpgt_epi32(_mm256_add_epi32(lanes, _mm256_set1_epi32(i)),
                                                  _mm256_set1_epi32(change - 1));
        t = _mm256_blendv_epi8(t, texelsOnRow(r, row + rowStep, k0, offsets), onNext);
      }
      blendEight(t, r.dstRow + i, 8);
    }
  }
  for (; i < hi; i += 8, advance(iLo, iHi, eight)) blendTested(r, i, std::min(8, hi - i), iLo, iHi);
}

WIDE void blendRows(const TurnedRows& rows) {
  const Matrix& m = rows.inverse;
  const double w = rows.srcWidth, h = rows.srcHeight;
  for (int y = rows.y0; y < rows.y1; ++y) {
    const double cy = y + 0.5, cx = rows.x0 + 0.5;
    const double u0 = m.a * cx + m.c * cy + m.tx;
    const double v0 = m.b * cx + m.d * cy + m.ty;
    // A row that starts nowhere reaches nothing.
    if (!std::isfinite(u0) || !std::isfinite(v0)) continue;
    const turned::Reach r =
        turned::reachOf(u0, v0, m.a, m.b, rows.perA, rows.perB, w, h, rows.first, rows.last);
    if (r.lo >= r.hi) continue;
    uint32_t* dstRow = rows.dst + size_t(y) * rows.dstWidth + size_t(rows.x0);
    blendRow({rows.src, rows.srcWidth, rows.srcHeight, u0, m.a, v0, m.b, dstRow}, r.lo, r.hi,
             r.sureLo, r.sureHi);
  }
}

#undef WIDE

}  // namespace

void blendTurnedRowsWide(const TurnedRows& rows) {
  blendRows(rows);
}
#else
void blendTurnedRowsWide(const TurnedRows&) {}
#endif

}  // namespace rt
