// Draws in a series that leave out what later draws cover: the picture must come out exactly
// as drawn plainly, and the covers must only ever claim pixels that really end up opaque.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/CoverMap.h"

namespace rt {
namespace {

constexpr double kDegrees = 0.017453293;

// A walker-like figure: a head, a body and legs of opaque texels with a see-through rim
// and transparent texels around, each texel of its own colour.
BitmapData figure(uint32_t seed) {
  BitmapData b(25, 40, true, 0);
  const auto fill = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        b.setPixel32(x, y, 0xFF000000u | ((uint32_t(y * 25 + x) * 2654435761u + seed) >> 8));
  };
  fill(9, 4, 16, 11);
  fill(5, 12, 20, 27);
  fill(8, 27, 17, 40);
  for (int y = 12; y < 27; ++y) b.setPixel32(4, y, 0x80FF8040);
  return b;
}

Matrix placement(double scaleX, double scaleY, double degrees, double x, double y) {
  Matrix m;
  m.translate(-12.5, -40);
  m.scale(scaleX, scaleY);
  if (degrees != 0) m.rotate(degrees * kDegrees);
  m.translate(x, y);
  return m;
}

struct Step {
  Matrix matrix;
  BlendMode blend = BlendMode::Normal;
};

BitmapData scene() {
  BitmapData target(96, 80, true, 0xFF203040);
  for (int y = 0; y < 80; ++y) target.setPixel32(y, y, 0xFFFFFFFF);
  return target;
}

// The series drawn plainly, and drawn with covers as the engine does (every draw marks
// its opaque bands first, then all draw in order).
void expectSameAsPlain(const std::vector<Step>& steps) {
  std::vector<BitmapData> pictures;
  for (size_t i = 0; i < steps.size(); ++i) pictures.push_back(figure(uint32_t(i) * 7919));
  BitmapData plain = scene();
  for (size_t i = 0; i < steps.size(); ++i)
    plain.draw(pictures[i], steps[i].matrix, nullptr, steps[i].blend);
  BitmapData covered = scene();
  CoverMap covers;
  covers.reset(covered.width(), covered.height());
  const PixelRect bounds{0, 0, covered.width(), covered.height()};
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].blend != BlendMode::Normal) continue;
    for (const PixelRect& band : CoverMap::opaqueBands(pictures[i]))
      covers.mark(CoverMap::opaqueImage(band, steps[i].matrix, bounds), uint16_t(i + 1));
  }
  for (size_t i = 0; i < steps.size(); ++i)
    covered.drawOrdered(pictures[i], steps[i].matrix, steps[i].blend, false, covers,
                        uint16_t(i + 1));
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      ASSERT_EQ(covered.getPixel32(x, y), plain.getPixel32(x, y)) << "at " << x << ", " << y;
}

TEST(CoverMap, ASeriesDrawnWithCoversIsTheSeriesDrawnPlainly) {
  // Crowds of many shapes: small turns either way, scales, fractional places, a mirrored
  // and a steeply turned member that cover nothing, a multiply wash in the middle, and
  // members partly off the picture.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases{
      {"upright rows", {{placement(2, 2, 0, 20, 60)}, {placement(2, 2, 0, 30, 70)}}},
      {"small turns",
       {{placement(2, 2.1, 1.7, 20.3, 50.6)},
        {placement(2, 2.2, -2, 28.5, 58.2)},
        {placement(2, 2, 0.4, 24.9, 66)},
        {placement(2, 2.05, -0.9, 30, 76.5)}}},
      {"mirrored and steep",
       {{placement(2, 2, 3, 40, 60)},
        {placement(-2, 2, 0, 44, 70)},
        {placement(2, 2, 50, 40, 75)}}},
      {"a wash between",
       {{placement(2, 2, -1.5, 50, 50)},
        {placement(1.5, 1.5, 0, 52, 60), BlendMode::Multiply},
        {placement(2, 2, 1.1, 54, 70)}}},
      {"off the edges",
       {{placement(3, 3, 2, 5, 100)},
        {placement(3, 3, -2, 90, 40)},
        {placement(2, 2, 0.5, 8, 90)}}},
      {"shrunk and at 44 degrees",
       {{placement(0.5, 0.5, 0, 60, 40)},
        {placement(0.6, 0.6, 10, 61, 42)},
        {placement(2, 2, 44, 62, 70)},
        {placement(2, 2, -44, 64, 78)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameAsPlain(c.steps);
  }
}

TEST(CoverMap, CoversClaimOnlyPixelsDrawnOpaque) {
  // Many random placements: every pixel of a draw's cover must come out opaque when the
  // figure alone is drawn on a transparent picture.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> turn(-40, 40), scale(0.4, 4), place(0, 80);
  const BitmapData picture = figure(1);
  const std::vector<PixelRect> bands = CoverMap::opaqueBands(picture);
  int covering = 0;
  for (int n = 0; n < 400; ++n) {
    const Matrix m =
        placement(scale(random), scale(random), turn(random), place(random), place(random) + 20);
    BitmapData alone(96, 80, true, 0);
    alone.draw(picture, m);
    for (const PixelRect& band : bands) {
      const PixelRect cover = CoverMap::opaqueImage(band, m, {0, 0, 96, 80});
      if (!cover.empty()) ++covering;
      for (int y = cover.y0; y < cover.y1; ++y)
        for (int x = cover.x0; x < cover.x1; ++x)
          ASSERT_EQ(alone.getPixel32(x, y) >> 24, 0xFFu) << n << " at " << x << ", " << y;
    }
  }
  EXPECT_GT(covering, 400);  // most placements do cover something
}

TEST(CoverMap, BandsAreTheLongestOpaqueRunsOfRowsAlike) {
  const std::vector<PixelRect> bands = CoverMap::opaqueBands(figure(0));
  // The see-through rim at x = 4 is not opaque, and the head, the body and the legs are one
  // band each.
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].x0, 9);
  EXPECT_EQ(bands[0].y0, 4);
  EXPECT_EQ(bands[0].x1, 16);
  EXPECT_EQ(bands[0].y1, 11);
  EXPECT_EQ(bands[1].x0, 5);
  EXPECT_EQ(bands[1].y1, 27);
  EXPECT_EQ(bands[2].y0, 27);
  EXPECT_EQ(bands[2].y1, 40);
  EXPECT_TRUE(CoverMap::opaqueBands(BitmapData(8, 8, true, 0)).empty());
}

TEST(CoverMap, RunsLeaveOutWhatLaterDrawsCoverAndResetForgetsIt) {
  CoverMap covers;
  covers.reset(40, 4);
  covers.mark({5, 1, 12, 3}, 2);
  covers.mark({20, 1, 37, 2}, 3);
  std::vector<std::pair<int, int>> runs;
  const auto collect = [&](int a, int b) { runs.emplace_back(a, b); };
  covers.forOpenRuns(1, 0, 40, 1, collect);
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 5}, {12, 20}, {37, 40}}));
  runs.clear();
  covers.forOpenRuns(1, 0, 40, 2, collect);  // draw 2 itself paints its cover
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 20}, {37, 40}}));
  runs.clear();
  covers.forOpenRuns(0, 3, 30, 1, collect);
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{3, 30}}));
  runs.clear();
  covers.reset(40, 4);
  covers.forOpenRuns(1, 0, 40, 1, collect);
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 40}}));
}

}  // namespace
}  // namespace rt
