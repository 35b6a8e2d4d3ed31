#pragma once

// The engine loop on a movie holding the game's pictures and fonts and a few test sheets
// whose pixels tell where they were taken from.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "tests/engine/EngineFixture.h"

// Pixel (x, y) of a test sheet is opaque with x in bits 12..23 and y in bits 0..11.
constexpr uint32_t sheetPixel(uint32_t x, uint32_t y) {
  return 0xFF000000u | (x << 12) | y;
}
constexpr uint32_t sheetX(uint32_t pixel) {
  return (pixel >> 12) & 0xFFF;
}
constexpr uint32_t sheetY(uint32_t pixel) {
  return pixel & 0xFFF;
}

class VisualsFixture : public EngineFixture {
 protected:
  // Test sheets: "Sheet600x40", "Sheet80x60", "Picture70x25", "Sheet16x40", and
  // "HalfAlpha4x4" (4 × 4, alpha 0x80 left half, 0x7F right half, colour 0x204080).
  std::vector<uint8_t> movie() override;

  // Sets the step length and runs the sprite's post-update as the loop would.
  static void setElapsed(double seconds);
};
