#pragma once

#include <cstdint>

// Static colour helpers on 32-bit ARGB values.
class OrbColor {
 public:
  OrbColor() = delete;
  static uint32_t getAlpha(uint32_t color) { return color >> 24; }
};
