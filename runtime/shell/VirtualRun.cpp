/*
 * Runs a player in numbered steps, each setting the clock, handing over input and running one
 * frame.
 */
#include "runtime/shell/VirtualRun.h"

#include <utility>

#include "runtime/shell/InputPlayback.h"

namespace rt {

VirtualRun::VirtualRun(Player& player, VirtualClock& clock, int frameMs,
                       std::vector<InputEvent> input)
    : player_(player), clock_(clock), frameMs_(frameMs), input_(std::move(input)) {}

int VirtualRun::step() {
  const int k = ++frames_;
  // Set before the input, so handlers already see this frame's time: 120 for frame 3 at 40 ms.
  clock_.set(int64_t(k) * frameMs_);
  // Stops at the first event for a later frame, so a frame 2 event listed after a frame 5 one
  // waits until 5.
  for (; next_ < input_.size() && input_[next_].frame <= k; ++next_)
    InputPlayback::deliver(player_, input_[next_]);
  player_.frame();
  return k;
}

}  // namespace rt
