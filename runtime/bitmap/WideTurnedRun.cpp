#include "runtime/bitmap/WideTurnedRun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/bitmap/WideBlend.h"
#include "runtime/bitmap/WideVectors.h"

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

// The source inside a border of empty texels (see TurnedRows). A sample outside the source,
// clamped to the border, reads an empty texel, which leaves its pixel as it was: so no pixel
// needs testing against the source's edges.
class BorderedSource {
 public:
  BorderedSource(const uint32_t* texels, int width, int height)
      : width_(width), height_(height), stride_(size_t(width) + 2), texels_(texels) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Eight texels from (column, row), each in [-1, width] × [-1, height], lane j taking
  // column + offsets[j].
  WIDE __m256i eight(int row, int column, __m256i offsets) const {
    const uint32_t* p = texels_ + size_t(row + 1) * stride_ + size_t(column + 1);
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                       offsets);
  }

 private:
  int width_, height_;
  size_t stride_;
  const uint32_t* texels_;
};

// The texel columns (or rows) under eight pixels, from their coordinates along one axis
// (lo: the first four, hi: the last four), where every coordinate lies in [0, limit):
// truncated, as the portable path does.
WIDE inline __m256i texelsInside(__m256d lo, __m256d hi) {
  return _mm256_setr_m128i(_mm256_cvttpd_epi32(lo), _mm256_cvttpd_epi32(hi));
}

// The same for any coordinates, clamped to [-1, limit]: -1 and limit are the border's.
// Whole numbers below the limit are those the portable path truncates to.
WIDE inline __m256i texelsAlong(__m256d lo, __m256d hi, __m256d limit) {
  const __m256d least = _mm256_set1_pd(-1);
  return texelsInside(_mm256_floor_pd(_mm256_min_pd(_mm256_max_pd(lo, least), limit)),
                      _mm256_floor_pd(_mm256_min_pd(_mm256_max_pd(hi, least), limit)));
}

WIDE inline __m256d along(__m256d start, __m256d step, __m256d i) {
  return _mm256_add_pd(start, _mm256_mul_pd(step, i));
}

// The texel row (or column) under a coordinate, clamped as texelsAlong clamps it.
inline int texelAt(double v, int limit) {
  return int(std::floor(std::clamp(v, -1.0, double(limit))));
}

// One destination row, pixels [first, last): pixel i (counted from the row's sampling
// origin) takes the texel under (u0 + a·i, v0 + b·i), where that lies inside the source.
// OneRow: all of them lie on one texel row, `row`. Inside: all of them lie inside the
// source's columns. (Lanes past `last` in the last eight may not; they are not drawn.)
template <bool OneRow, bool Inside>
WIDE void blendRow(const BorderedSource& s, double u0, double a, double v0, double b, int row,
                   uint32_t* dstRow, int first, int last) {
  const __m256d stepU = _mm256_set1_pd(a), stepV = _mm256_set1_pd(b);
  const __m256d startU = _mm256_set1_pd(u0), startV = _mm256_set1_pd(v0);
  const __m256d w = _mm256_set1_pd(s.width()), h = _mm256_set1_pd(s.height());
  const __m256d eight = _mm256_set1_pd(8);
  __m256d iLo = _mm256_setr_pd(first, first + 1, first + 2, first + 3);
  __m256d iHi = _mm256_add_pd(iLo, _mm256_set1_pd(4));
  for (int i = first; i < last; i += 8) {
    // Columns only rise along the row, by at most seven over the eight.
    const __m256d uLo = along(startU, stepU, iLo), uHi = along(startU, stepU, iHi);
    const __m256i k = Inside ? texelsInside(uLo, uHi) : texelsAlong(uLo, uHi, w);
    const int k0 = _mm256_cvtsi256_si32(k);
    const __m256i offsets = _mm256_sub_epi32(k, _mm256_set1_epi32(k0));
    __m256i t;
    if constexpr (OneRow) {
      t = s.eight(row, k0, offsets);
    } else {
      // Rows move by at most one, so every lane is on the first lane's row or the last's.
      const __m256i rows = texelsAlong(along(startV, stepV, iLo), along(startV, stepV, iHi), h);
      const int row0 = _mm256_cvtsi256_si32(rows), row7 = _mm256_extract_epi32(rows, 7);
      const __m256i onLast = _mm256_cmpeq_epi32(rows, _mm256_set1_epi32(row7));
      t = _mm256_blendv_epi8(s.eight(row0, k0, offsets), s.eight(row7, k0, offsets), onLast);
    }
    wide::blendEightNormal(t, dstRow + i, std::min(8, last - i));
    iLo = _mm256_add_pd(iLo, eight);
    iHi = _mm256_add_pd(iHi, eight);
  }
}

WIDE void blendRows(const TurnedRows& rows) {
  const Matrix& m = rows.inverse;
  const BorderedSource source(rows.bordered, rows.srcWidth, rows.srcHeight);
  for (int y = rows.y0; y < rows.y1; ++y) {
    const double cy = y + 0.5, cx = rows.x0 + 0.5;
    const double u0 = m.a * cx + m.c * cy + m.tx;
    const double v0 = m.b * cx + m.d * cy + m.ty;
    // A row that starts nowhere reaches nothing.
    if (!std::isfinite(u0) || !std::isfinite(v0)) continue;
    uint32_t* dstRow = rows.dst + size_t(y) * rows.dstWidth + size_t(rows.x0);
    // Rows and columns only rise or only fall along a row: where its ends lie on one texel
    // row, so does all of it, and where they lie inside the source's columns, so does all.
    const int row = texelAt(v0 + m.b * double(rows.first), rows.srcHeight);
    const bool oneRow = row == texelAt(v0 + m.b * double(rows.last - 1), rows.srcHeight);
    // On the border's row, nothing of the source is reached.
    if (oneRow && (row < 0 || row >= rows.srcHeight)) continue;
    const double uFirst = u0 + m.a * double(rows.first), uLast = u0 + m.a * double(rows.last - 1);
    const bool inside = uFirst >= 0 && uLast < double(rows.srcWidth);
    const auto blend = oneRow ? (inside ? blendRow<true, true> : blendRow<true, false>)
                              : (inside ? blendRow<false, true> : blendRow<false, false>);
    blend(source, u0, m.a, v0, m.b, row, dstRow, rows.first, rows.last);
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
