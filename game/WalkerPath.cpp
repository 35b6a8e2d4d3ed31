/*
 * Works out a walker's motion from the crowd's clock instead of adding up steps, so a living
 * walker's place depends on the time and not on the number of updates. The constructor fixes the
 * random placement and phases once, and advance picks the living or the shot motion by shotTime.
 */
#include "game/WalkerPath.h"

#include <cmath>
#include <numbers>

#include "game/Util.h"
#include "runtime/values/Random.h"

namespace {

constexpr double kTwoPi = std::numbers::pi * 2;

// Pushes a cosine towards ±1 so the fidget rests longer at its ends.
double pushOut(double c) {
  // 0.5 becomes 1 - 0.125 = 0.875, and -0.5 becomes -0.875.
  return c > 0 ? 1 - std::pow(1 - c, 3) : -1 - std::pow(-1 - c, 3);
}

}  // namespace

WalkerPath::WalkerPath(const CrowdGrid& grid, int32_t column, int32_t row) {
  localRandom = rt::Random::next();
  localRandomBounceOffset = rt::Random::next() * std::numbers::pi * 2;
  const double jitterX = Util::lerp(-0.4, 0.4, rt::Random::next());
  // With placement 0 the walker stands at the cell's centre; with placement 1, column 2 and a
  // jitter of -0.4 it stands 2.1 cells in.
  pathX = ((column + 0.5) + grid.peopleRandomPlacement * jitterX) * grid.cellSize.x;
  if (grid.peopleConfig == CrowdGrid::kConfigRidingBus) {
    // Keep the aisle clear: nobody stands within 5 pixels of the middle line.
    const double half = grid.window.width / 2;
    // Stretches the distance from the middle instead of cutting it off: with half = 100, 0 becomes
    // 5, 50 becomes 52.5 and 100 stays.
    const double d = Util::lerpScale(std::fabs(pathX - half), 0, half, 5, half);
    pathX = pathX < half ? half - d : half + d;
  }
  const double jitterY = Util::lerp(-0.8, 0, rt::Random::next());
  startY = (row - grid.peopleRandomPlacement * jitterY) * grid.cellSize.y;
}

double WalkerPath::startScreenX(const CrowdGrid& grid) const {
  return std::floor((grid.window.x + pathX) / 2) * 2;
}

double WalkerPath::startScreenY(const CrowdGrid& grid) const {
  return std::floor((grid.window.y + startY) / 2) * 2;
}

void WalkerPath::advance(const CrowdGrid& grid, Pose& pose) const {
  if (shot())
    advanceShot(grid, pose);
  else
    advanceAlive(grid, pose);
}

void WalkerPath::advanceShot(const CrowdGrid& grid, Pose& pose) const {
  const double s = grid.time - shotTime;
  // Red runs out in one second, while the fade below takes two. At 0.5 seconds this is 127.5, cut
  // to 127.
  const auto red = uint32_t(Util::lerpScale(s, 0, 1, 255, 0));
  pose.color = 0xFF000000u | (red << 16);
  pose.alpha = Util::lerpScale(s, 0, 2, 1, 0);
  // Squared so the sinking starts slowly: 5 pixels after one second, 20 after two.
  const double sink = std::pow(Util::lerpScale(s, 0, 2, 0, 1), 2) * 20;
  // Takes the time of the shot, not the present time, so the walk stops there.
  const double along = std::fmod(startY + shotTime * 10 * grid.peopleWalkSpeed, grid.wrapHeight());
  pose.y = grid.peopleOffset.y + grid.window.y + along + sink;
}

void WalkerPath::advanceAlive(const CrowdGrid& grid, Pose& pose) const {
  // Each walker's clock runs up to a tenth of a second ahead, so steps do not march in time.
  const double t = grid.time + 0.1 * localRandom;
  pose.x = grid.window.x + pathX + grid.peopleOffset.x;
  pose.y = grid.window.y + startY;
  // A moving crowd walks whatever its configuration; the bus and speech motions are for speed 0.
  if (grid.peopleWalkSpeed != 0) {
    walk(grid, t, pose);
  } else if (grid.peopleConfig == CrowdGrid::kConfigRidingBus) {
    pose.angle = std::cos(t - 2) * 2;
  } else if (grid.peopleConfig == CrowdGrid::kConfigWatchingSpeech) {
    const double c = pushOut(std::cos(localRandom * 3 + t * Util::lerp(0.1, 0.5, localRandom)));
    pose.x += c;
    pose.angle = c;
  }
  pose.y += grid.peopleOffset.y;
}

void WalkerPath::walk(const CrowdGrid& grid, double t, Pose& pose) const {
  const double v = grid.peopleWalkSpeed;
  pose.x += 10 * v * std::cos(localRandomBounceOffset + t * Util::lerp(0.1, 0.5, localRandom));
  // At v = 5 and localRandom = 0.5 the phase runs at 1.5 * 6 = 9 radians per second.
  const double p =
      std::fmod(t * Util::lerpScale(v, 0, 10, 1, 2) * Util::lerp(4, 8, localRandom), kTwoPi);
  // The absolute sine peaks twice per cycle, giving two bounces, from scale 2 to 2.2, for each
  // swing of the angle.
  pose.scaleY = Util::lerpScale(std::fabs(std::sin(p)), 0, 1, kDefaultScale, kMaxScale);
  pose.angle = std::cos(p) * Util::lerp(2, 1, localRandom);
  pose.y = grid.window.y + std::fmod(startY + t * 10 * v + grid.peopleOffset.y, grid.wrapHeight());
}
