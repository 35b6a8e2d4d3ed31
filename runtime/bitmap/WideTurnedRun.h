#pragma once

// Runtime-internal: source over destination along a turned row, eight pixels at a time on
// processors with 256-bit integer vectors (AVX2), chosen at run time. It finds every texel
// with the same double arithmetic and the same edge tests as one pixel at a time, so the
// pixels are the same as the portable path's; it is only faster, by reading the texels of
// eight pixels along a source row with one load and one shuffle instead of a load each.

#include <cstdint>

namespace rt {

// A destination row whose pixel i (counted from the row's sampling origin) takes the texel
// under (u0 + a·i, v0 + b·i), where that lies inside the source.
struct TurnedRun {
  const uint32_t* src;
  int srcWidth, srcHeight;
  double u0, a, v0, b;
  uint32_t* dstRow;
};

// Whether steps a and b suit the wide path: texel columns that rise by less than eight over
// eight pixels, and texel rows that change at most once in eight.
bool suitsWideRun(double a, double b);
// Source over destination without a tint for pixels [lo, hi) of the row, of which those in
// [sureLo, sureHi) are known to sample inside the source and the others are tested. Call it
// only when wideVectors() and suitsWideRun(a, b).
void blendTurnedRowWide(const TurnedRun& row, int lo, int hi, int sureLo, int sureHi);

}  // namespace rt
