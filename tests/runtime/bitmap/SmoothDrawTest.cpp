// Smoothed drawing: each pixel blends the four texels around its centre.

#include <gtest/gtest.h>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/SmoothDraw.h"

namespace rt {
namespace {

uint32_t at(const BitmapData& b, int x, int y) {
  return b.data()[y * b.width() + x];
}

TEST(SmoothDraw, TexelCentresGiveTheTexelAndHalfwayGivesTheMean) {
  BitmapData source(2, 1, true, 0);
  source.data()[0] = 0xFF000000;
  source.data()[1] = 0xFFFFFFFF;
  // Unmoved, every pixel centre sits on a texel centre.
  BitmapData same(2, 1, true, 0);
  drawSmooth(same, source, Matrix{}, 1, BlendMode::Normal, {0, 0, 2, 1});
  EXPECT_EQ(same.data()[0], 0xFF000000u);
  EXPECT_EQ(same.data()[1], 0xFFFFFFFFu);
  // Twice as wide, the pixels between texel centres take a quarter and three quarters of
  // their neighbours (in 256ths, a hair up and left of the centre); the outer ones repeat
  // the edge texels.
  BitmapData wide(5, 1, true, 0xFF345678);
  Matrix twice;
  twice.scale(2, 1);
  drawSmooth(wide, source, twice, 1, BlendMode::Normal, {0, 0, 5, 1});
  EXPECT_EQ(wide.data()[0], 0xFF000000u);
  EXPECT_EQ(wide.data()[1], 0xFF3E3E3Eu);
  EXPECT_EQ(wide.data()[2], 0xFFBEBEBEu);
  EXPECT_EQ(wide.data()[3], 0xFFFFFFFFu);
  EXPECT_EQ(wide.data()[4], 0xFF345678u) << "outside the source";
  // A plain move lands on whole pixels, halves rounded away from zero.
  for (const double tx : {0.5, -0.5}) {
    BitmapData moved(4, 1, true, 0xFF345678);
    Matrix m;
    m.translate(1 + tx, 0);
    drawSmooth(moved, source, m, 1, BlendMode::Normal, {0, 0, 4, 1});
    const int first = tx > 0 ? 2 : 1;
    EXPECT_EQ(moved.data()[first], 0xFF000000u) << tx;
    EXPECT_EQ(moved.data()[first + 1], 0xFFFFFFFFu) << tx;
  }
}

TEST(SmoothDraw, ScaledUpARampRisesStepByStepBetweenTexelCentres) {
  BitmapData source(2, 2, true, 0);
  for (int y = 0; y < 2; ++y) {
    source.data()[y * 2] = 0xFF000000;
    source.data()[y * 2 + 1] = 0xFF0000FF;
  }
  BitmapData b(8, 8, true, 0);
  Matrix m;
  m.scale(4, 4);
  drawSmooth(b, source, m, 1, BlendMode::Normal, {0, 0, 8, 8});
  uint32_t last = 0;
  for (int x = 0; x < 8; ++x) {
    const uint32_t blue = at(b, x, 3) & 0xFF;
    EXPECT_GE(blue, last) << x;
    EXPECT_EQ(at(b, x, 3), at(b, x, 0)) << "every row alike, " << x;
    last = blue;
  }
  EXPECT_EQ(at(b, 0, 0), 0xFF000000u);
  EXPECT_EQ(at(b, 7, 0), 0xFF0000FFu);
  EXPECT_GT(at(b, 4, 0) & 0xFF, 0u);
  EXPECT_LT(at(b, 4, 0) & 0xFF, 255u);
}

TEST(SmoothDraw, OpacityFadesAndBlendModesCombine) {
  BitmapData source(1, 1, true, 0xFFFF0000);
  BitmapData faded(1, 1, true, 0);
  drawSmooth(faded, source, Matrix{}, 0.5, BlendMode::Normal, {0, 0, 1, 1});
  // Half opacity is 128/256, which fades by 127/255.
  EXPECT_EQ(faded.data()[0], 0x7F7F0000u);
  BitmapData multiplied(1, 1, true, 0xFF808080);
  drawSmooth(multiplied, source, Matrix{}, 1, BlendMode::Multiply, {0, 0, 1, 1});
  EXPECT_EQ(multiplied.data()[0], 0xFF800000u);
  BitmapData none(1, 1, true, 0xFF00FF00);
  drawSmooth(none, source, Matrix{}, 0, BlendMode::Normal, {0, 0, 1, 1});
  drawSmooth(none, source, Matrix{0, 0, 0, 0, 0, 0}, 1, BlendMode::Normal, {0, 0, 1, 1});
  EXPECT_EQ(none.data()[0], 0xFF00FF00u);
}

}  // namespace
}  // namespace rt
