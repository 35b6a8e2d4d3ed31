#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

// A picture of 32-bit pixels, stored premultiplied ARGB (0xAARRGGBB in host order).
// Colours passed in and read out are unmultiplied 0xAARRGGBB values.
class BitmapData {
 public:
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

  // Unmultiplied colour at (x, y); 0 outside the picture.
  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  // Fills the rectangle (clipped to the picture) with one colour, replacing what was there.
  void fillRect(const Rectangle& r, uint32_t argb);
  // Copies a rectangle of the source to destPoint, clipped to both pictures. Without
  // mergeAlpha the source pixels replace the destination's; with it, source over destination.
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                  bool mergeAlpha = false);

  std::shared_ptr<BitmapData> clone() const;

  // Direct access to the premultiplied pixels, row after row, no padding.
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }

  // Premultiplies an unmultiplied colour the way the store does.
  static uint32_t premultiply(uint32_t argb);
  static uint32_t unmultiply(uint32_t premultiplied);

 private:
  int width_;
  int height_;
  bool transparent_;
  std::vector<uint32_t> pixels_;
};

}  // namespace rt
