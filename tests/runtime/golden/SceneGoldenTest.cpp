// Small display-list scenes rendered into a BitmapData and compared pixel for pixel with
// committed images.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "tests/support/GoldenImage.h"

namespace rt {
namespace {

// A 4 × 3 picture of distinct colours, one pixel of it translucent.
std::shared_ptr<BitmapData> tiles() {
  auto b = std::make_shared<BitmapData>(4, 3, true, 0);
  const uint32_t colours[] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040,
                              0xFF40E0E0, 0xFFE040E0, 0x80FFFFFF, 0xFF808080,
                              0xFF000000, 0xFFFFFFFF, 0xFFA06020, 0xFF2060A0};
  for (int i = 0; i < 12; ++i) b->setPixel32(i % 4, i / 4, colours[i]);
  return b;
}

// A rectangle, a translucent triangle, an outline and two scaled bitmaps, one turned.
std::shared_ptr<Sprite> scene() {
  auto root = Sprite::create();
  Graphics& g = root->graphics();
  g.beginFill(0x3060C0, 1);
  g.drawRect(4, 4, 40, 24);
  g.beginFill(0xE0A020, 0.75);
  g.moveTo(30, 10);
  g.lineTo(62, 16);
  g.lineTo(40, 44);
  g.endFill();
  g.lineStyle(1, 0xFFFFFF, 1);
  g.drawRect(2, 2, 66, 58);
  g.lineStyle();

  auto big = Bitmap::create(tiles());
  big->x = 8;
  big->y = 34;
  big->scaleX = big->scaleY = 5;
  root->addChild(big);

  auto turned = Bitmap::create(tiles());
  turned->x = 50.3;
  turned->y = 38.6;
  turned->scaleX = turned->scaleY = 3;
  turned->rotation = 20;
  root->addChild(turned);
  return root;
}

TEST(SceneGolden, ShapesAndScaledBitmaps) {
  BitmapData target(72, 64, false, 0xFF202020);
  target.draw(*scene());
  golden::expectMatches(target, "runtime", "shapes_and_bitmaps");
}

TEST(SceneGolden, TheSceneBlendedTintedAndClipped) {
  BitmapData target(72, 64, false, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 72; ++x)
      target.setPixel32(x, y, 0xFF000000u | uint32_t(x * 3 << 16) | uint32_t(y * 4 << 8) | 0x60);
  ColorTransform ct;
  ct.alphaMultiplier = 0.75;
  ct.blueMultiplier = 0.5;
  const Rectangle clip{6, 0, 60, 56};
  target.draw(*scene(), Matrix{}, &ct, BlendMode::Overlay, &clip);
  golden::expectMatches(target, "runtime", "scene_overlay_tinted_clipped");
}

}  // namespace
}  // namespace rt
