// Every way pixels are combined (draw with each blend mode, on the nearest-neighbour path and
// on the smoothing path, and copyPixels with merging) against the written formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/WideVectors.h"
#include "tests/runtime/bitmap/PixelFormulas.h"

namespace rt {
namespace {

// Smoothed or not, a draw follows the same formulas.
using test::blendFormula;

struct Pair {
  uint32_t source, dest;
};

// Hand-picked premultiplied pairs: opaque, translucent and empty on either side, and both
// branches of overlay (2 × d below da, and not).
const Pair kPairs[] = {
    {0xFF804020, 0xFF2040C0}, {0x80402010, 0xFF808080}, {0x80402010, 0x40102030},
    {0x80402010, 0x00000000}, {0x00000000, 0xFF336699}, {0xFFFFFFFF, 0xFF000000},
    {0xC0C00000, 0xFF10F080}, {0x40303030, 0x80207010}, {0xFF000000, 0x80808080},
};

const BlendMode kModes[] = {BlendMode::Normal, BlendMode::Multiply, BlendMode::Screen,
                            BlendMode::Overlay};

struct Fixture {
  BitmapData source{int(std::size(kPairs)), 1, true, 0};
  BitmapData dest{int(std::size(kPairs)), 1, true, 0};
  Fixture() {
    for (size_t i = 0; i < std::size(kPairs); ++i) {
      source.data()[i] = kPairs[i].source;
      dest.data()[i] = kPairs[i].dest;
    }
  }
};

TEST(Blend, HandPickedPairsFollowTheFormulas) {
  for (BlendMode mode : kModes) {
    for (bool smoothing : {false, true}) {
      Fixture f;
      f.dest.draw(f.source, Matrix{}, nullptr, mode, nullptr, smoothing);
      for (size_t i = 0; i < std::size(kPairs); ++i) {
        EXPECT_EQ(f.dest.data()[i], blendFormula(mode, kPairs[i].source, kPairs[i].dest))
            << blendModeName(mode) << " smoothing " << smoothing << " pair " << i << std::hex
            << " s " << kPairs[i].source << " d " << kPairs[i].dest;
      }
    }
  }
}

TEST(Blend, RandomPicturesFollowTheFormulas) {
  std::mt19937 rng(7);
  BitmapData source(64, 48, true, 0), dest(64, 48, true, 0);
  for (int i = 0; i < 64 * 48; ++i) {
    source.data()[i] = test::randomPremultiplied(rng);
    dest.data()[i] = test::randomPremultiplied(rng);
  }
  for (BlendMode mode : kModes) {
    for (bool smoothing : {false, true}) {
      BitmapData out = dest;
      // A whole-pixel translation samples every texel exactly on both paths.
      Matrix shift;
      shift.translate(3, -2);
      out.draw(source, shift, nullptr, mode, nullptr, smoothing);
      int wrong = 0;
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
          const uint32_t d = dest.data()[y * 64 + x];
          const bool covered = x >= 3 && y < 46;
          const uint32_t want =
              covered ? blendFormula(mode, source.data()[(y + 2) * 64 + x - 3], d) : d;
          wrong += out.data()[y * 64 + x] != want;
        }
      }
      EXPECT_EQ(wrong, 0) << blendModeName(mode) << " smoothing " << smoothing;
    }
  }
}

// Every mode with the wide forms switched off, then allowed.
std::vector<std::pair<BlendMode, bool>> eachModeBothWays() {
  std::vector<std::pair<BlendMode, bool>> out;
  for (bool wide : {false, true})
    for (BlendMode mode : kModes) out.emplace_back(mode, wide);
  return out;
}

// Pictures as they come: runs of opaque pixels between translucent and empty ones.
uint32_t pictureLikePixel(std::mt19937& rng, int i) {
  return (i / 8) % 3 == 0 ? test::randomPremultiplied(rng) : 0xFF000000u | (rng() & 0xFFFFFFu);
}

TEST(Blend, OpaqueRunsFollowTheFormulasAtOnceAndTwiceTheSize) {
  std::mt19937 rng(5);
  BitmapData source(40, 30, true, 0), dest(100, 70, true, 0);
  for (int i = 0; i < 40 * 30; ++i) source.data()[i] = pictureLikePixel(rng, i);
  for (int i = 0; i < 100 * 70; ++i) dest.data()[i] = pictureLikePixel(rng, i + 5);
  // Both ways where the processor has the wide forms.
  for (const auto& [mode, wide] : eachModeBothWays()) {
    for (double scale : {1.0, 2.0}) {
      // Drawn from the left edge of a source pixel, and from its middle (cut by the target).
      for (double tx : {3.0, -3.0}) {
        BitmapData out = dest;
        Matrix m;
        m.scale(scale, scale);
        m.translate(tx, 1);
        allowWideVectors(wide);
        out.draw(source, m, nullptr, mode);
        allowWideVectors(true);
        int wrong = 0;
        for (int y = 0; y < 70; ++y) {
          for (int x = 0; x < 100; ++x) {
            const int sx = int(std::floor((x + 0.5 - tx) / scale));
            const int sy = int(std::floor((y + 0.5 - 1) / scale));
            const uint32_t d = dest.data()[y * 100 + x];
            const bool covered = sx >= 0 && sx < 40 && sy >= 0 && sy < 30;
            const uint32_t want = covered ? blendFormula(mode, source.data()[sy * 40 + sx], d) : d;
            wrong += out.data()[y * 100 + x] != want;
          }
        }
        EXPECT_EQ(wrong, 0) << blendModeName(mode) << " scale " << scale << " at " << tx << " wide "
                            << wide;
      }
    }
  }
}

TEST(Blend, CopyPixelsWithMergeIsSourceOver) {
  Fixture f;
  f.dest.copyPixels(f.source, f.source.rect(), {0, 0}, true);
  for (size_t i = 0; i < std::size(kPairs); ++i)
    EXPECT_EQ(f.dest.data()[i], blendFormula(BlendMode::Normal, kPairs[i].source, kPairs[i].dest))
        << "pair " << i;
}

TEST(Blend, ModesOverAnOpaquePictureStayOpaque) {
  std::mt19937 rng(11);
  BitmapData source(16, 16, true, 0);
  for (int i = 0; i < 256; ++i) source.data()[i] = test::randomPremultiplied(rng);
  for (BlendMode mode : kModes) {
    BitmapData dest(16, 16, false, 0xFF408020);
    dest.draw(source, Matrix{}, nullptr, mode);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(dest.data()[i] >> 24, 0xFFu) << blendModeName(mode);
  }
}

}  // namespace
}  // namespace rt
