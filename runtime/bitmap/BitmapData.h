#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/bitmap/BlendMode.h"
#include "runtime/bitmap/PixelRect.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class DisplayObject;

// A picture of 32-bit pixels, stored premultiplied ARGB (0xAARRGGBB in host order).
// Colours passed in and read out are unmultiplied 0xAARRGGBB values. An opaque picture
// (transparent false) keeps every pixel's alpha at 255. After dispose() the picture is
// 0 × 0: every call is a harmless no-op and every read gives 0.
class BitmapData {
 public:
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

  // Unmultiplied colour at (x, y); 0 outside the picture and wherever alpha is 0.
  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  // Fills the rectangle (clipped to the picture) with one colour, replacing what was there.
  void fillRect(const Rectangle& r, uint32_t argb);
  // Copies a rectangle of the source to destPoint, clipped to both pictures. Without
  // mergeAlpha the source pixels replace the destination's; with it, source over destination.
  // Fractional positions are truncated toward zero. The source may be this picture.
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                  bool mergeAlpha = false);

  // Draws the source through matrix (source pixels to this picture's pixels): each source
  // pixel is first changed by colorTransform (none: unchanged), then combined with what is
  // here by blend. Only pixels whose centres lie inside clipRect (none: everywhere) change.
  // Without smoothing every pixel takes the source texel under its centre (nearest neighbour).
  void draw(const BitmapData& source, const Matrix& matrix = {},
            const ColorTransform* colorTransform = nullptr, BlendMode blend = BlendMode::Normal,
            const Rectangle* clipRect = nullptr, bool smoothing = false);
  // Paints a display object and its children. The object's own position, scale and rotation
  // are ignored (the matrix alone places it); its alpha, visibility, blend mode and colour
  // transform still apply, under the ones given here. Smoothing of its bitmaps is their own.
  void draw(const DisplayObject& source, const Matrix& matrix = {},
            const ColorTransform* colorTransform = nullptr, BlendMode blend = BlendMode::Normal,
            const Rectangle* clipRect = nullptr, bool smoothing = false);

  // Changes every pixel of the rectangle (clipped to the picture) by the transform.
  void colorTransform(const Rectangle& r, const ColorTransform& transform);

  // Batching hints; pixels are always current, so these do nothing.
  void lock() {}
  void unlock() {}
  // Frees the pixels for good.
  void dispose();

  std::shared_ptr<BitmapData> clone() const;

  // The smallest rectangle holding every pixel that is not 0 (transparent black); kept until
  // the pixels change.
  PixelRect contentBounds() const;
  // Whether every pixel of the part (which must lie inside the picture) has an alpha of 255.
  bool opaqueIn(const PixelRect& part) const;

  // A number given to the pixels as they are now: any change gives a new one, never given
  // before to any picture, and a copy has its original's. Whoever keeps something made
  // from the pixels can tell by it whether they are still the same.
  uint64_t stamp() const { return stamp_; }

  // The pixels inside a border of empty ones `border` wide (rows width + 2 × border long),
  // with `tail` more empty pixels after the last row; kept until the pixels change. For
  // drawing loops that read a little past the edges instead of testing every pixel.
  const uint32_t* bordered(int border, int tail) const;

  // Direct access to the premultiplied pixels, row after row, no padding. Taking the writable
  // pointer counts as a change of the pixels: write through it before anything else reads
  // the picture.
  uint32_t* data() {
    changed();
    return pixels_.data();
  }
  const uint32_t* data() const { return pixels_.data(); }

  // Premultiplies an unmultiplied colour the way the store does: (c × a + 127) / 255.
  static uint32_t premultiply(uint32_t argb);
  // The nearest unmultiplied colour; alpha 0 gives 0.
  static uint32_t unmultiply(uint32_t premultiplied);

 private:
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Forgets what was found out about the pixels.
  void changed() {
    contentKnown_ = false;
    bordered_.known = false;
    stamp_ = newStamp();
  }
  static uint64_t newStamp();

  // The bordered copy, if one is kept: a block that never changes, shared with every picture
  // whose copy has the same texels (TexelPool), a copy of this picture among them.
  struct BorderedCopy {
    bool known = false;
    int border = 0, tail = 0;
    std::shared_ptr<const std::vector<uint32_t>> pixels;
  };

  int width_;
  int height_;
  bool transparent_;
  std::vector<uint32_t> pixels_;
  uint64_t stamp_ = newStamp();
  mutable bool contentKnown_ = false;
  mutable PixelRect content_;
  mutable BorderedCopy bordered_;
};

}  // namespace rt
