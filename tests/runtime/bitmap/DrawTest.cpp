// draw: nearest-neighbour sampling through a matrix, colour transforms, clipping, and
// display objects as sources.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/WideVectors.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "tests/runtime/bitmap/PixelFormulas.h"

namespace rt {
namespace {

// A small opaque picture whose pixels all differ.
std::shared_ptr<BitmapData> numbered(int w, int h) {
  auto b = std::make_shared<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | uint32_t(y * 40 + x + 1) * 997);
  return b;
}

// The sprite placement: about the origin, scale, then turn, then move.
Matrix placement(double ox, double oy, double scale, double radians, double x, double y) {
  Matrix m;
  m.translate(-ox, -oy);
  m.scale(scale, scale);
  m.rotate(radians);
  m.translate(x, y);
  return m;
}

// The texel under a destination pixel's centre, worked out with trigonometry rather than
// with the matrix code; none when the centre is outside or within margin of a texel edge.
struct Sample {
  bool inside, nearEdge;
  int u, v;
};
Sample sampleUnder(int x, int y, double ox, double oy, double scale, double radians, double px,
                   double py, int w, int h, double margin) {
  const double cx = x + 0.5 - px, cy = y + 0.5 - py;
  const double c = std::cos(radians), s = std::sin(radians);
  const double u = (c * cx + s * cy) / scale + ox, v = (-s * cx + c * cy) / scale + oy;
  auto nearEdge = [margin](double t) { return std::abs(t - std::round(t)) < margin; };
  return {u >= 0 && v >= 0 && u < w && v < h, nearEdge(u) || nearEdge(v), int(std::floor(u)),
          int(std::floor(v))};
}

TEST(Draw, NearestNeighbourOfAScaledAndRotatedPicture) {
  struct Case {
    double scale, degrees;
  };
  const auto src = numbered(5, 8);
  for (Case c : {Case{2, 7}, Case{2, -4.5}, Case{1, 30}, Case{3.3, 0}, Case{0.7, 170}, Case{-2, 0},
                 Case{-1.5, 12}}) {
    const double theta = c.degrees * 0.017453293;
    BitmapData dst(40, 40, true, 0);
    dst.draw(*src, placement(2.5, 4, c.scale, theta, 20.2, 19.9));
    int checked = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const Sample s = sampleUnder(x, y, 2.5, 4, c.scale, theta, 20.2, 19.9, 5, 8, 1e-6);
        if (s.nearEdge) continue;
        const uint32_t want = s.inside ? src->getPixel32(s.u, s.v) : 0;
        ASSERT_EQ(dst.getPixel32(x, y), want)
            << "scale " << c.scale << " angle " << c.degrees << " at (" << x << ", " << y << ")";
        checked += s.inside;
      }
    }
    EXPECT_GT(checked, int(5 * 8 * c.scale * c.scale * 0.7));
  }
}

TEST(Draw, AFigureWithEmptyMarginsBlendsEachTexelUnderItsPixelInEveryMode) {
  // A figure inside an empty border, as the sheets' frames are, over a busy background; the
  // last turn is too small to bound a row's span by arithmetic.
  struct Case {
    double scale, degrees;
  };
  std::mt19937 rng(5);
  BitmapData src(12, 16, true, 0);
  for (int y = 4; y < 12; ++y)
    for (int x = 3; x < 9; ++x) src.data()[y * 12 + x] = test::randomPremultiplied(rng);
  BitmapData background(40, 40, true, 0);
  for (int i = 0; i < 40 * 40; ++i) background.data()[i] = test::randomPremultiplied(rng);
  for (BlendMode mode :
       {BlendMode::Normal, BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay}) {
    for (Case c : {Case{2, 7}, Case{2, -3}, Case{2.5, 90}, Case{-2, 184}, Case{1, 1e-5}}) {
      const double theta = c.degrees * 0.017453293;
      BitmapData dst(background);
      dst.draw(src, placement(6, 16, c.scale, theta, 20.3, 30.1), nullptr, mode);
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const Sample s = sampleUnder(x, y, 6, 16, c.scale, theta, 20.3, 30.1, 12, 16, 1e-6);
          if (s.nearEdge) continue;
          const uint32_t under = background.data()[y * 40 + x];
          const uint32_t want =
              s.inside ? test::blendFormula(mode, src.data()[s.v * 12 + s.u], under) : under;
          ASSERT_EQ(dst.data()[y * 40 + x], want)
              << blendModeName(mode) << " scale " << c.scale << " angle " << c.degrees << " at ("
              << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST(Draw, TheDisplayListSamplesLikeBitmapDraw) {
  // A Bitmap shown through the display list goes through Qt; away from texel edges it must
  // pick the same texels as a bitmap draw.
  const auto src = numbered(25, 40);
  const Matrix m = placement(12.5, 40, 2, 0.06, 200.3, 150.6);
  auto shown = Bitmap::create(src);
  BitmapData viaDisplayList(450, 380, true, 0), viaDraw(450, 380, true, 0);
  viaDisplayList.draw(*shown, m);
  viaDraw.draw(*src, m);
  int compared = 0;
  for (int y = 0; y < 380; ++y) {
    for (int x = 0; x < 450; ++x) {
      const Sample s = sampleUnder(x, y, 12.5, 40, 2, 0.06, 200.3, 150.6, 25, 40, 0.01);
      if (s.nearEdge) continue;
      ASSERT_EQ(viaDisplayList.getPixel32(x, y), viaDraw.getPixel32(x, y))
          << "(" << x << ", " << y << ")";
      compared += s.inside;
    }
  }
  EXPECT_GT(compared, 3000);
}

TEST(Draw, TheWidePathDrawsTurnedPicturesPixelForPixelAsThePortableOne) {
  if (!wideVectors()) GTEST_SKIP() << "this processor has no wide path";
  // Walker-like figures (opaque, empty and translucent texels) turned a little either way at
  // the scales the crowds use and beyond, at fractional places, some hanging over the
  // destination's edges, so that rows cross texel rows, start and stop outside the source
  // and read its last texels. Some figures stand in an empty margin, as the walkers' frames
  // do, and some draws are clipped.
  std::mt19937 rng(11);
  BitmapData src(25, 40, true, 0), framed(25, 40, true, 0), shaped(25, 40, true, 0);
  for (int i = 0; i < 25 * 40; ++i) src.data()[i] = test::randomPremultiplied(rng);
  for (int y = 3; y < 37; ++y)
    for (int x = 4; x < 20; ++x) framed.data()[y * 25 + x] = src.data()[y * 25 + x];
  // A figure of its own shape: each row starts and ends at a place of its own, some rows
  // hold nothing.
  for (int y = 0; y < 40; ++y) {
    const int from = int(rng() % 25),
              to = y % 9 == 4 ? from : from + int(rng() % uint32_t(26 - from));
    for (int x = from; x < to; ++x) shaped.data()[y * 25 + x] = src.data()[y * 25 + x];
  }
  BitmapData background(120, 140, true, 0);
  for (int i = 0; i < 120 * 140; ++i) background.data()[i] = test::randomPremultiplied(rng);
  std::uniform_real_distribution<double> scale(1.15, 4), degrees(-8, 8), place(-30, 150);
  const Rectangle clip{17.5, 9.2, 61, 83.7};
  int drawn = 0;
  for (int k = 0; k < 300; ++k) {
    const double s = scale(rng), turn = degrees(rng) * 0.017453293;
    const Matrix m = placement(12.5, 40, k % 7 == 0 ? -s : s, turn, place(rng), place(rng));
    const BitmapData& figure = k % 3 == 0 ? framed : k % 3 == 1 ? shaped : src;
    const Rectangle* clipped = k % 5 == 0 ? &clip : nullptr;
    BitmapData wide(background), portable(background);
    wide.draw(figure, m, nullptr, BlendMode::Normal, clipped);
    allowWideVectors(false);
    portable.draw(figure, m, nullptr, BlendMode::Normal, clipped);
    allowWideVectors(true);
    for (int i = 0; i < 120 * 140; ++i) {
      ASSERT_EQ(wide.data()[i], portable.data()[i])
          << "draw " << k << " at (" << i % 120 << ", " << i / 120 << ")";
      drawn += wide.data()[i] != background.data()[i];
    }
  }
  EXPECT_GT(drawn, 100000);
}

TEST(Draw, ColourTransformAppliesToTheSourceBeforeBlending) {
  BitmapData red(2, 2, false, 0xFFFF0000);
  ColorTransform half;
  half.alphaMultiplier = 0.5;
  for (bool smoothing : {false, true}) {
    BitmapData clear(2, 2, true, 0), blue(2, 2, true, 0xFF0000FF);
    clear.draw(red, Matrix{}, &half, BlendMode::Normal, nullptr, smoothing);
    blue.draw(red, Matrix{}, &half, BlendMode::Normal, nullptr, smoothing);
    EXPECT_EQ(clear.getPixel32(1, 1), 0x7FFF0000u) << "smoothing " << smoothing;
    EXPECT_EQ(blue.getPixel32(1, 1), 0xFF7F0080u) << "smoothing " << smoothing;
    EXPECT_EQ(red.getPixel32(0, 0), 0xFFFF0000u) << "the source is left alone";
  }
}

TEST(Draw, OnlyPixelsWhoseCentresLieInTheClipChange) {
  struct Case {
    Rectangle clip;
    int x0, y0, x1, y1;  // the pixels that change, [x0, x1) × [y0, y1)
  };
  const Case cases[] = {
      {{5, 5, 4, 3}, 5, 5, 9, 8},
      {{4.6, 5.4, 2, 2}, 5, 5, 7, 7},
      {{-3, 18, 5, 9}, 0, 18, 2, 20},
      {{30, 0, 5, 5}, 0, 0, 0, 0},
  };
  BitmapData red(20, 20, true, 0xFFFF0000);
  auto sprite = Sprite::create();
  sprite->graphics().beginFill(0xFF0000);
  sprite->graphics().drawRect(0, 0, 20, 20);
  for (const Case& c : cases) {
    BitmapData fromBitmap(20, 20, true, 0), fromSprite(20, 20, true, 0);
    fromBitmap.draw(red, Matrix{}, nullptr, BlendMode::Normal, &c.clip);
    fromSprite.draw(*sprite, Matrix{}, nullptr, BlendMode::Normal, &c.clip);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(fromBitmap.getPixel32(x, y), in ? 0xFFFF0000u : 0u) << x << "," << y;
        ASSERT_EQ(fromSprite.getPixel32(x, y), in ? 0xFFFF0000u : 0u) << x << "," << y;
      }
    }
  }
}

// Which side of the edge a→b the point p lies on (positive: left, with y down).
double side(Point a, Point b, Point p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

TEST(Draw, AGraphicsTriangleThroughASprite) {
  auto sprite = Sprite::create();
  sprite->x = 500;  // the sprite's own placement is ignored by draw
  sprite->graphics().beginFill(0x00FF00, 1);
  sprite->graphics().moveTo(1.2, 1.3);
  sprite->graphics().lineTo(14.1, 3.2);
  sprite->graphics().lineTo(4.3, 13.7);
  sprite->graphics().endFill();
  BitmapData b(18, 18, true, 0);
  Matrix m;
  m.translate(1, 2);
  b.draw(*sprite, m);
  const Point t[] = {{2.2, 3.3}, {15.1, 5.2}, {5.3, 15.7}};
  int filled = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      const Point c{x + 0.5, y + 0.5};
      const double s0 = side(t[0], t[1], c), s1 = side(t[1], t[2], c), s2 = side(t[2], t[0], c);
      const double nearest = std::min({std::abs(s0), std::abs(s1), std::abs(s2)});
      if (nearest < 0.5) continue;  // pixel centres close to an edge may go either way
      const bool inside = s0 > 0 && s1 > 0 && s2 > 0;
      ASSERT_EQ(b.getPixel32(x, y), inside ? 0xFF00FF00u : 0u) << x << "," << y;
      filled += inside;
    }
  }
  EXPECT_GT(filled, 40);
}

TEST(Draw, ADisplayObjectWithABlendModeOrTintActsAsAWhole) {
  // A white square half covered by a red one, drawn at half alpha over blue: where they
  // overlap only the red shows, so the alpha applied to the sprite as a whole.
  auto sprite = Sprite::create();
  sprite->graphics().beginFill(0xFFFFFF, 1);
  sprite->graphics().drawRect(0, 0, 4, 4);
  sprite->graphics().beginFill(0xFF0000, 1);
  sprite->graphics().drawRect(2, 0, 2, 4);
  sprite->graphics().endFill();
  ColorTransform half;
  half.alphaMultiplier = 0.5;
  BitmapData b(4, 4, true, 0xFF0000FF);
  b.draw(*sprite, Matrix{}, &half);
  EXPECT_EQ(b.getPixel32(0, 0), 0xFF7F7FFFu);
  EXPECT_EQ(b.getPixel32(3, 0), 0xFF7F0080u);

  BitmapData m(4, 4, true, 0xFF8080FF);
  sprite->graphics().clear();
  sprite->graphics().beginFill(0x00FF80, 1);
  sprite->graphics().drawRect(0, 0, 4, 4);
  m.draw(*sprite, Matrix{}, nullptr, BlendMode::Multiply);
  EXPECT_EQ(m.getPixel32(2, 2), 0xFF008080u);
}

TEST(Draw, AChildsColourTransformAppliesToItAndItsChildren) {
  // A tinted container holding a white square and, inside a nested sprite, a white bar on
  // top: both lose their red; the untinted sibling beside them keeps it.
  auto root = Sprite::create();
  auto tinted = Sprite::create();
  tinted->colorTransform.redMultiplier = 0;
  tinted->alpha = 0.5;
  tinted->graphics().beginFill(0xFFFFFF);
  tinted->graphics().drawRect(0, 0, 4, 4);
  auto nested = Sprite::create();
  nested->graphics().beginFill(0xFFFFFF);
  nested->graphics().drawRect(0, 0, 2, 1);
  tinted->addChild(nested);
  auto plain = Sprite::create();
  plain->x = 4;
  plain->graphics().beginFill(0xFFFFFF);
  plain->graphics().drawRect(0, 0, 4, 4);
  root->addChild(tinted);
  root->addChild(plain);
  BitmapData b(8, 4, false, 0xFF000000);
  b.draw(*root);
  EXPECT_EQ(b.getPixel32(0, 0), 0xFF007F7Fu) << "the nested bar, tinted once and halved once";
  EXPECT_EQ(b.getPixel32(3, 3), 0xFF007F7Fu);
  EXPECT_EQ(b.getPixel32(5, 1), 0xFFFFFFFFu);
}

TEST(Draw, APictureDrawnIntoItselfReadsTheOldPixels) {
  auto pic = numbered(6, 6);
  const auto before = pic->clone();
  Matrix m;
  m.translate(1, 1);
  pic->draw(*pic, m);
  EXPECT_EQ(pic->getPixel32(5, 5), before->getPixel32(4, 4));
  EXPECT_EQ(pic->getPixel32(1, 1), before->getPixel32(0, 0));
}

TEST(Draw, SingularOrNonFiniteMatricesDrawNothing) {
  const auto src = numbered(4, 4);
  for (Matrix m : {Matrix{0, 0, 0, 0, 1, 1}, Matrix{1, 0, 0, 1, std::nan(""), 0},
                   Matrix{1e300, 0, 0, 1e300, 0, 0}, Matrix{INFINITY, 0, 0, 1, 0, 0}}) {
    BitmapData dst(8, 8, true, 0xFF204060);
    const std::vector<uint32_t> before(dst.data(), dst.data() + 8 * 8);
    dst.draw(*src, m);
    dst.draw(*src, m, nullptr, BlendMode::Normal, nullptr, true);
    EXPECT_EQ(std::vector<uint32_t>(dst.data(), dst.data() + 8 * 8), before)
        << m.a << " " << m.d << " " << m.tx;
  }
}

}  // namespace
}  // namespace rt
