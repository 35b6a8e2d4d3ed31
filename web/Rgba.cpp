/*
 * Picks colours out by shifting, so the result is independent of the machine's byte order.
 */
#include "web/Rgba.h"

namespace web {

void toRgba(const uint32_t* argb, size_t count, uint8_t* rgba) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    rgba[0] = uint8_t(argb[i] >> 16);
    rgba[1] = uint8_t(argb[i] >> 8);
    rgba[2] = uint8_t(argb[i]);
    rgba[3] = 0xFF;
  }
}

}  // namespace web
