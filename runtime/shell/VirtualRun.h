#pragma once

#include <cstddef>
#include <vector>

#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/shell/InputScript.h"

namespace rt {

// A player run frame by frame on a virtual clock, the same in every run: display frame k
// happens at k × frameMs, and the scripted input for frame k (with any earlier input still
// waiting) is handed over just before it, in script order.
class VirtualRun {
 public:
  VirtualRun(Player& player, VirtualClock& clock, int frameMs, std::vector<InputEvent> input);

  // Runs the next frame and returns its number, from 1.
  int step();
  // The frames run so far.
  int frames() const { return frames_; }

 private:
  Player& player_;
  VirtualClock& clock_;
  int frameMs_;
  std::vector<InputEvent> input_;
  size_t next_ = 0;
  int frames_ = 0;
};

}  // namespace rt
