#pragma once

#include "runtime/player/Player.h"
#include "tools/headless/InputScript.h"

namespace headless {

// Hands one scripted event to a player, as a window would: a click is a move, a press and a
// release; a key is a press and a release.
class InputPlayback {
 public:
  static void deliver(rt::Player& player, const InputEvent& event);
};

}  // namespace headless
