#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/bitmap/BitmapData.h"

namespace rt {

// Pixels owned elsewhere that a screen picture is drawn onto: `height` rows of `width`
// 0xAARRGGBB words, each row `stride` words after the one above. A picture of our own is
// one (any BitmapData converts), and so is a window system's buffer.
struct ScreenView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  size_t stride = 0;

  ScreenView() = default;
  ScreenView(uint32_t* pixels, int width, int height, size_t stride)
      : pixels(pixels), width(width), height(height), stride(stride) {}
  // The whole of a picture.
  // The whole of a picture; not explicit, so that a picture serves wherever a view does.
  ScreenView(BitmapData& picture)
      : ScreenView(picture.data(), picture.width(), picture.height(), size_t(picture.width())) {}

  uint32_t* row(int y) const { return pixels + size_t(y) * stride; }
};

}  // namespace rt
