#pragma once

// Runtime-internal: source over destination for a turned draw, eight pixels at a time on
// processors with 256-bit integer vectors (see WideVectors). It finds every texel with the
// same double arithmetic as one pixel at a time, so the pixels are the same as the portable
// path's; it is only faster, by reading the texels of eight pixels along a source row with
// one load and one shuffle instead of a load each, and by reading a copy of the source with a
// border of empty texels, so that no pixel is tested against the source's edges. The copy is
// kept with the source until its pixels change.

#include <cstddef>
#include <cstdint>

#include "runtime/geom/Matrix.h"

namespace rt {

constexpr int kTurnedBorder = 1;
constexpr int kTurnedTail = 8;

// A turned draw without a tint: destination rows [y0, y1), where pixel x0 + i of row y takes
// the texel under inverse · (x0 + i + 0.5, y + 0.5), for i in [first, last), where that lies
// inside the source.
struct TurnedRows {
  // The source inside a border of empty texels one wide, with eight more after its last row
  // (BitmapData::bordered(kTurnedBorder, kTurnedTail)).
  const uint32_t* bordered;
  int srcWidth, srcHeight;
  Matrix inverse;
  uint32_t* dst;
  size_t dstWidth;
  int x0, first, last, y0, y1;
};

// Whether steps a and b (the inverse's a and b) suit the wide path: texel columns that rise
// by less than eight over eight pixels, and texel rows that change at most once in eight.
bool suitsWideRun(double a, double b);
// Draws the rows. Call it only when wideVectors() and suitsWideRun(a, b).
void blendTurnedRowsWide(const TurnedRows& rows);

}  // namespace rt
