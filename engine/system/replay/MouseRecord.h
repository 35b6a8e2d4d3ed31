#pragma once

#include <cstdint>
#include <string>

// The mouse part of a recorded step: the pointer in window pixels, the button's state value and
// the wheel delta; and the mouse events game objects heard before the step, in order ("d" a
// press, "u" a release), which the states alone cannot always tell (a release whose button a
// state switch has reset).
struct MouseRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t button = 0;
  int32_t wheel = 0;
  std::string events;

  friend bool operator==(const MouseRecord&, const MouseRecord&) = default;
};
