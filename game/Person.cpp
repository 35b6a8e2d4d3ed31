/*
 * Shows one WalkerPath as a sprite: each update copies the sprite's look into a pose, lets the
 * path change it, and writes the fields back.
 */
#include "game/Person.h"

#include "game/Assets.h"

namespace {
constexpr uint32_t kFrameWidth = 25;
}

Person::Person(const CrowdGrid& crowd, int32_t column, int32_t row)
    : path(crowd, column, row), crowd(crowd) {
  loadGraphic(Assets::personImage, true, false, kFrameWidth, kSpriteHeight);
  scale->make(kDefaultScale, kDefaultScale);
  // Feet at (x, y): scale and sway pivot there.
  origin->make(kFrameWidth * 0.5, kSpriteHeight);
  offset->make(kFrameWidth * 0.5, kSpriteHeight);
  antialiasing = false;
  x = path.startScreenX(crowd);
  y = path.startScreenY(crowd);
}

void Person::setShot(bool) {
  path.shotTime = crowd.time;
  color(0xFFFF0000);
}

void Person::update() {
  // Starts from the current values because a shot walker's path leaves x, angle and vertical scale
  // as they were.
  WalkerPath::Pose pose{x, y, scale->y, angle, color(), alpha()};
  path.advance(crowd, pose);
  x = pose.x;
  y = pose.y;
  scale->y = pose.scaleY;
  angle = pose.angle;
  color(pose.color);
  alpha(pose.alpha);
}
