/*
 * Turns output positions into the player's pointer and focus calls, with flags for whether the
 * pointer is on the stage, the button is held and the shell is active. A press goes through the
 * move first, so the pointer is in place before the button goes down, and a release counts only
 * after a press that was taken.
 */
#include "runtime/shell/ShellInput.h"

#include <optional>

#include "runtime/display/Sprite.h"
#include "runtime/events/Mouse.h"

namespace rt {

bool ShellInput::move(const StageFit& fit, double x, double y) {
  const std::optional<Point> onStage = fit.toStage(x, y);
  if (onStage) {
    player_.mouseMove(onStage->x, onStage->y);
  } else if (pointerOnStage_) {
    player_.mouseLeave();
  }
  pointerOnStage_ = onStage.has_value();
  return pointerOnStage_;
}

bool ShellInput::press(const StageFit& fit, double x, double y) {
  if (!move(fit, x, y)) return false;
  buttonDown_ = true;
  player_.mouseDown();
  return true;
}

void ShellInput::release(const StageFit& fit, double x, double y) {
  if (!buttonDown_) return;
  buttonDown_ = false;
  if (fit.toStage(x, y)) {
    move(fit, x, y);
    player_.mouseUp();
    return;
  }
  // The release goes before the leave, while the stage still has a pointer position to deliver it
  // at.
  player_.mouseUp();
  player_.mouseLeave();
  pointerOnStage_ = false;
}

void ShellInput::wheel(const StageFit& fit, double x, double y, int steps) {
  // The position only decides whether the turn counts; it does not move the pointer.
  if (steps != 0 && fit.toStage(x, y)) player_.mouseWheel(steps);
}

void ShellInput::leave() {
  pointerOnStage_ = false;
  player_.mouseLeave();
}

bool ShellInput::setActive(bool active) {
  if (active == active_) return false;
  active_ = active;
  if (active) {
    player_.activate();
  } else {
    player_.deactivate();
  }
  return true;
}

ShellInput::Cursor ShellInput::cursor() const {
  if (Mouse::hidden()) return Cursor::Hidden;
  // With no target the cast gives null, which ends in the arrow.
  const auto* sprite = dynamic_cast<const Sprite*>(player_.pointerTarget().get());
  return sprite && sprite->buttonMode ? Cursor::Hand : Cursor::Arrow;
}

}  // namespace rt
