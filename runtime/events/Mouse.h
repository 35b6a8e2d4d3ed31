#pragma once

namespace rt {

// The system pointer over the player: content may hide it (to draw its own) and show it
// again. The player's window applies the setting whenever control comes back to it.
class Mouse {
 public:
  static void hide();
  static void show();
  static bool hidden();
};

}  // namespace rt
