#pragma once

#include <cstdint>
#include <vector>

#include "runtime/bitmap/PixelRect.h"

namespace rt {

class BitmapData;
struct Matrix;

// For a series of draws into one picture, numbered 1, 2, ... in the order they are made: which
// pixels a later draw of the series is sure to paint with an opaque texel. A draw may leave
// those pixels out, since whatever it paints there is painted over; the picture comes out the
// same, as long as nothing reads it before the series ends.
class CoverMap {
 public:
  // The highest draw number a map can hold.
  static constexpr uint16_t kLastOrder = 0x7FFF;

  // Nothing covered, for a picture of this size.
  void reset(int width, int height);
  // Draw `order` paints every pixel of area opaque. Marks go in increasing order.
  void mark(PixelRect area, uint16_t order);
  // Calls paint(x0, x1) for each run of pixels of [from, to) on row y that no draw after
  // `order` covers: the pixels draw `order` must still paint. The row and the span lie inside
  // the picture.
  template <typename Paint>
  void forOpenRuns(int y, int from, int to, uint16_t order, Paint paint) const;

  // The pixels that a nearest-texel draw of source through matrix, with the normal blend and no
  // colour change, paints opaque for certain: the screen image of `core` (a rectangle of opaque
  // texels of the source), kept inside `bounds`. Empty when the matrix turns by 45° or more,
  // mirrors, or when no whole pixel is sure.
  static PixelRect opaqueImage(const PixelRect& core, const Matrix& matrix,
                               const PixelRect& bounds);
  // Rectangles of fully opaque texels that between them hold most of the picture's opaque
  // ones: the longest opaque run of each row, runs alike on neighbouring rows taken together,
  // where at least three rows are alike.
  static std::vector<PixelRect> opaqueBands(const BitmapData& picture);

 private:
  // The first x of [x, to) on the row whose cover is (covered) or is not (!covered) later
  // than order; to when there is none.
  int nextWhere(const uint16_t* row, int x, int to, uint16_t order, bool covered) const;

  int width_ = 0;
  int height_ = 0;
  PixelRect marked_;              // the bounds of every mark since the reset
  std::vector<uint16_t> latest_;  // per pixel: the latest draw that covers it, 0 for none
};

template <typename Paint>
void CoverMap::forOpenRuns(int y, int from, int to, uint16_t order, Paint paint) const {
  if (y < marked_.y0 || y >= marked_.y1 || to <= marked_.x0 || from >= marked_.x1) {
    if (from < to) paint(from, to);
    return;
  }
  const uint16_t* row = latest_.data() + size_t(y) * size_t(width_);
  for (int x = from; x < to;) {
    const int start = nextWhere(row, x, to, order, false);
    if (start >= to) return;
    const int end = nextWhere(row, start, to, order, true);
    paint(start, end);
    x = end;
  }
}

}  // namespace rt
