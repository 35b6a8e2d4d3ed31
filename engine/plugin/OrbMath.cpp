#include "engine/plugin/OrbMath.h"

bool OrbMath::pointInCoordinates(int32_t px, int32_t py, int32_t rx, int32_t ry, int32_t rw,
                                 int32_t rh) {
  // In 64 bits, so a rectangle reaching past the 32-bit range does not wrap around.
  return px >= rx && int64_t(px) <= int64_t(rx) + rw && py >= ry && int64_t(py) <= int64_t(ry) + rh;
}
