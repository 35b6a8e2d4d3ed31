#pragma once

// Runtime-internal, for the wide forms' own sources: eight source pixels over eight
// destination pixels with 256-bit vectors, exactly as pixel::Normal blends them one by one.

#include "runtime/bitmap/WideVectors.h"

#if defined(VARNHOLT_WIDE_VECTORS)
#include <immintrin.h>

#include <cstdint>

#include "runtime/bitmap/PixelMath.h"

namespace rt::wide {

// Eight source pixels over dst[0..n), n at most 8: opaque ones are stored as they are, empty
// ones leave the destination alone, anything else is blended pixel by pixel.
VARNHOLT_WIDE inline void blendEightNormal(__m256i s, uint32_t* dst, int n) {
  const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
  const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha);
  const int o = _mm256_movemask_ps(_mm256_castsi256_ps(opaque));
  const int e =
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(s, _mm256_setzero_si256())));
  const int wanted = (1 << n) - 1;
  if (((o | e) & wanted) == wanted) {
    if (n == 8) {
      auto* d = reinterpret_cast<__m256i*>(dst);
      return _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), s, opaque));
    }
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* d = reinterpret_cast<int*>(dst);
    return _mm256_maskstore_epi32(d, lanes,
                                  _mm256_blendv_epi8(_mm256_maskload_epi32(d, lanes), s, opaque));
  }
  alignas(32) uint32_t texel[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(texel), s);
  for (int j = 0; j < n; ++j) dst[j] = pixel::Normal{}(texel[j], dst[j]);
}

}  // namespace rt::wide
#endif
