// The stage's background under the display list: laid first, or left out only where an
// opaque picture covers every pixel.

#include <gtest/gtest.h>

#include <cmath>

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

// What painting code outside the display list relies on: a clip in the object's space, a
// filled rectangle and a bitmap placed by a matrix, all through the object's transform.
TEST(Canvas, ClipsRectanglesAndPlacedBitmapsFollowTheObjectsSpace) {
  auto object = Sprite::create();
  object->x = 2;
  object->scaleX = object->scaleY = 2;
  BitmapData target(12, 4, true, 0);
  const BitmapData dot(1, 1, true, 0xFF0000FF);
  {
    Canvas canvas(target);
    Canvas::Layer layer(canvas, *object);
    {
      Canvas::Clip clip(canvas, {0, 0, 3, 2});  // pixels 2..7 across, 0..3 down
      canvas.fillRect({-10, 0, 100, 1}, 0xFFFF0000);
      Matrix place;
      place.translate(2, 1);
      canvas.drawBitmap(dot, place, false);
    }
    canvas.fillRect({4, 1, 1, 1}, 0x80FFFFFF);  // the clip has ended
  }
  const auto at = [&](int x, int y) { return target.getPixel32(x, y); };
  EXPECT_EQ(at(1, 0), 0u) << "left of the clip";
  EXPECT_EQ(at(2, 1), 0xFFFF0000u);
  EXPECT_EQ(at(7, 0), 0xFFFF0000u);
  EXPECT_EQ(at(8, 0), 0u) << "right of the clip";
  EXPECT_EQ(at(6, 2), 0xFF0000FFu);
  EXPECT_EQ(at(7, 3), 0xFF0000FFu);
  EXPECT_EQ(at(10, 2), 0x80FFFFFFu);
  EXPECT_EQ(at(10, 1), 0u);
}

TEST(Canvas, AFillWhoseAlphaIsNotANumberPaintsNothing) {
  auto shape = Sprite::create();
  shape->graphics().beginFill(0xFF0000, std::nan(""));
  shape->graphics().drawRect(0, 0, 4, 4);
  BitmapData target(4, 4, true, 0xFF00FF00);
  target.draw(*shape);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(target.data()[i], 0xFF00FF00u) << i;
}

}  // namespace
}  // namespace rt
