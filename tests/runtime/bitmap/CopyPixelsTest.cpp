// copyPixels: clipping against both pictures on every side, replacing and merging, copies
// within one picture, and opaque destinations.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/bitmap/BitmapData.h"
#include "tests/runtime/bitmap/PixelFormulas.h"

namespace rt {
namespace {

// A 4 × 4 picture whose pixels all differ: 0xFF0000yx + 0x10 so none is black.
BitmapData numberedSource() {
  BitmapData b(4, 4, true, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) b.setPixel32(x, y, 0xFF000010u + uint32_t(y << 8) + uint32_t(x));
  return b;
}

struct ClipCase {
  const char* name;
  Rectangle sourceRect;
  Point dest;
};

// Destination pixel (x, y) takes source pixel (x − dx + rx, y − dy + ry) when that lies in the
// source rectangle and in the source; positions are truncated toward zero.
uint32_t expectedAt(const BitmapData& src, const ClipCase& c, int x, int y) {
  const int rx = int(c.sourceRect.x), ry = int(c.sourceRect.y);
  const int rw = int(c.sourceRect.width), rh = int(c.sourceRect.height);
  const int sx = x - int(c.dest.x) + rx, sy = y - int(c.dest.y) + ry;
  const bool inRect = sx >= rx && sx < rx + rw && sy >= ry && sy < ry + rh;
  return inRect ? src.getPixel32(sx, sy) : 0;
}

TEST(CopyPixels, ClipsToBothPicturesOnEverySide) {
  const ClipCase cases[] = {
      {"inside", {0, 0, 4, 4}, {1, 1}},
      {"past the destination's left", {0, 0, 4, 4}, {-2, 1}},
      {"past the destination's right", {0, 0, 4, 4}, {4, 1}},
      {"past the destination's top", {0, 0, 4, 4}, {1, -3}},
      {"past the destination's bottom", {0, 0, 4, 4}, {1, 5}},
      {"source rect left of the source", {-2, 0, 4, 4}, {2, 0}},
      {"source rect above the source", {1, -1, 2, 4}, {0, 0}},
      {"source rect past the source's right and bottom", {2, 3, 5, 5}, {0, 0}},
      {"all corners at once", {-1, -1, 9, 9}, {-2, -2}},
      {"wholly outside the destination", {0, 0, 4, 4}, {6, 0}},
      {"wholly outside the source", {4, 0, 2, 2}, {0, 0}},
      {"fractional positions truncate toward zero", {0.9, 1.7, 2.9, 2.2}, {1.9, 2.99}},
      {"a hair below zero lands on zero", {0, 0, 4, 4}, {-1e-7, -0.9}},
      {"a hair past minus two lands on minus two", {0, 0, 4, 4}, {-2.0000001, 1}},
  };
  const BitmapData src = numberedSource();
  for (const ClipCase& c : cases) {
    BitmapData dst(6, 6, true, 0);
    dst.copyPixels(src, c.sourceRect, c.dest);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(dst.getPixel32(x, y), expectedAt(src, c, x, y))
            << c.name << " at (" << x << ", " << y << ")";
  }
}

TEST(CopyPixels, ReplacesOrMergesTranslucentPixels) {
  BitmapData src(1, 1, true, 0x80FF0000);  // stored premultiplied 0x80800000
  const uint32_t stored = src.data()[0];
  BitmapData replaced(1, 1, true, 0xFF0000FF), merged(1, 1, true, 0xFF0000FF);
  replaced.copyPixels(src, src.rect(), {0, 0}, false);
  merged.copyPixels(src, src.rect(), {0, 0}, true);
  EXPECT_EQ(replaced.data()[0], stored);
  EXPECT_EQ(merged.data()[0], test::blendFormula(BlendMode::Normal, stored, 0xFF0000FF));
  EXPECT_EQ(merged.getPixel32(0, 0), 0xFF80007Fu);

  // Without merging even a fully transparent pixel replaces what was there.
  BitmapData clear(1, 1, true, 0);
  replaced.copyPixels(clear, clear.rect(), {0, 0}, false);
  EXPECT_EQ(replaced.getPixel32(0, 0), 0u);
}

TEST(CopyPixels, IntoAnOpaquePictureKeepsItOpaque) {
  BitmapData src(1, 1, true, 0x80FF0000);
  BitmapData replaced(1, 1, false, 0xFF0000FF), merged(1, 1, false, 0xFF0000FF);
  replaced.copyPixels(src, src.rect(), {0, 0}, false);
  merged.copyPixels(src, src.rect(), {0, 0}, true);
  EXPECT_EQ(replaced.getPixel32(0, 0), 0xFFFF0000u);  // the colour, without its alpha
  EXPECT_EQ(merged.getPixel32(0, 0), 0xFF80007Fu);    // composited over the blue
}

TEST(CopyPixels, WithinOnePictureActsAsIfFromACopy) {
  for (Point to : {Point{0, 1}, Point{1, 0}, Point{-1, -1}, Point{1, 1}}) {
    BitmapData pic = numberedSource();
    const BitmapData before = pic;
    pic.copyPixels(pic, {0, 0, 4, 4}, to);
    BitmapData want = before;
    want.copyPixels(before, {0, 0, 4, 4}, to);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(pic.data()[i], want.data()[i]) << to.x << "," << to.y;
  }
}

TEST(CopyPixels, NonFinitePositionsCopyNothingHarmful) {
  const BitmapData src = numberedSource();
  BitmapData dst(4, 4, true, 0);
  dst.copyPixels(src, {0, 0, 1e300, 1e300}, {-1e300, 1e300});
  dst.copyPixels(src, {0, 0, 4, 4}, {std::nan(""), 0});  // NaN counts as 0
  EXPECT_EQ(dst.getPixel32(3, 3), src.getPixel32(3, 3));
}

}  // namespace
}  // namespace rt
