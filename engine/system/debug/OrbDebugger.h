#pragma once

#include <cstdint>
#include <memory>

#include "engine/system/debug/Log.h"
#include "engine/system/debug/Watch.h"
#include "runtime/display/Sprite.h"

// The in-game debugger overlay, drawn in stage pixels above the game. It keeps the log and the
// watch list from the moment it exists, shown or not; hasMouse is true while the pointer is
// over it.
class OrbDebugger : public rt::Sprite {
 public:
  OrbDebugger(double width, double height);

  Log log;
  Watch watch;
  bool hasMouse = false;

  uint32_t layout() const { return _layout; }
  void setLayout(uint32_t layout) { _layout = layout; }
  void resetLayout() {}
  // Figures of the frame that just ran, for the statistics window.
  void reportFrame(uint32_t elapsedMs, uint32_t visibleCount);
  void reportStep(uint32_t activeCount);

 private:
  double _width;
  double _height;
  uint32_t _layout = 0;
};
