// Finding the changed pixels of a frame while the kept copy is brought up to date.

#include "runtime/display/ChangedBox.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace rt {
namespace {

struct Case {
  int width, height;
  PixelArea within;
  int changes;            // pixels changed at random spots
  uint32_t changedAlpha;  // the alpha the changed pixels get
};

class KeepChanges : public testing::TestWithParam<Case> {};

// The box and the copy must be what comparing pixel by pixel and copying the box give, with
// the opaque answer about the changed pixels alone.
TEST_P(KeepChanges, FindsTheBoxAndLeavesTheCopyEqualInside) {
  const Case c = GetParam();
  std::mt19937 rng(uint32_t(c.width * 131 + c.changes));
  std::vector<uint32_t> was(size_t(c.width) * size_t(c.height));
  // Some unchanged pixels are see-through: only the changed ones count for opaque.
  for (uint32_t& p : was) p = (rng() & 0xFFFFFFu) | (rng() % 4 == 0 ? 0x40000000u : 0xFF000000u);
  std::vector<uint32_t> now = was;
  for (int i = 0; i < c.changes; ++i) {
    const size_t at = rng() % now.size();
    now[at] = c.changedAlpha | ((now[at] + 1 + rng() % 100) & 0xFFFFFFu);
  }
  const size_t stride = size_t(c.width);
  const PixelArea expected = changedBox(now.data(), was.data(), stride, c.within);
  bool opaque = true;
  std::vector<uint32_t> copied = was;
  for (int y = c.within.y; y < c.within.y + c.within.height; ++y)
    for (int x = c.within.x; x < c.within.x + c.within.width; ++x) {
      const size_t i = size_t(y) * stride + size_t(x);
      if (now[i] != was[i]) opaque = opaque && (now[i] >> 24) == 0xFFu;
      copied[i] = now[i];
    }

  const KeptChanges kept = keepChanges(now.data(), was.data(), stride, c.within);
  EXPECT_EQ(kept.box.x, expected.x);
  EXPECT_EQ(kept.box.y, expected.y);
  EXPECT_EQ(kept.box.width, expected.width);
  EXPECT_EQ(kept.box.height, expected.height);
  EXPECT_EQ(kept.opaque, opaque);
  EXPECT_EQ(was, copied);  // inside brought up to date, outside left alone
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KeepChanges,
    testing::Values(Case{450, 380, {0, 0, 450, 380}, 300, 0xFF000000u},  // rows of 28 × 16 + 2
                    Case{450, 380, {0, 0, 450, 380}, 0, 0xFF000000u},    // nothing changed
                    Case{64, 8, {0, 0, 64, 8}, 1, 0xFF000000u},          // a single pixel
                    Case{37, 21, {0, 0, 37, 21}, 40, 0x80000000u},    // a changed pixel half clear
                    Case{100, 50, {7, 3, 61, 40}, 500, 0xFF000000u},  // inside a part only
                    Case{15, 4, {0, 0, 15, 4}, 6, 0xFF000000u},       // rows shorter than 16
                    Case{48, 48, {0, 0, 48, 48}, 2304, 0x00000000u}));  // everything, cleared

}  // namespace
}  // namespace rt
