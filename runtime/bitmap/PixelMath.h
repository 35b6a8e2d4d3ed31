#pragma once

// Runtime-internal: the per-pixel arithmetic on premultiplied 0xAARRGGBB values. The blend
// functions work on the premultiplied bytes and round every division by 255 to nearest
// (div255), so blending with an opaque or a transparent pixel is exact.

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/WideRows.h"
#include "runtime/bitmap/WideVectors.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"

namespace rt::pixel {

// x / 255 rounded to nearest, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) {
  return (x + (x >> 8) + 0x80) >> 8;
}

inline uint32_t byteAt(uint32_t p, int shift) {
  return (p >> shift) & 0xFF;
}

inline uint32_t clampByte(int v) {
  return v < 0 ? 0u : (v > 255 ? 255u : uint32_t(v));
}

// A plain move (no scale, no turn) places a picture at whole pixels, halves rounded away
// from zero.
inline Matrix wholeMove(const Matrix& m) {
  const auto whole = [](double v) { return v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5); };
  return {1, 0, 0, 1, whole(m.tx), whole(m.ty)};
}
inline bool isMove(const Matrix& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
}

// An opacity of 0..1 in 256ths, cut towards zero (0.999 is 255/256); 1 and above is 256.
inline uint32_t opacity256(double opacity) {
  return opacity > 0 ? (opacity < 1 ? uint32_t(opacity * 256) : 256u) : 0u;
}

// The factor (0..255) that fades a drawn pixel to the opacity.
inline uint32_t opacityFactor(double opacity) {
  return (255 * opacity256(opacity)) >> 8;
}

// Every channel of p times f (0..255) / 255, two channels at a time: each 16-bit lane
// computes exactly div255 of its own product.
inline uint32_t byteMul(uint32_t p, uint32_t f) {
  uint32_t rb = (p & 0x00FF00FFu) * f;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// Source over destination: s + d × (255 − sa) / 255 on every channel. Opaque and empty
// source pixels, the usual ones, skip the arithmetic.
struct Normal {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (s == 0) return d;
    return s + byteMul(d, 255 - sa);
  }
};

// The separable modes share their alpha, sa + da − sa × da / 255, and differ in the colour term.
template <typename ColourTerm>
uint32_t separable(uint32_t s, uint32_t d, ColourTerm term) {
  const int sa = int(s >> 24), da = int(d >> 24);
  uint32_t out = clampByte(sa + da - int(div255(uint32_t(sa * da)))) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= clampByte(term(int(byteAt(s, shift)), int(byteAt(d, shift)), sa, da)) << shift;
  return out;
}

struct Multiply {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    return separable(s, d, [](int sc, int dc, int sa, int da) {
      return int(div255(uint32_t(sc * dc + sc * (255 - da) + dc * (255 - sa))));
    });
  }
};

struct Screen {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    return separable(
        s, d, [](int sc, int dc, int, int) { return sc + dc - int(div255(uint32_t(sc * dc))); });
  }
};

// Like multiply, but the product term branches on the destination.
struct Overlay {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    return separable(s, d, [](int sc, int dc, int sa, int da) {
      const int rest = sc * (255 - da) + dc * (255 - sa);
      const int product = 2 * dc < da ? 2 * sc * dc : sa * da - 2 * (da - dc) * (sa - sc);
      return int(div255(uint32_t(std::max(0, product + rest))));
    });
  }
};

// c × multiplier + offset, clamped to 0..255 and truncated (NaN counts as 0).
inline uint32_t transformChannel(uint32_t c, double multiplier, double offset) {
  const double v = double(c) * multiplier + offset;
  return v > 0 ? (v < 255 ? uint32_t(v) : 255u) : 0u;
}

// Unmultiplies, transforms R, G, B and A, and premultiplies again.
inline uint32_t transformColor(uint32_t p, const ColorTransform& ct) {
  const uint32_t u = BitmapData::unmultiply(p);
  const uint32_t a = transformChannel(u >> 24, ct.alphaMultiplier, ct.alphaOffset);
  const uint32_t r = transformChannel(byteAt(u, 16), ct.redMultiplier, ct.redOffset);
  const uint32_t g = transformChannel(byteAt(u, 8), ct.greenMultiplier, ct.greenOffset);
  const uint32_t b = transformChannel(byteAt(u, 0), ct.blueMultiplier, ct.blueOffset);
  return BitmapData::premultiply((a << 24) | (r << 16) | (g << 8) | b);
}

// transformColor with the last pixel's result kept: pictures are mostly runs of one colour.
class ColorTransformer {
 public:
  explicit ColorTransformer(const ColorTransform& ct)
      : ct_(ct), in_(0), out_(transformColor(0, ct)) {}
  uint32_t operator()(uint32_t p) {
    if (p != in_) {
      in_ = p;
      out_ = transformColor(p, ct_);
    }
    return out_;
  }

 private:
  const ColorTransform& ct_;
  uint32_t in_;
  uint32_t out_;
};

#if defined(__SSE2__)
// Whether all four pixels are opaque; whether all four are 0.
inline bool allOpaque(__m128i p) {
  const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alpha), alpha)) == 0xFFFF;
}
inline bool allEmpty(__m128i p) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(p, _mm_setzero_si128())) == 0xFFFF;
}

// Four source pixels over dst[0..3]: opaque ones are stored as they are, empty ones leave
// the destination alone, anything else is blended pixel by pixel.
inline void blendFourNormal(__m128i s, uint32_t* dst) {
  if (allOpaque(s)) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
  } else if (!allEmpty(s)) {
    alignas(16) uint32_t p[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(p), s);
    for (int k = 0; k < 4; ++k) dst[k] = Normal{}(p[k], dst[k]);
  }
}
#endif

// Source over destination along a row. Runs of opaque or empty source pixels, the bulk of
// most pictures, go four at a time (eight with the wide forms).
inline void blendRowNormal(const uint32_t* src, uint32_t* dst, size_t n) {
  size_t i = wideVectors() ? blendRowNormalWide(src, dst, n) : 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4)
    blendFourNormal(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), dst + i);
#endif
  for (; i < n; ++i) dst[i] = Normal{}(src[i], dst[i]);
}

// Source over destination along a row drawn at twice the width: destination pixel i takes
// source pixel (i + phase) / 2. Opaque runs go four source pixels at a time.
inline void blendRowNormalDoubled(const uint32_t* src, uint32_t* dst, size_t n, size_t phase) {
  size_t i = 0;
  const auto one = [&](size_t k) { dst[k] = Normal{}(src[(k + phase) / 2], dst[k]); };
  if (phase == 1 && n > 0) one(i++);
#if defined(__SSE2__)
  for (; i + 8 <= n; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (i + phase) / 2));
    if (allOpaque(s)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi32(s, s));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi32(s, s));
    } else {
      for (size_t k = i; k < i + 8; ++k) one(k);
    }
  }
#endif
  for (; i < n; ++i) one(i);
}

// Multiply along a row. Over an opaque destination, the usual case of a wash over a filled
// scene, every channel is d × (s + 255 − sa) / 255 and the alpha stays 255: four pixels at a
// time (eight with the wide forms), in 16-bit lanes (a product of two bytes leaves room for
// the rounding sums).
inline void blendRowMultiply(const uint32_t* src, uint32_t* dst, size_t n) {
  size_t i = wideVectors() ? blendRowMultiplyWide(src, dst, n) : 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(0xFF);
  const __m128i half = _mm_set1_epi16(0x80);
  // The two pixels of x's 16-bit lanes: d × (s + 255 − sa) / 255, rounded as div255, or
  // false where a channel of s exceeds its alpha and the factor would not fit a byte.
  const auto twoPixels = [&](__m128i s, __m128i d, __m128i& out) {
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    if (_mm_movemask_epi8(_mm_cmpgt_epi16(s, sa)) != 0) return false;
    const __m128i x = _mm_mullo_epi16(_mm_add_epi16(s, _mm_sub_epi16(full, sa)), d);
    out = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), half), 8);
    return true;
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo, hi;
    if (allOpaque(d) && twoPixels(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lo) &&
        twoPixels(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), hi)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
      continue;
    }
    for (size_t k = i; k < i + 4; ++k) dst[k] = Multiply{}(src[k], dst[k]);
  }
#endif
  for (; i < n; ++i) dst[i] = Multiply{}(src[i], dst[i]);
}

}  // namespace rt::pixel
