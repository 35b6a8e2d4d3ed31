// The stage's background under the display list: laid first, or left out only where an
// opaque picture covers every pixel.

#include <gtest/gtest.h>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Sprite.h"

namespace rt {
namespace {

constexpr uint32_t kBackground = 0xFF204060;

// A 4 × 3 opaque picture with one pixel (if any) replaced.
std::shared_ptr<BitmapData> picture(int holeX, uint32_t hole) {
  auto b = std::make_shared<BitmapData>(4, 3, true, 0);
  for (int i = 0; i < 12; ++i) b->data()[i] = 0xFF000000u | uint32_t(i + 1) * 0x0A0B0Cu;
  if (holeX >= 0) b->data()[holeX] = hole;
  return b;
}

TEST(Canvas, TheBackgroundShowsWhereverThePicturesLeaveTheTargetUncoveredOrSeeThrough) {
  struct Case {
    const char* what;
    bool painted;
    double scale;
    int holeX;
    uint32_t hole;
  };
  const Case cases[] = {
      {"nothing painted", false, 2, -1, 0},
      {"an opaque picture over everything", true, 2, -1, 0},
      {"a transparent pixel", true, 2, 1, 0},
      {"a half-transparent pixel", true, 2, 2, 0x80402010},
      {"a picture over part of the target", true, 1, -1, 0},
  };
  for (const Case& c : cases) {
    const auto pixels = picture(c.holeX, c.hole);
    auto root = Sprite::create();
    root->scaleX = root->scaleY = c.scale;
    root->addChild(Bitmap::create(pixels));
    BitmapData target(8, 6, false, 0xFF00FF00);
    {
      Canvas canvas(target);
      canvas.clearFirst(kBackground);
      if (c.painted) root->paint(canvas);
    }
    BitmapData want(8, 6, false, kBackground);
    if (c.painted) {
      Matrix m;
      m.scale(c.scale, c.scale);
      want.draw(*pixels, m);
    }
    for (int i = 0; i < 8 * 6; ++i)
      ASSERT_EQ(target.data()[i], want.data()[i]) << c.what << ", pixel " << i;
  }
}

}  // namespace
}  // namespace rt
