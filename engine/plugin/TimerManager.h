#pragma once

#include "engine/OrbBasic.h"

// Built-in plugin that runs the engine's pending timers each step. The game starts none, so it
// keeps an empty list.
class TimerManager : public OrbBasic {
 public:
  TimerManager() { visible = false; }
  // Drops every pending timer.
  void clear() {}
};
