#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/OrbPoint.h"
#include "engine/OrbRect.h"

// The layout of one crowd scene: its window on screen, the grid of cells its walkers stand
// in, how they move, and the crowd's own clock. Everything a walker reads from its crowd.
class CrowdGrid {
 public:
  static constexpr int32_t kConfigWalking = 0;
  static constexpr int32_t kConfigWatchingMovie = 1;
  static constexpr int32_t kConfigRidingBus = 2;
  static constexpr int32_t kConfigWatchingSpeech = 3;
  static constexpr int32_t kConfigRunning = 4;

  explicit CrowdGrid(int32_t config);

  int32_t peopleConfig;
  OrbRect window;
  OrbPoint cellSize;
  int32_t cellCountX = 0;
  int32_t cellCountY = 0;
  double peopleRandomPlacement = 0;
  double peopleWalkSpeed = 0;
  OrbPoint peopleOffset;
  double time = 0;
  std::string overlayBlend;
  bool avoidTopAndBottomRows = false;
  int32_t visibleRowMin = 1000;
  int32_t visibleRowMax = -1000;

  int32_t numCells() const { return cellCountX * cellCountY; }
  // "cellCount = 13,11(143) cellSize = 20,38" for the walking crowd.
  std::string describe() const;
  std::string describeVisibleRows() const;
  // Widens the visible rows by a walker of this row whose feet start at y.
  void noteStartingFeet(int32_t row, double y);
  int32_t visibleRowCount() const { return visibleRowMax - visibleRowMin + 1; }
  // The height after which walkers wrap to the top.
  double wrapHeight() const { return cellCountY * cellSize.y; }

  // The cells (indices in row order) the day's groups take, with the person id each gets,
  // drawing the random row offset, each group's shuffle and its column. Later groups win
  // shared cells. log receives the lines the crowd reports.
  std::vector<std::pair<int32_t, char>> placeGroups(const std::vector<std::string>& groups,
                                                    std::vector<std::string>& log) const;
};
