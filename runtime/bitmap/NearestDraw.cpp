#include "runtime/bitmap/NearestDraw.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "runtime/bitmap/PixelMath.h"
#include "runtime/bitmap/TurnedRow.h"
#include "runtime/bitmap/WideTurnedRun.h"
#include "runtime/bitmap/WideVectors.h"

namespace rt {
namespace {

struct Job {
  uint32_t* dst;
  int dstWidth;
  const uint32_t* src;
  int srcWidth, srcHeight;
  Matrix inverse;  // destination pixel centres to source coordinates
  // Every pixel the source can reach; its left edge is where each row's sampling starts,
  // so that a pixel samples the same texel however little of the area is drawn.
  PixelRect area;
  // The part of area that is drawn: outside it the source has only transparent texels.
  PixelRect drawn;
  const ColorTransform* tint;
  const BitmapData* source;
};

// The source pixel as drawn: through the tint, if there is one.
template <bool Tinted>
struct Texel {
  explicit Texel(const Job&) {}
  uint32_t operator()(uint32_t p) const { return p; }
};
template <>
struct Texel<true> {
  explicit Texel(const Job& job) : transform(*job.tint) {}
  uint32_t operator()(uint32_t p) { return transform(p); }
  pixel::ColorTransformer transform;
};

constexpr size_t kNotDoubled = 2;

// Whether the columns are those of a draw at exactly twice the source's width (each source
// column twice in a row, perhaps the first only once), and if so whether the first is
// single (1) or not (0); kNotDoubled otherwise.
size_t doubledPhase(const std::vector<int>& columns) {
  if (columns.size() < 2) return kNotDoubled;
  const size_t phase = columns[1] == columns[0] ? 0 : 1;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] != columns[0] + int((i + phase) / 2)) return kNotDoubled;
  return phase;
}

// Scale and translation only: the source column of each destination column is the same on
// every row, so it is found once.
template <typename Blend, bool Tinted>
void drawAxisAligned(const Job& job, Blend blend) {
  const Matrix& m = job.inverse;
  Texel<Tinted> texel(job);
  thread_local std::vector<int> columns;
  columns.clear();
  int first = job.drawn.x1;
  for (int x = job.drawn.x0; x < job.drawn.x1; ++x) {
    const double u = m.a * (x + 0.5) + m.tx;
    if (!(u >= 0 && u < job.srcWidth)) continue;
    if (columns.empty()) first = x;
    columns.push_back(int(u));
  }
  if (columns.empty()) return;
  // At scale 1 the columns run on one by one, and a plain loop over both rows vectorises.
  const bool unscaled = columns.back() - columns.front() == int(columns.size()) - 1;
  const size_t n = columns.size();
  const size_t phase = doubledPhase(columns);
  for (int y = job.drawn.y0; y < job.drawn.y1; ++y) {
    const double v = m.d * (y + 0.5) + m.ty;
    if (!(v >= 0 && v < job.srcHeight)) continue;
    const uint32_t* srcRow = job.src + size_t(v) * job.srcWidth;
    uint32_t* dstRow = job.dst + size_t(y) * job.dstWidth + first;
    if (unscaled) {
      const uint32_t* src = srcRow + columns.front();
      if constexpr (std::is_same_v<Blend, pixel::Normal> && !Tinted)
        pixel::blendRowNormal(src, dstRow, n);
      else if constexpr (std::is_same_v<Blend, pixel::Multiply> && !Tinted)
        pixel::blendRowMultiply(src, dstRow, n);
      else
        for (size_t i = 0; i < n; ++i) dstRow[i] = blend(texel(src[i]), dstRow[i]);
    } else if (std::is_same_v<Blend, pixel::Normal> && !Tinted && phase != kNotDoubled) {
      pixel::blendRowNormalDoubled(srcRow + columns.front(), dstRow, n, phase);
    } else {
      for (size_t i = 0; i < n; ++i) dstRow[i] = blend(texel(srcRow[columns[i]]), dstRow[i]);
    }
  }
}

#if defined(__SSE2__)
// Two doubles truncated to whole numbers in the low two lanes. WebAssembly has an instruction
// for it; its SSE2 layer would convert them one by one through the C library.
inline __m128i truncateTwo(__m128d v) {
#if defined(__wasm_simd128__)
  return wasm_i32x4_trunc_sat_f64x2_zero(v);
#else
  return _mm_cvttpd_epi32(v);
#endif
}

// Source over destination without a tint along the part of a turned row whose texels all
// lie inside the source, from i up to end: four pixels at a time, their texels found with
// the same double arithmetic as one at a time. Returns where it stopped.
int blendTurnedRunNormal(const Job& job, double u0, double v0, uint32_t* dstRow, int i, int end) {
  const Matrix& m = job.inverse;
  const __m128d a = _mm_set1_pd(m.a), b = _mm_set1_pd(m.b);
  const __m128d startU = _mm_set1_pd(u0), startV = _mm_set1_pd(v0);
  // Texel coordinates fit 16 bits: one multiply-add gives v × width + u.
  const __m128i widthAndOne = _mm_set1_epi32(job.srcWidth | (1 << 16));
  const auto coordinates = [](__m128d start, __m128d step, __m128d i01, __m128d i23) {
    return _mm_unpacklo_epi64(truncateTwo(_mm_add_pd(start, _mm_mul_pd(step, i01))),
                              truncateTwo(_mm_add_pd(start, _mm_mul_pd(step, i23))));
  };
  alignas(16) int32_t index[4];
  for (; i + 4 <= end; i += 4) {
    const __m128d i01 = _mm_set_pd(i + 1, i), i23 = _mm_set_pd(i + 3, i + 2);
    const __m128i u = coordinates(startU, a, i01, i23), v = coordinates(startV, b, i01, i23);
    _mm_store_si128(reinterpret_cast<__m128i*>(index),
                    _mm_madd_epi16(_mm_or_si128(v, _mm_slli_epi32(u, 16)), widthAndOne));
    pixel::blendFourNormal(_mm_set_epi32(int32_t(job.src[index[3]]), int32_t(job.src[index[2]]),
                                         int32_t(job.src[index[1]]), int32_t(job.src[index[0]])),
                           dstRow + i);
  }
  return i;
}
#endif

// Any source rotation: each pixel finds its texel through the inverse matrix. Only the
// first and last pixels of a row's span are tested against the source's edges; between
// them the texel is known to lie inside, a whole pixel away from any edge.
template <typename Blend, bool Tinted>
void drawGeneral(const Job& job, Blend blend) {
  const Matrix& m = job.inverse;
  Texel<Tinted> texel(job);
  const double w = job.srcWidth, h = job.srcHeight;
  const bool reachKnown = turned::stepBoundsReach(m.a) && turned::stepBoundsReach(m.b);
  const int first = job.drawn.x0 - job.area.x0, last = job.drawn.x1 - job.area.x0;
  // Divisions cost many times a multiplication, and every row would take four.
  const double perA = m.a != 0 ? 1 / m.a : 0, perB = m.b != 0 ? 1 / m.b : 0;
  if constexpr (std::is_same_v<Blend, pixel::Normal> && !Tinted) {
    // The wide path reads a copy of the source, made again whenever the source changes: worth
    // it where the draw covers more pixels than the source has, as it does unless it is
    // clipped to a small part.
    const double covered = double(job.drawn.x1 - job.drawn.x0) * (job.drawn.y1 - job.drawn.y0);
    if (wideVectors() && suitsWideRun(m.a, m.b) &&
        double(job.srcWidth) * job.srcHeight <= covered) {
      blendTurnedRowsWide({job.source->bordered(kTurnedBorder, kTurnedTail), job.srcWidth,
                           job.srcHeight, m, job.dst, size_t(job.dstWidth), job.area.x0, first,
                           last, job.drawn.y0, job.drawn.y1});
      return;
    }
  }
  for (int y = job.drawn.y0; y < job.drawn.y1; ++y) {
    const double cy = y + 0.5, cx = job.area.x0 + 0.5;
    const double u0 = m.a * cx + m.c * cy + m.tx;
    const double v0 = m.b * cx + m.d * cy + m.ty;
    uint32_t* dstRow = job.dst + size_t(y) * job.dstWidth + job.area.x0;
    // Source coordinates lie in [0, 8191], so the plain int conversion serves.
    const auto plot = [&]<bool Checked>(int i, std::bool_constant<Checked>) {
      const double u = u0 + m.a * i, v = v0 + m.b * i;
      if constexpr (Checked)
        if (!(u >= 0 && v >= 0 && u < w && v < h)) return;
      const uint32_t s = job.src[size_t(int(v)) * size_t(job.srcWidth) + size_t(int(u))];
      dstRow[i] = blend(texel(s), dstRow[i]);
    };
    turned::Reach r{first, last, first, first};
    if (reachKnown && std::isfinite(u0) && std::isfinite(v0))
      r = turned::reachOf(u0, v0, m.a, m.b, perA, perB, w, h, first, last);
    for (int i = r.lo; i < r.sureLo; ++i) plot(i, std::true_type{});
    int i = r.sureLo;
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Blend, pixel::Normal> && !Tinted)
      i = blendTurnedRunNormal(job, u0, v0, dstRow, i, r.sureHi);
#endif
    for (; i < r.sureHi; ++i) plot(i, std::false_type{});
    for (int i = std::max(r.sureHi, r.lo); i < r.hi; ++i) plot(i, std::true_type{});
  }
}

template <typename Blend>
void run(const Job& job) {
  const bool tinted = job.tint != nullptr && !job.tint->isIdentity();
  const bool axisAligned = job.inverse.b == 0 && job.inverse.c == 0;
  if (axisAligned)
    tinted ? drawAxisAligned<Blend, true>(job, Blend{})
           : drawAxisAligned<Blend, false>(job, Blend{});
  else
    tinted ? drawGeneral<Blend, true>(job, Blend{}) : drawGeneral<Blend, false>(job, Blend{});
}

PixelRect boundsOf(const Matrix& m, double x0, double y0, double x1, double y1) {
  const Matrix::Extent e = m.transformExtent(x0, y0, x1, y1);
  return {PixelRect::toPixel(std::floor(e.left)), PixelRect::toPixel(std::floor(e.top)),
          PixelRect::toPixel(std::ceil(e.right)), PixelRect::toPixel(std::ceil(e.bottom))};
}

}  // namespace

PixelRect imageBounds(const Matrix& m, int width, int height) {
  return boundsOf(m, 0, 0, width, height);
}

void drawNearest(BitmapData& target, const BitmapData& source, const Matrix& matrix,
                 const ColorTransform* colorTransform, BlendMode blend, PixelRect area) {
  const double det = matrix.a * matrix.d - matrix.b * matrix.c;
  if (det == 0 || !std::isfinite(det) || !std::isfinite(matrix.tx) || !std::isfinite(matrix.ty))
    return;
  area = area.intersected(imageBounds(matrix, source.width(), source.height()));
  if (area.empty()) return;
  Job job{target.data(), target.width(), source.data(), source.width(), source.height(),
          matrix,        area,           area,          colorTransform, &source};
  job.inverse.invert();
  // A texel of 0 leaves the pixel under it as it was in every blend mode, so only the
  // source's content needs drawing (unless a tint makes 0 into a colour).
  const bool tinted = colorTransform != nullptr && !colorTransform->isIdentity();
  if (!tinted || pixel::transformColor(0, *colorTransform) == 0) {
    const PixelRect content = source.contentBounds();
    if (content.empty()) return;
    job.drawn = area.intersected(boundsOf(matrix, content.x0, content.y0, content.x1, content.y1));
    if (job.drawn.empty()) return;
  }
  switch (blend) {
    case BlendMode::Multiply:
      return run<pixel::Multiply>(job);
    case BlendMode::Screen:
      return run<pixel::Screen>(job);
    case BlendMode::Overlay:
      return run<pixel::Overlay>(job);
    case BlendMode::Normal:
      break;
  }
  run<pixel::Normal>(job);
}

}  // namespace rt
