/*
 * Checks where a walker is drawn at a given time in each kind of crowd. A CrowdGrid brings the
 * scene, its time and its shift, while a WalkerPath keeps the walker's own place, either given
 * outright or drawn from the random source. advance then writes the result into a Pose, so the
 * grid's time has to be set before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/OrbG.h"
#include "game/CrowdGrid.h"
#include "game/WalkerPath.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class WalkerPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The width is global, so the old value is kept and put back for whatever test runs next.
    savedWidth = OrbG::width;
    OrbG::width = 450;
  }
  void TearDown() override { OrbG::width = savedWidth; }
  uint32_t savedWidth = 0;
};

TEST_F(WalkerPathTest, WalkerWrapsToTheTopAfterTheWrapHeight) {
  CrowdGrid grid(CrowdGrid::kConfigWalking);
  ASSERT_EQ(grid.wrapHeight(), 418);
  // From 400, two seconds at 10 pixels a second lead to 420, which is 2 past the wrap height of
  // 418. With the top margin of 10 that gives 12.
  const WalkerPath path(0, 0, 50, 400);
  grid.time = 2;
  WalkerPath::Pose pose;
  path.advance(grid, pose);
  EXPECT_DOUBLE_EQ(pose.y, 12);
  EXPECT_GE(pose.scaleY, 2);
  EXPECT_LE(pose.scaleY, WalkerPath::kMaxScale);
}

// Distances from the middle, 125, are squeezed to leave 5 free on each side. Column 4 is centred
// on 4.5 × 28 = 126, a distance of 1, which becomes 5 + 1 × 120 / 125 = 5.96 and so 130.96.
TEST_F(WalkerPathTest, BusKeepsTheAisleClear) {
  const CrowdGrid grid(CrowdGrid::kConfigRidingBus);
  ASSERT_EQ(grid.cellSize.x, 28);
  struct {
    int32_t column;
    double pathX;
  } cases[] = {{4, 130.96}, {3, 94.08}, {0, 125 - (5 + 120 * 111.0 / 125)}};
  for (const auto& c : cases) {
    ScriptedRandom random({0.3, 0.6, 0.9, 0.1});  // the bus has no jitter at all
    const WalkerPath path(grid, c.column, 5);
    EXPECT_NEAR(path.pathX, c.pathX, 1e-9) << c.column;
    EXPECT_DOUBLE_EQ(path.startY, 5 * 38);
    // All four draws are taken even though they change nothing on the bus.
    EXPECT_EQ(random.remaining(), 0u);
  }
  // Nobody within 5 pixels of the middle, whatever the column.
  for (int32_t column = 0; column < grid.cellCountX; ++column) {
    ScriptedRandom random({0, 0, 0, 0});
    EXPECT_GE(std::fabs(WalkerPath(grid, column, 0).pathX - 125), 5);
  }
}

TEST_F(WalkerPathTest, PlacementJitterAndSnappedStart) {
  const CrowdGrid grid(CrowdGrid::kConfigWalking);
  ScriptedRandom random({0.25, 0.5, 1.0, 0.0});
  const WalkerPath path(grid, 2, 3);
  EXPECT_DOUBLE_EQ(path.localRandom, 0.25);
  EXPECT_DOUBLE_EQ(path.localRandomBounceOffset, std::numbers::pi);
  EXPECT_DOUBLE_EQ(path.pathX, (2.5 + 0.4) * 20);  // 58
  EXPECT_DOUBLE_EQ(path.startY, (3 + 0.8) * 38);   // 144.4
  EXPECT_EQ(path.startScreenX(grid), 158);
  EXPECT_EQ(path.startScreenY(grid), 154);
}

TEST_F(WalkerPathTest, ShotWalkerFadesToBlackAndSinks) {
  CrowdGrid grid(CrowdGrid::kConfigRunning);
  WalkerPath path(0, 0, 50, 100);
  path.shotTime = 3;
  // The walker's time stops at the shot: 100 + 150 = 250, below the wrap height, so y is 260
  // before the sinking.
  const double atShot = 10 + std::fmod(100 + 3 * 10 * 5, 418);
  WalkerPath::Pose pose;
  pose.x = 77;
  pose.angle = 1.5;
  // Red turns black within one second, alpha runs out in two, and the sinking is 5 × s × s.
  struct {
    double s;
    uint32_t color;
    double alpha;
    double sink;
  } cases[] = {{0, 0xFFFF0000, 1, 0}, {1, 0xFF000000, 0.5, 5}, {2, 0xFF000000, 0, 20}};
  for (const auto& c : cases) {
    grid.time = 3 + c.s;
    path.advance(grid, pose);
    EXPECT_EQ(pose.color, c.color) << c.s;
    EXPECT_DOUBLE_EQ(pose.alpha, c.alpha) << c.s;
    EXPECT_DOUBLE_EQ(pose.y, atShot + c.sink) << c.s;
    EXPECT_EQ(pose.x, 77);  // the shot walker stops where it was
    EXPECT_EQ(pose.angle, 1.5);
  }
}

TEST_F(WalkerPathTest, SeatedAndStandingCrowdsMoveOnlyAsTheirSceneSays) {
  CrowdGrid movie(CrowdGrid::kConfigWatchingMovie);
  CrowdGrid bus(CrowdGrid::kConfigRidingBus);
  CrowdGrid rally(CrowdGrid::kConfigWatchingSpeech);
  const WalkerPath path(0, 0, 40, 60);
  for (CrowdGrid* g : {&movie, &bus, &rally}) g->time = 2;
  bus.peopleOffset = OrbPoint(3, 2);

  WalkerPath::Pose pose;
  path.advance(movie, pose);
  EXPECT_EQ(pose.x, 140);
  EXPECT_EQ(pose.y, 70);
  EXPECT_EQ(pose.angle, 0);

  path.advance(bus, pose);
  EXPECT_EQ(pose.x, 143);
  EXPECT_EQ(pose.y, 72);
  EXPECT_DOUBLE_EQ(pose.angle, 2);  // cos(t − 2) × 2 at t = 2

  path.advance(rally, pose);
  const double c = std::cos(2 * 0.1);  // q = 0 × 3 + 2 × lerp(0.1, 0.5, 0)
  const double pushed = 1 - std::pow(1 - c, 3);
  EXPECT_DOUBLE_EQ(pose.x, 140 + pushed);
  EXPECT_DOUBLE_EQ(pose.angle, pushed);
}

}  // namespace
