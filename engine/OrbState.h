#pragma once

#include "engine/OrbGroup.h"

// A screen: the group the game loop makes current. Its constructor runs when the switch is
// requested; create builds its members when it becomes current.
class OrbState : public OrbGroup {
 public:
  virtual void create() {}
};
