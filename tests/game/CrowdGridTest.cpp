#include <gtest/gtest.h>

#include <cmath>

#include "engine/OrbG.h"
#include "game/CrowdGrid.h"
#include "game/WalkerPath.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class CrowdGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWidth = OrbG::width;
    OrbG::width = 450;
  }
  void TearDown() override { OrbG::width = savedWidth; }

  // Lays out every walker of the grid with all four of its random numbers equal to r.
  static void layOut(CrowdGrid& grid, double r) {
    ScriptedRandom random({});
    for (int32_t row = 0; row < grid.cellCountY; ++row)
      for (int32_t column = 0; column < grid.cellCountX; ++column) {
        for (int i = 0; i < 4; ++i) random.push(r);
        const WalkerPath path(grid, column, row);
        grid.noteStartingFeet(row, path.startScreenY(grid));
      }
  }

  uint32_t savedWidth = 0;
};

struct GridCase {
  int32_t config;
  const char* line;
  int32_t rowMin;
  int32_t rowMax;
  bool avoid;
};

TEST_F(CrowdGridTest, EachConfigurationHasItsGridAndVisibleRows) {
  const GridCase cases[] = {
      {CrowdGrid::kConfigWalking, "cellCount = 13,11(143) cellSize = 20,38", 2, 9, false},
      {CrowdGrid::kConfigWatchingMovie, "cellCount = 8,17(136) cellSize = 32,23", 4, 16, true},
      {CrowdGrid::kConfigRidingBus, "cellCount = 9,11(99) cellSize = 28,38", 3, 9, true},
      {CrowdGrid::kConfigWatchingSpeech, "cellCount = 11,11(121) cellSize = 23,38", 2, 9, true},
      {CrowdGrid::kConfigRunning, "cellCount = 13,11(143) cellSize = 20,38", 2, 9, false},
  };
  for (const GridCase& c : cases) {
    // The bounds hold across the jitter. (A row whose every walker drew almost no jitter
    // could start just above the window and drop out; among a row of walkers that never
    // happens in practice.)
    for (double r : {0.0, 0.5, 0.9}) {
      CrowdGrid grid(c.config);
      EXPECT_EQ(grid.describe(), c.line);
      EXPECT_EQ(grid.avoidTopAndBottomRows, c.avoid);
      layOut(grid, r);
      EXPECT_EQ(grid.visibleRowMin, c.rowMin) << c.config << " r " << r;
      EXPECT_EQ(grid.visibleRowMax, c.rowMax) << c.config << " r " << r;
    }
  }
}

TEST_F(CrowdGridTest, WindowMatchesTheBackdropOpening) {
  const CrowdGrid grid(CrowdGrid::kConfigWalking);
  EXPECT_EQ(grid.window.x, 100);
  EXPECT_EQ(grid.window.y, 10);
  EXPECT_EQ(grid.window.right(), 350);
  EXPECT_EQ(grid.window.bottom(), 350);
}

TEST_F(CrowdGridTest, GroupsSpreadOverTheVisibleRowsAndWrapInRange) {
  CrowdGrid grid(CrowdGrid::kConfigWatchingMovie);  // avoids the top and bottom rows
  layOut(grid, 0.5);
  ASSERT_EQ(grid.visibleRowCount(), 13);
  // row offset 12 (the last visible row); "AB" unshuffled at column 5 of 8; "CDE" at column 0.
  ScriptedRandom random({12.5 / 13, 0.25, 0.75, 0.99, 0.1, 0.5, 0.9, 0.0});
  std::vector<std::string> log;
  const auto cells = grid.placeGroups({"AB", "CDE"}, log);
  EXPECT_EQ(random.remaining(), 0u);
  // group 0 row 12: start 96 + 5 = 101; group 1 row int(6.5 + 12) = 18: start 144.
  EXPECT_EQ(log, (std::vector<std::string>{"avoidTopAndBottomRows = true",
                                           "Filling crowd with group: AB starting at 101",
                                           "Filling crowd with group: CDE starting at 144"}));
  // Indices wrap within the 104 visible cells, starting at row 4 (cell 32).
  const int32_t base = 32;
  const std::vector<std::pair<int32_t, char>> expected = {
      {base + 101, 'A'}, {base + 102, 'B'}, {base + 40, 'C'}, {base + 41, 'D'}, {base + 42, 'E'}};
  EXPECT_EQ(cells, expected);
}

TEST_F(CrowdGridTest, WalkingCrowdPlacesGroupsAnywhere) {
  CrowdGrid grid(CrowdGrid::kConfigWalking);
  layOut(grid, 0.5);
  ScriptedRandom random({0.0, 0.0, 0.0});
  std::vector<std::string> log;
  const auto cells = grid.placeGroups({"Q"}, log);
  EXPECT_EQ(log.front(), "avoidTopAndBottomRows = false");
  EXPECT_EQ(cells, (std::vector<std::pair<int32_t, char>>{{0, 'Q'}}));
}

}  // namespace
