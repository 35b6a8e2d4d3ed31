#pragma once

// The pixel arithmetic the bitmaps promise, written out plainly so the tests can check the
// optimised code against it. Values are premultiplied 0xAARRGGBB.

#include <cstdint>
#include <random>

#include "runtime/bitmap/BlendMode.h"

namespace rt::test {

inline uint32_t div255(uint32_t x) {
  return (x + (x >> 8) + 0x80) >> 8;
}

inline int chan(uint32_t p, int i) {
  return int((p >> (8 * i)) & 0xFF);  // i: 0 blue, 1 green, 2 red, 3 alpha
}

inline uint32_t pack(const int c[4]) {
  return (uint32_t(c[3]) << 24) | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | uint32_t(c[0]);
}

// One blend of source s over destination d, channel by channel.
inline uint32_t blendFormula(BlendMode mode, uint32_t s, uint32_t d) {
  const int sa = chan(s, 3), da = chan(d, 3);
  int out[4];
  for (int i = 0; i < 4; ++i) {
    const int sc = chan(s, i), dc = chan(d, i);
    const bool alpha = i == 3;
    switch (mode) {
      case BlendMode::Normal:
        out[i] = sc + int(div255(uint32_t(dc * (255 - sa))));
        break;
      case BlendMode::Multiply:
        out[i] = alpha ? sa + da - int(div255(uint32_t(sa * da)))
                       : int(div255(uint32_t(sc * dc + sc * (255 - da) + dc * (255 - sa))));
        break;
      case BlendMode::Screen:
        out[i] = alpha ? sa + da - int(div255(uint32_t(sa * da)))
                       : sc + dc - int(div255(uint32_t(sc * dc)));
        break;
      case BlendMode::Overlay: {
        const int product = 2 * dc < da ? 2 * sc * dc : sa * da - 2 * (da - dc) * (sa - sc);
        out[i] = alpha ? sa + da - int(div255(uint32_t(sa * da)))
                       : int(div255(uint32_t(product + sc * (255 - da) + dc * (255 - sa))));
        break;
      }
    }
  }
  return pack(out);
}

// A random valid premultiplied pixel: no colour channel above alpha. Every fourth one is
// opaque and every eighth one fully transparent, the common cases of real pictures.
inline uint32_t randomPremultiplied(std::mt19937& rng) {
  const int kind = int(rng() % 8);
  const int a = kind == 0 ? 0 : (kind <= 2 ? 255 : int(rng() % 256));
  int c[4] = {0, 0, 0, a};
  for (int i = 0; i < 3; ++i) c[i] = a == 0 ? 0 : int(rng() % uint32_t(a + 1));
  return pack(c);
}

}  // namespace rt::test
