#pragma once

#include <cstdint>

// One key of a recorded step: its code and its state value (2 just pressed, 1 held, -1 just
// released).
struct KeyRecord {
  int32_t code = 0;
  int32_t value = 0;

  friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};
