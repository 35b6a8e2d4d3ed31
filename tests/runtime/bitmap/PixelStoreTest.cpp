// Reading and writing single pixels, fills, and the life of a picture (opaque pictures,
// dispose).

#include <gtest/gtest.h>

#include <initializer_list>

#include "runtime/bitmap/BitmapData.h"

namespace rt {
namespace {

// The probes step just past each of the four edges, then far outside on both axes. Each axis needs
// its own check: in a picture 3 wide, (3, 0) would otherwise index element 3, the white pixel (0,
// 1).
TEST(PixelStore, ReadsOutsideThePictureGiveZero) {
  const BitmapData b(3, 2, true, 0xFFFFFFFF);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-100000, 100000}})
    EXPECT_EQ(b.getPixel32(x, y), 0u) << x << "," << y;
  EXPECT_EQ(b.getPixel32(2, 1), 0xFFFFFFFFu);
}

TEST(PixelStore, ColoursRoundTripThroughPremultipliedStorage) {
  struct Case {
    uint32_t written, stored, read;
  };
  // Writing rounds to the nearest value, and so does reading: at alpha 128 a stored 100 gives 100
  // × 255 / 128 = 199.2, read as 199, while at alpha 200 it gives 127.5, read as 128.
  const Case cases[] = {
      {0xFF123456, 0xFF123456, 0xFF123456},  // opaque: exact
      {0x00FF8040, 0x00000000, 0x00000000},  // alpha 0 forgets the colour
      {0x80FF0000, 0x80800000, 0x80FF0000},  // (255 × 128 + 127) / 255 = 128, and back
      {0x80C86432, 0x80643219, 0x80C76432},  // half alpha: 200 reads back as 199
      {0x40010203, 0x40000101, 0x40000404},  // low alpha: 1 vanishes, 2 and 3 read as 4
      {0xC8FE7F01, 0xC8C76401, 0xC8FE8001},  // partial alpha: 127 reads back as 128
  };
  for (const Case& c : cases) {
    BitmapData b(1, 1, true, 0);
    b.setPixel32(0, 0, c.written);
    EXPECT_EQ(b.data()[0], c.stored) << std::hex << c.written;
    EXPECT_EQ(b.getPixel32(0, 0), c.read) << std::hex << c.written;
  }
}

// Reading is off by at most half a step, and multiplying by alpha / 255 never enlarges that, so
// rounding lands on the stored value again. At alpha 64 a stored 1 reads as 4, and (4 × 64 + 127)
// / 255 is 1.
TEST(PixelStore, EveryStoredValueSurvivesAReadAndWrite) {
  // Reading a pixel and writing the result back never changes the picture.
  for (uint32_t a = 1; a < 256; ++a) {
    // A premultiplied colour never exceeds its alpha, so larger values are not valid input. Alpha
    // 0 is left out because its only valid pixel is 0.
    for (uint32_t c = 0; c <= a; ++c) {
      const uint32_t p = (a << 24) | (c << 16) | (c << 8) | c;
      ASSERT_EQ(BitmapData::premultiply(BitmapData::unmultiply(p)), p) << std::hex << p;
    }
  }
}

TEST(PixelStore, OpaquePicturesIgnoreAlpha) {
  BitmapData b(2, 2, false, 0x00336699);
  EXPECT_EQ(b.getPixel32(0, 0), 0xFF336699u);
  // The colour must be stored at full strength: scaled by alpha 0x10, the red would come out
  // nearly black.
  b.setPixel32(1, 0, 0x10FF0000);
  b.fillRect({0, 1, 2, 1}, 0x00000000);
  EXPECT_EQ(b.getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(b.getPixel32(1, 1), 0xFF000000u);
}

TEST(PixelStore, FillRectIsClippedAndTruncated) {
  BitmapData b(4, 3, true, 0);
  // Truncation goes towards zero. Rounding −2.5 down to −3 would leave only column 0 filled, and
  // rounding 1.9 to 2 would lose row 1.
  b.fillRect({-2.5, 1.9, 4.9, 9}, 0x80FFFFFF);  // x from −2 for 4 → 0..1; y from 1 to the end
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(b.getPixel32(x, y), (x < 2 && y >= 1) ? 0x80FFFFFFu : 0u) << x << "," << y;
}

TEST(PixelStore, ADisposedPictureIsEmptyAndHarmless) {
  auto b = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
  BitmapData other(8, 8, true, 0xFF00FF00);
  b->dispose();
  EXPECT_EQ(b->width(), 0);
  EXPECT_EQ(b->height(), 0);
  EXPECT_TRUE(b->rect().isEmpty());
  EXPECT_EQ(b->getPixel32(0, 0), 0u);
  // From here to the second dispose, the calls must simply return: there is no pixel left to
  // write, and disposing twice is allowed.
  b->setPixel32(0, 0, 0xFFFFFFFF);
  b->fillRect({0, 0, 8, 8}, 0xFFFFFFFF);
  b->copyPixels(other, other.rect(), {0, 0}, true);
  b->draw(other);
  b->colorTransform({0, 0, 8, 8}, ColorTransform{0.5});
  b->dispose();
  EXPECT_EQ(b->clone()->width(), 0);
  EXPECT_EQ(b->getPixel32(0, 0), 0u);
  // As a source it gives nothing.
  other.copyPixels(*b, {0, 0, 8, 8}, {0, 0});
  other.draw(*b);
  EXPECT_EQ(other.getPixel32(0, 0), 0xFF00FF00u);
}

TEST(PixelStore, CloneIsIndependent) {
  BitmapData b(2, 2, false, 0xFF112233);
  auto copy = b.clone();
  // The write comes after the clone, so shared storage would show white in the copy.
  b.setPixel32(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(copy->getPixel32(0, 0), 0xFF112233u);
  EXPECT_FALSE(copy->transparent());
}

// The bordered copy holds the pixels inside empty ones, with the tail after them empty too.
void expectBorderedCopy(const BitmapData& b) {
  // One empty texel on each side makes a row w + 2 long, so pixel (x, y) sits at (y + 1) × stride
  // + x + 1. For a 5 × 3 picture the stride is 7, pixel (0, 0) is at 8 and the tail starts at 35.
  // A disposed picture still needs its 2 × 2 border and the tail.
  const int w = b.width(), h = b.height(), stride = w + 2;
  const uint32_t* copy = b.bordered(1, 8);
  int wrong = 0;
  for (int y = -1; y <= h; ++y) {
    for (int x = -1; x <= w; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < w && y < h;
      wrong += copy[(y + 1) * stride + x + 1] != (inside ? b.data()[y * w + x] : 0u);
    }
  }
  for (int i = 0; i < 8; ++i) wrong += copy[(h + 2) * stride + i] != 0;
  EXPECT_EQ(wrong, 0);
}

TEST(PixelStore, ABorderedCopyIsKeptOnlyForThePixelsItWasMadeOf) {
  BitmapData b(5, 3, true, 0);
  b.fillRect({1, 1, 3, 1}, 0xFF336699);
  expectBorderedCopy(b);
  const BitmapData copied(b);
  BitmapData assigned(5, 3, true, 0xFF000000);
  // Makes a copy of the black pixels first, which the assignment below must not leave in use.
  expectBorderedCopy(assigned);
  assigned = b;
  // Changed only after both duplicates were taken, so they must go on giving the old pixels while
  // b gives the new one.
  b.setPixel32(0, 0, 0xFFFFFFFF);
  // Pointers, because a list of pictures would copy them and the check would then run on the
  // copies.
  for (const BitmapData* p : std::initializer_list<const BitmapData*>{&b, &copied, &assigned})
    expectBorderedCopy(*p);
}

TEST(PixelStore, PicturesWithTheSamePixelsShareOneBorderedCopyUntilOneChanges) {
  // Each call builds its picture from nothing, so equal addresses below come from equal pixels and
  // not from copying one picture to another.
  const auto figure = [](uint32_t colour) {
    BitmapData b(4, 6, true, 0);
    b.fillRect({1, 1, 2, 4}, colour);
    return b;
  };
  BitmapData first = figure(0xFF336699), second = figure(0xFF336699);
  const BitmapData other = figure(0xFF996633);
  EXPECT_EQ(first.bordered(1, 8), second.bordered(1, 8));
  EXPECT_NE(first.bordered(1, 8), other.bordered(1, 8));
  // Another border is another block of texels.
  EXPECT_NE(first.bordered(1, 8), first.bordered(2, 8));
  // The block is still in use by second, so this change must give first another one and leave the
  // shared texels as they are.
  first.setPixel32(0, 0, 0xFFFFFFFF);
  EXPECT_NE(first.bordered(1, 8), second.bordered(1, 8));
  for (const BitmapData* p : std::initializer_list<const BitmapData*>{&first, &second, &other})
    expectBorderedCopy(*p);
  // Back to the same pixels, they share again.
  first.setPixel32(0, 0, 0);
  EXPECT_EQ(first.bordered(1, 8), second.bordered(1, 8));
}

TEST(PixelStore, WhatIsKeptAboutThePixelsFollowsEveryChange) {
  // The bounds and the bordered copy are kept between changes; each way of changing the
  // pixels must forget them.
  const BitmapData dot = [] {
    // Only (1, 1) holds a colour, so where this picture is copied or drawn, the bounds show where
    // that one pixel landed.
    BitmapData d(2, 2, true, 0);
    d.setPixel32(1, 1, 0xFF00FF00);
    return d;
  }();
  struct Case {
    const char* name;
    void (*change)(BitmapData&, const BitmapData&);
    PixelRect bounds;
  };
  // Bounds are half-open. Each case starts from a square with bounds {2, 3, 5, 6}, and those
  // listed are what the change makes of them: a pixel at (9, 7) stretches them to {2, 3, 10, 8}.
  const Case cases[] = {
      {"setPixel32",
       [](BitmapData& b, const BitmapData&) { b.setPixel32(9, 7, 0x80FFFFFF); },
       {2, 3, 10, 8}},
      {"fillRect",
       [](BitmapData& b, const BitmapData&) {
         b.fillRect({0, 0, 3, 4}, 0xFF000000);
       },
       {0, 0, 5, 6}},
      {"copyPixels",
       [](BitmapData& b, const BitmapData& d) {
         // The coloured pixel lands on (11, 11), the last one of the picture, so both far bounds
         // become 12.
         b.copyPixels(d, d.rect(), {10, 10});
       },
       {2, 3, 12, 12}},
      {"draw",
       [](BitmapData& b, const BitmapData& d) {
         // The shift by −1 brings the coloured pixel to (0, 0); the rest of the source falls
         // outside or is empty.
         b.draw(d, Matrix{1, 0, 0, 1, -1, -1});
       },
       {0, 0, 5, 6}},
      {"colorTransform",
       [](BitmapData& b, const BitmapData&) {
         b.colorTransform(b.rect(), ColorTransform{1, 1, 1, 0, 0, 0, 0, 0});
       },
       {0, 0, 0, 0}},
      {"data", [](BitmapData& b, const BitmapData&) { b.data()[0] = 0x01010101; }, {0, 0, 5, 6}},
      {"dispose", [](BitmapData& b, const BitmapData&) { b.dispose(); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapData b(12, 12, true, 0);
    b.fillRect({2, 3, 3, 3}, 0xFF336699);
    // Asking for the bounds and the bordered copy before the change is what gives the picture
    // something to keep. Without these calls a change that forgot nothing would still pass.
    const PixelRect before = b.contentBounds();
    EXPECT_EQ(before.x0, 2);
    EXPECT_EQ(before.y1, 6);
    expectBorderedCopy(b);
    c.change(b, dot);
    expectBorderedCopy(b);
    const PixelRect after = b.contentBounds();
    // For an empty result only emptiness counts, not the coordinates it is reported with.
    if (c.bounds.empty()) {
      EXPECT_TRUE(after.empty());
    } else {
      EXPECT_EQ(after.x0, c.bounds.x0);
      EXPECT_EQ(after.y0, c.bounds.y0);
      EXPECT_EQ(after.x1, c.bounds.x1);
      EXPECT_EQ(after.y1, c.bounds.y1);
    }
  }
}

}  // namespace
}  // namespace rt
