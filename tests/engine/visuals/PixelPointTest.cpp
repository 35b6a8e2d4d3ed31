// The pixel-exact point test the crowd scene uses to find the walker under a click.

#include <gtest/gtest.h>

#include "engine/OrbSprite.h"
#include "engine/plugin/OrbCollision.h"
#include "engine/plugin/OrbColor.h"
#include "engine/plugin/OrbMath.h"
#include "tests/engine/visuals/VisualsFixture.h"

namespace {

TEST(OrbMathTest, PointInCoordinatesCountsAllFourEdges) {
  struct Case {
    int32_t px, py, rx, ry, rw, rh;
    bool inside;
  };
  // The far edges belong to the rectangle: with x 0 and width 10, a point at 10 is inside and one
  // at 11 is not. In the last case the right edge, 2147483640 + 100, lies beyond int32_t, so a sum
  // that wrapped round would miss the point.
  const Case cases[] = {{10, 5, 0, 0, 10, 5, true},
                        {0, 0, 0, 0, 10, 5, true},
                        {-1, 0, 0, 0, 10, 5, false},
                        {11, 5, 0, 0, 10, 5, false},
                        {5, 6, 0, 0, 10, 5, false},
                        {-3, -3, -5, -5, 2, 2, true},
                        {2147483647, 0, 2147483640, 0, 100, 1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(OrbMath::pointInCoordinates(c.px, c.py, c.rx, c.ry, c.rw, c.rh), c.inside)
        << c.px << ", " << c.py;
}

TEST(OrbColorTest, AlphaIsTheTopByte) {
  EXPECT_EQ(OrbColor::getAlpha(0x80FFFFFF), 0x80u);
  EXPECT_EQ(OrbColor::getAlpha(0xFF000000), 0xFFu);
  EXPECT_EQ(OrbColor::getAlpha(0x00FFFFFF), 0u);
}

using PixelPerfectPointCheckTest = VisualsFixture;

TEST_F(PixelPerfectPointCheckTest, HitsExactlyTheFramesPixelsAtTheTolerance) {
  OrbSprite walker(0, 0);
  walker.makeGraphic(25, 40, 0xFF00FF00, true);
  // Alpha 0x80 is 128 and just meets the tolerance used below; 0x7F is 127 and just misses it.
  walker.framePixels->setPixel32(3, 4, 0x80FF0000);
  walker.framePixels->setPixel32(5, 4, 0x7FFF0000);
  struct Case {
    int32_t x, y;
    bool hit;
  };
  // The frame is 25 by 40, so (24, 39) is its last pixel, and 25 or 40 is already outside.
  const Case cases[] = {{0, 0, true},    {24, 39, true}, {25, 10, false}, {10, 40, false},
                        {-1, 10, false}, {3, 4, true},   {5, 4, false}};
  for (const auto& c : cases)
    EXPECT_EQ(OrbCollision::pixelPerfectPointCheck(c.x, c.y, walker, 128), c.hit)
        << c.x << ", " << c.y;
  EXPECT_FALSE(OrbCollision::pixelPerfectPointCheck(3, 4, walker));  // tolerance 255
  // The fraction of the position is dropped: at 100.7 the first column answers to 100, not to 101,
  // and 99 lies left of the sprite.
  walker.x = 100.7;
  walker.y = 50;
  EXPECT_TRUE(OrbCollision::pixelPerfectPointCheck(100, 50, walker, 128));
  EXPECT_FALSE(OrbCollision::pixelPerfectPointCheck(99, 50, walker, 128));
}

TEST_F(PixelPerfectPointCheckTest, SpritesOverlapOnlyWhereBothFramesAreSolid) {
  OrbSprite a(0, 0);
  a.makeGraphic(10, 10, 0xFFFFFFFF, true);
  OrbSprite b(8, 8);
  // The bounds overlap from 8 to 10 on both axes, but a transparent frame must not count as
  // touching.
  b.makeGraphic(10, 10, 0x00000000, true);
  EXPECT_FALSE(OrbCollision::pixelPerfectCheck(a, b));
  // Pixel (1, 1) of b lies at (9, 9) in the world, on the last pixel of a. The debug bitmap is as
  // wide as the overlap, 10 - 8 = 2.
  b.framePixels->setPixel32(1, 1, 0xFF000000);
  EXPECT_TRUE(OrbCollision::pixelPerfectCheck(a, b));
  EXPECT_EQ(OrbCollision::debug->width(), 2);
  // Now b starts beyond a's right edge at 10, so the bounds no longer meet.
  b.x = 20;
  EXPECT_FALSE(OrbCollision::pixelPerfectCheck(a, b));
}

}  // namespace
