/*
 * Turns a config number into a grid of cells over the crowd window and picks the cells where the
 * day's groups stand. The constructor fixes cell sizes, counts and motion values. noteStartingFeet
 * must then run for the starting walkers, because placeGroups spreads the groups over the rows it
 * collected; until then the row range is inverted, 1000 to -1000.
 */
#include "game/CrowdGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbG.h"
#include "game/Util.h"
#include "runtime/values/Random.h"

namespace {

struct Config {
  double placement;
  double speed;
  double cellX;
  double cellY;
  const char* blend;
};

// Indexed by the config number, so the order must follow the kConfig constants of CrowdGrid.
constexpr Config kConfigs[] = {
    {1, 1, 10, 20, "screen"},       // walking
    {0.25, 0, 17, 12, "multiply"},  // cinema
    {0, 0, 15, 20, "overlay"},      // bus
    {1, 0, 12, 20, "overlay"},      // rally
    {1, 5, 10, 20, "screen"},       // running
};

constexpr double kWindowWidth = 250;
constexpr double kWindowHeight = 340;
// Walkers are drawn at twice their sheet size, and the cells grow with them.
constexpr double kCellScale = 2;
constexpr double kFigureHeight = 80;

std::string whole(double v) {
  return std::to_string(int64_t(v));
}

}  // namespace

CrowdGrid::CrowdGrid(int32_t config)
    : peopleConfig(config),
      window(double(OrbG::width) / 2 - kWindowWidth / 2, 30 - 20, kWindowWidth, kWindowHeight) {
  const Config& c = kConfigs[std::clamp(config, 0, 4)];
  peopleRandomPlacement = c.placement;
  peopleWalkSpeed = c.speed;
  overlayBlend = c.blend;
  avoidTopAndBottomRows = c.speed == 0;
  const double cellX = c.cellX * kCellScale;
  const double cellY = c.cellY * kCellScale;
  // Rounds up so that a part cell at the edge counts: for walking, 250 / 20 gives 13 columns and
  // 340 / 40 gives 9 rows.
  cellCountX = int32_t((window.width + cellX - 1) / cellX);
  cellCountY = int32_t((window.height + cellY - 1) / cellY);
  cellSize.x = std::floor((window.width + cellCountX - 1) / cellCountX);
  cellSize.y = std::floor((window.height + cellCountY - 1) / cellCountY);
  // Two spare rows beyond the window height, added once cellSize.y is fixed; counted earlier, they
  // would shrink the walking cells from 38 to 31.
  cellCountY += 2;
}

std::string CrowdGrid::describe() const {
  return "cellCount = " + std::to_string(cellCountX) + "," + std::to_string(cellCountY) + "(" +
         std::to_string(numCells()) + ") cellSize = " + whole(cellSize.x) + "," + whole(cellSize.y);
}

std::string CrowdGrid::describeVisibleRows() const {
  return "visibleRowMin = " + std::to_string(visibleRowMin) +
         " visibleRowMax = " + std::to_string(visibleRowMax);
}

void CrowdGrid::noteStartingFeet(int32_t row, double y) {
  // The head, 80 above the feet, may stick out of the window top by less than 3.
  if (y - kFigureHeight > window.y - 3) visibleRowMin = std::min(visibleRowMin, row);
  if (y < window.bottom() + kFigureHeight * 0.5) visibleRowMax = std::max(visibleRowMax, row);
}

std::vector<std::pair<int32_t, char>> CrowdGrid::placeGroups(const std::vector<std::string>& groups,
                                                             std::vector<std::string>& log) const {
  const int32_t rows = visibleRowCount();
  const auto rowOffset = int32_t(std::floor(rt::Random::next() * rows));
  const int32_t base = avoidTopAndBottomRows ? visibleRowMin * cellCountX : 0;
  const int32_t range = avoidTopAndBottomRows ? rows * cellCountX : numCells();
  log.push_back(std::string("avoidTopAndBottomRows = ") +
                (avoidTopAndBottomRows ? "true" : "false"));
  std::vector<std::pair<int32_t, char>> cells;
  const auto n = double(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string shuffled = Util::shuffleString(groups[g]);
    // With 8 visible rows, 4 groups and offset 3, the groups get rows 3, 5, 7 and 9; when only
    // visible rows are used, the modulo below turns 9 into 1.
    const auto groupRow = int32_t(double(rows) * double(g) / n + rowOffset);
    // Keeps a group within one row; a group longer than the row starts at column 0 and runs on
    // into the next.
    const double slack = std::max(0.0, double(cellCountX) - double(shuffled.size()));
    const int32_t start = groupRow * cellCountX + int32_t(std::floor(rt::Random::next() * slack));
    log.push_back("Filling crowd with group: " + shuffled + " starting at " +
                  std::to_string(start));
    for (size_t i = 0; i < shuffled.size(); ++i)
      cells.emplace_back(base + (start + int32_t(i)) % range, shuffled[i]);
  }
  return cells;
}
