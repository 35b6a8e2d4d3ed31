#pragma once

#include <cstdint>

#include "game/CrowdGrid.h"

// Where a walker is and how it looks at a moment of its crowd's clock: its place in a grid
// cell with random jitter, its motion for each crowd configuration, and its fade and sink
// once shot. Plain arithmetic, kept apart from the sprite that shows it.
class WalkerPath {
 public:
  static constexpr int32_t kDefaultScale = 2;
  static constexpr int32_t kSpriteHeight = 40;
  static constexpr double kMaxScale = kDefaultScale * 1.1;
  static constexpr double kDefaultHeight = kSpriteHeight * kDefaultScale;
  static constexpr double kMaxHeight = kSpriteHeight * kMaxScale;

  // What the motion changes; fields it leaves alone keep the values passed in.
  struct Pose {
    double x = 0;
    double y = 0;
    double scaleY = kDefaultScale;
    double angle = 0;
    uint32_t color = 0xFFFFFF;
    double alpha = 1;
  };

  // Draws four random numbers: the clock offset, the sway phase, the column and row jitter.
  WalkerPath(const CrowdGrid& grid, int32_t column, int32_t row);
  // For the placement worked out elsewhere (tests of the motion alone).
  WalkerPath(double localRandom, double localRandomBounceOffset, double pathX, double startY)
      : localRandom(localRandom),
        localRandomBounceOffset(localRandomBounceOffset),
        pathX(pathX),
        startY(startY) {}

  double localRandom = 0;
  double localRandomBounceOffset = 0;
  double pathX = 0;
  double startY = 0;
  // Crowd time of the shot; 0 while not shot.
  double shotTime = 0;

  // The feet at crowd time 0, snapped down to even pixels.
  double startScreenX(const CrowdGrid& grid) const;
  double startScreenY(const CrowdGrid& grid) const;
  bool shot() const { return shotTime != 0; }
  // Moves the pose to the crowd's current time.
  void advance(const CrowdGrid& grid, Pose& pose) const;

 private:
  void advanceShot(const CrowdGrid& grid, Pose& pose) const;
  void advanceAlive(const CrowdGrid& grid, Pose& pose) const;
  void walk(const CrowdGrid& grid, double t, Pose& pose) const;
};
