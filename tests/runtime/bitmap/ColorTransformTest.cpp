// colorTransform: per pixel, unmultiplied, c × multiplier + offset clamped and truncated.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/bitmap/BitmapData.h"

namespace rt {
namespace {

// Checks colorTransform on tiny pictures whose results can be worked out by hand. The helpers
// build a transform from multipliers or from offsets alone, and each test applies it in place and
// compares what getPixel32 reads back. One check also compares the stored premultiplied value,
// because unmultiplying rounds.
ColorTransform tint(double r, double g, double b, double a = 1) {
  ColorTransform ct;
  ct.redMultiplier = r;
  ct.greenMultiplier = g;
  ct.blueMultiplier = b;
  ct.alphaMultiplier = a;
  return ct;
}

ColorTransform offsets(double r, double g, double b, double a) {
  ColorTransform ct;
  ct.redOffset = r;
  ct.greenOffset = g;
  ct.blueOffset = b;
  ct.alphaOffset = a;
  return ct;
}

TEST(ColorTransform, ChangesEachPixelByTheFormula) {
  const double full = 255 * 0.00392;  // the sprite tint of white: 0.9996
  struct Case {
    const char* name;
    uint32_t before;
    ColorTransform ct;
    uint32_t after;
  };
  // In the clamping case red 16 + 250 = 266 becomes 255, green 32 − 100 becomes 0 and blue 48.99
  // truncates to 48. In the translucent case red 254 at alpha 64 premultiplies to 64, the same as
  // full red, so it reads back as 255.
  const Case cases[] = {
      {"white tint turns 255 into 254", 0xFFFFFFFF, tint(full, full, full), 0xFFFEFEFE},
      {"white tint keeps small values", 0xFF010203, tint(full, full, full), 0xFF000102},
      {"red tint keeps red only", 0xFF80C0FF, tint(full, 0, 0), 0xFF7F0000},
      {"half alpha", 0xFFFFFFFF, tint(1, 1, 1, 0.5), 0x7FFFFFFF},
      {"tint and alpha of a translucent pixel", 0x80FF8000, tint(full, full, full, 0.5),
       0x40FF8000},
      {"offsets clamp at both ends", 0xFF102030, offsets(250, -100, 0.99, 0), 0xFFFF0030},
      {"an alpha offset shows a cleared pixel", 0x00000000, offsets(10, 0, 0, 255), 0xFF0A0000},
      {"a rounding offset leaves the pixel as it was", 0x80C86432, offsets(0.5, 0.5, 0.5, 0),
       0x80C76432},
      {"NaN counts as zero", 0xFFFFFFFF, tint(std::nan(""), 1, 1), 0xFF00FFFF},
  };
  for (const Case& c : cases) {
    BitmapData b(1, 1, true, c.before);
    b.colorTransform(b.rect(), c.ct);
    EXPECT_EQ(b.getPixel32(0, 0), c.after) << c.name << std::hex << " got " << b.getPixel32(0, 0);
  }
  // Unmultiplying and multiplying again gives back the stored value exactly.
  BitmapData partial(1, 1, true, 0x80C86432);
  // Red 200 at alpha 128 is stored as 100 and reads back as 199, so the stored word, not the
  // colour first given, is what must survive.
  const uint32_t stored = partial.data()[0];
  partial.colorTransform(partial.rect(), offsets(0.5, 0.5, 0.5, 0));
  EXPECT_EQ(partial.data()[0], stored);
}

TEST(ColorTransform, OnlyTheClippedRectangleChanges) {
  BitmapData b(4, 4, true, 0xFFFFFFFF);
  b.colorTransform({-1.5, 2, 3, 10}, tint(0, 0, 0));  // x 0..1 (truncated from −1 for 3), y 2..3
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(b.getPixel32(x, y), (x < 2 && y >= 2) ? 0xFF000000u : 0xFFFFFFFFu) << x << "," << y;
}

TEST(ColorTransform, AnOpaquePictureKeepsFullAlpha) {
  BitmapData b(1, 1, false, 0xFF808080);
  // Red 128 × 2 = 256 clamps to 255 and green halves to 64, while the zero alpha multiplier has no
  // effect.
  b.colorTransform(b.rect(), tint(2, 0.5, 1, 0));
  EXPECT_EQ(b.getPixel32(0, 0), 0xFFFF4080u);
}

}  // namespace
}  // namespace rt
