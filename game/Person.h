#pragma once

#include <cstdint>
#include <string>

#include "engine/OrbSprite.h"
#include "game/CrowdGrid.h"
#include "game/WalkerPath.h"

// One walker of a crowd scene: a figure of the person sheet drawn at twice its size with its
// feet at (x, y), moved every step along its WalkerPath for the crowd's configuration, and
// red, then black, fading and sinking once shot.
class Person : public OrbSprite {
 public:
  static constexpr int32_t kDefaultScale = WalkerPath::kDefaultScale;
  static constexpr int32_t kSpriteHeight = WalkerPath::kSpriteHeight;
  static constexpr double kMaxScale = WalkerPath::kMaxScale;
  static constexpr double kDefaultHeight = WalkerPath::kDefaultHeight;
  static constexpr double kMaxHeight = WalkerPath::kMaxHeight;

  // The grid belongs to the crowd, which outlives its people.
  Person(const CrowdGrid& crowd, int32_t column, int32_t row);

  std::string id = "?";
  WalkerPath path;

  // Frame pixels to game-screen pixels, as last drawn.
  const rt::Matrix& getMatrix() const { return _matrix; }
  bool getShot() const { return path.shot(); }
  // Marks the person shot at the crowd's current time, whatever the flag.
  void setShot(bool flag);
  void update() override;

 private:
  const CrowdGrid& crowd;
};
