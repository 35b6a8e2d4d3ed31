#pragma once

namespace rt {

// A rectangle of whole pixels: its top-left corner and its size.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelArea&) const = default;
};

}  // namespace rt
