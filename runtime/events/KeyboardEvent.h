#pragma once

#include <cstdint>

#include "runtime/events/Event.h"

namespace rt {

// A key press or release with the classic virtual-key code of the key.
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0)
      : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}

  uint32_t keyCode;
  uint32_t charCode;
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
};

}  // namespace rt
