#pragma once

#include <cstdint>

// The mouse part of a recorded step: the pointer in window pixels, the button's state value and
// the wheel delta.
struct MouseRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t button = 0;
  int32_t wheel = 0;

  friend bool operator==(const MouseRecord&, const MouseRecord&) = default;
};
