#pragma once

#include "runtime/player/Player.h"
#include "runtime/shell/InputScript.h"

namespace rt {

// Hands one scripted event to a player, as a window would: a click is a move, a press and a
// release; a key is a press and a release.
class InputPlayback {
 public:
  static void deliver(Player& player, const InputEvent& event);
};

}  // namespace rt
