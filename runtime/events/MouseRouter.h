#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Modifiers.h"

namespace rt {

// Turns the pointer and its button into mouse events on one stage's display list. The
// target is the top-most object under the pointer that takes the mouse (the stage when
// there is none); press, release, move, wheel and click bubble from it through its
// ancestors to the stage, whose listeners therefore hear every one unless a listener below
// stops it. When the pointer comes onto or leaves an object, the object left hears
// MOUSE_OUT (bubbling) and the one entered MOUSE_OVER (bubbling); each object entered or
// left on the way between them, ancestors included, hears ROLL_OVER or ROLL_OUT alone.
// localX/localY are in the coordinates of the object whose listeners run.
class MouseRouter {
 public:
  explicit MouseRouter(Stage& stage);

  void move(double stageX, double stageY);
  void down();
  // A release; also a click when it lands on the object that took the press.
  void up();
  void wheel(int delta);
  // The pointer has left the player: whatever it was over is left.
  void leave();
  // Looks again for what is under a still pointer, after the display list has changed.
  void refresh();
  // The modifier keys the following events report.
  void setModifiers(const Modifiers& modifiers) { modifiers_ = modifiers; }

  // The object the pointer is over, or none while it is off the player.
  std::shared_ptr<DisplayObject> over() const;

 private:
  using Chain = std::vector<std::shared_ptr<DisplayObject>>;

  DisplayObject& targetUnderPointer() const;
  Chain chainOf(DisplayObject* target) const;
  void updateOver();
  void send(const char* type, DisplayObject& target, bool bubbles, int delta = 0);

  Stage& stage_;
  bool inside_ = false;
  bool buttonDown_ = false;
  Modifiers modifiers_;
  std::vector<std::weak_ptr<DisplayObject>> over_;  // target first, then its ancestors
  std::weak_ptr<DisplayObject> pressed_;
};

}  // namespace rt
