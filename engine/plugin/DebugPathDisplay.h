#pragma once

#include "engine/OrbBasic.h"

// Built-in plugin that would outline followed paths while visual debugging is on. Path
// following is not part of this engine yet, so it holds no paths and draws nothing.
class DebugPathDisplay : public OrbBasic {
 public:
  DebugPathDisplay() { active = false; }
  // Forgets every path it shows.
  void clear() {}
};
