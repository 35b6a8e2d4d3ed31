#pragma once

#include "engine/system/input/Input.h"
#include "runtime/events/KeyboardEvent.h"

// The keyboard state: the table of named keys, written by the game loop's key handlers.
class Keyboard : public Input {
 public:
  Keyboard();

  // Codes without a record are ignored.
  void handleKeyDown(const rt::KeyboardEvent& event);
  // A key that was down becomes just released, while an up event for a key that was not down
  // leaves it at 0, so no false release is reported.
  void handleKeyUp(const rt::KeyboardEvent& event);
};
