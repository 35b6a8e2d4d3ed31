/*
 * Maps one scripted event onto the player's input calls, with compound actions spelled out in the
 * order a device would give them.
 */
#include "runtime/shell/InputPlayback.h"

namespace rt {

void InputPlayback::deliver(Player& player, const InputEvent& e) {
  using A = InputEvent::Action;
  switch (e.action) {
    case A::Move:
      player.mouseMove(e.x, e.y);
      break;
    case A::Down:
      player.mouseDown();
      break;
    case A::Up:
      player.mouseUp();
      break;
    case A::Click:
      // The move comes first, so the press lands at the click's own position and not where the
      // pointer last was.
      player.mouseMove(e.x, e.y);
      player.mouseDown();
      player.mouseUp();
      break;
    case A::Wheel:
      player.mouseWheel(e.value);
      break;
    case A::KeyDown:
      // Scripts carry only a key code; the character code stays at its default of 0.
      player.keyDown(uint32_t(e.value));
      break;
    case A::KeyUp:
      player.keyUp(uint32_t(e.value));
      break;
    case A::Key:
      player.keyDown(uint32_t(e.value));
      player.keyUp(uint32_t(e.value));
      break;
    case A::Deactivate:
      player.deactivate();
      break;
    case A::Activate:
      player.activate();
      break;
  }
}

}  // namespace rt
