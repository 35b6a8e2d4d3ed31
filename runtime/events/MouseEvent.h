#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A mouse event: the pointer in stage pixels and in the coordinates of the object whose
// listeners hear it, the button, and the modifier keys held.
class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";

  MouseEvent(std::string type, bool bubbles, double stageX, double stageY, int delta = 0)
      : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), delta(delta) {}

  double stageX;
  double stageY;
  double localX = 0;
  double localY = 0;
  int delta;
  bool buttonDown = false;
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
};

}  // namespace rt
