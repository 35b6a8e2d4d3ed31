// The picture kept on the screen: what a frame changes is drawn again, and only that.

#include "runtime/display/ScreenPicture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr rt::StageFit::Size kStage{900, 760};

rt::BitmapData noise(uint32_t seed) {
  rt::BitmapData stage(kStage.width, kStage.height, false);
  for (int i = 0; i < kStage.width * kStage.height; ++i)
    stage.data()[i] = 0xFF000000u | ((uint32_t(i) + seed) * 2654435761u >> 8);
  return stage;
}

bool samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.data(), b.data(), size_t(a.width()) * size_t(a.height()) * 4) == 0;
}

bool inside(const rt::PixelArea& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

TEST(ScreenPicture, RedrawsWhatAFrameChangedExactlyAsAWholeDrawing) {
  // Whole scales, scales up and down by fractions, odd sizes whose columns mix at other
  // places, and a screen a few pixels across.
  for (rt::StageFit::Size area : {rt::StageFit::Size{900, 760}, rt::StageFit::Size{1800, 1520},
                                  rt::StageFit::Size{1920, 1080}, rt::StageFit::Size{1366, 768},
                                  rt::StageFit::Size{3840, 2160}, rt::StageFit::Size{1279, 1079},
                                  rt::StageFit::Size{2701, 2281}, rt::StageFit::Size{1349, 1139},
                                  rt::StageFit::Size{640, 400}, rt::StageFit::Size{10, 10}}) {
    SCOPED_TRACE(testing::Message() << area.width << "x" << area.height);
    const rt::StageFit fit = rt::StageFit::within(kStage, area);
    rt::ScreenPicture picture;
    rt::BitmapData stage = noise(1);
    EXPECT_EQ(picture.show(stage, fit), (rt::PixelArea{0, 0, area.width, area.height}));
    EXPECT_TRUE(picture.show(stage, fit).empty()) << "the same frame again";
    // Changes far apart, one on the stage's edge, one a lone pixel at an odd column.
    for (int y = 300; y < 340; ++y)
      for (int x = 500; x < 517; ++x) stage.data()[y * kStage.width + x] ^= 0x00FFFFFFu;
    stage.data()[759 * kStage.width + 899] = 0xFF123456u;
    stage.data()[77 * kStage.width + 451] = 0xFF654321u;
    const rt::BitmapData frame = stage;
    const rt::PixelArea changed = picture.show(stage, fit);

    rt::BitmapData whole(area.width, area.height, false, 0xFFFFFFFFu);
    rt::StageScaler().draw(frame, fit, whole);
    ASSERT_TRUE(samePixels(picture.screen(), whole));
    const int cornerX = fit.x() + fit.width() - 1;
    const int cornerY = fit.y() + fit.height() - 1;
    EXPECT_TRUE(inside(changed, cornerX, cornerY));
    EXPECT_TRUE(
        inside(changed, fit.x() + int(508 * fit.scaleX()), fit.y() + int(320 * fit.scaleY())));
    EXPECT_FALSE(inside(changed, fit.x(), fit.y())) << "the untouched top left is left alone";
  }
}

TEST(ScreenPicture, ANewFitDrawsItAll) {
  rt::ScreenPicture picture;
  rt::BitmapData stage = noise(2);
  picture.show(stage, rt::StageFit::within(kStage, {1920, 1080}));
  const rt::StageFit other = rt::StageFit::within(kStage, {1366, 768});
  EXPECT_FALSE(picture.holds(other));
  EXPECT_EQ(picture.show(stage, other), (rt::PixelArea{0, 0, 1366, 768}));
  rt::BitmapData whole(1366, 768, false);
  rt::StageScaler().draw(stage, other, whole);
  EXPECT_TRUE(samePixels(picture.screen(), whole));
  // The stage at its own size is its own picture, and from there another size is drawn anew.
  const rt::BitmapData frame = stage;
  const rt::StageFit asItIs = rt::StageFit::within(kStage, kStage);
  EXPECT_EQ(picture.show(stage, asItIs), (rt::PixelArea{0, 0, 900, 760}));
  EXPECT_TRUE(samePixels(picture.screen(), frame));
  EXPECT_EQ(picture.show(stage, other), (rt::PixelArea{0, 0, 1366, 768}));
  EXPECT_TRUE(samePixels(picture.screen(), whole));
}

TEST(ScreenPicture, FindsTheExactBoundsOfWhatChanged) {
  // A stage whose rows are not a whole number of vector steps, at scale 1: the screen pixels
  // that changed are the stage pixels that did. Every pair of columns, from both edges in.
  constexpr int kWidth = 13;
  const rt::StageFit fit = rt::StageFit::within({kWidth, 5}, {kWidth, 5});
  rt::BitmapData before(kWidth, 5, false);
  for (int i = 0; i < kWidth * 5; ++i) before.data()[i] = 0xFF000000u | uint32_t(i) * 977u;
  for (int a = 0; a < kWidth; ++a) {
    for (int b = a; b < kWidth; ++b) {
      SCOPED_TRACE(testing::Message() << "columns " << a << " and " << b);
      rt::ScreenPicture picture;
      rt::BitmapData stage = before;
      picture.show(stage, fit);
      stage = before;
      stage.data()[1 * kWidth + b] ^= 0x00010000u;
      stage.data()[3 * kWidth + a] ^= 0x00000001u;
      const rt::BitmapData frame = stage;
      EXPECT_EQ(picture.show(stage, fit), (rt::PixelArea{a, 1, b - a + 1, 3}));
      EXPECT_TRUE(samePixels(picture.screen(), frame));
    }
  }
}

TEST(ScreenPicture, AFrameSaidToChangeOnlyInsideAnAreaChangesThereWithoutAComparison) {
  // What the caller vouches for is taken on trust, cut to the stage; nothing else is
  // compared, and the frame is kept all the same.
  const rt::StageFit fit = rt::StageFit::within({20, 10}, {40, 20});
  rt::BitmapData before(20, 10, false, 0xFF000000u);
  struct Case {
    rt::PixelArea onlyIn, expected;
  };
  for (const Case& c : {Case{{3, 2, 14, 6}, {6, 4, 28, 12}},
                        Case{{15, 5, 30, 30}, {30, 10, 10, 10}}, Case{{}, {}}}) {
    rt::ScreenPicture picture;
    rt::BitmapData stage = before;
    picture.show(stage, fit);
    stage = before;
    stage.setPixel32(3, 2, 0xFFFFFFFFu);
    stage.setPixel32(16, 7, 0xFFFFFFFFu);
    EXPECT_EQ(picture.take(stage, fit, c.onlyIn), c.expected)
        << c.onlyIn.x << "," << c.onlyIn.y << " " << c.onlyIn.width << "x" << c.onlyIn.height;
  }
}

TEST(ScreenPicture, HandsBackAnEarlierFrameThatTheNextOneIsDrawnOver) {
  const rt::StageFit fit = rt::StageFit::within(kStage, {1920, 1080});
  rt::ScreenPicture picture;
  rt::BitmapData stage = noise(3);
  picture.show(stage, fit);
  // Each frame drawn afresh into whatever the last show handed back.
  for (uint32_t seed : {4u, 3u, 3u, 5u}) {
    const rt::BitmapData frame = noise(seed);
    ASSERT_EQ(stage.width() * stage.height(), kStage.width * kStage.height);
    std::memcpy(stage.data(), frame.data(), size_t(kStage.width * kStage.height) * 4);
    picture.show(stage, fit);
    rt::BitmapData whole(1920, 1080, false);
    rt::StageScaler().draw(frame, fit, whole);
    ASSERT_TRUE(samePixels(picture.screen(), whole)) << "frame " << seed;
  }
}

}  // namespace
