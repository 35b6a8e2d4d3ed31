#pragma once

#include <cstdint>

// Static number helpers.
class OrbMath {
 public:
  OrbMath() = delete;
  // All four edges inclusive: a point on x = rx + width counts as inside.
  static bool pointInCoordinates(int32_t pointX, int32_t pointY, int32_t rectX, int32_t rectY,
                                 int32_t rectWidth, int32_t rectHeight);
};
