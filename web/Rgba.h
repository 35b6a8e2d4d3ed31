#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

// The browser's canvas takes RGBA bytes; the player's pictures are ARGB words. Writes count
// words of an opaque picture as 4 × count bytes, alpha 0xFF.
void toRgba(const uint32_t* argb, size_t count, uint8_t* rgba);

}  // namespace web
