#pragma once

#include <optional>
#include <string>

#include "runtime/bitmap/BitmapData.h"

namespace headless {

// A picture as the bytes of a PNG file: 8-bit RGBA, its colours unmultiplied as getPixel32
// reads them.
class PngImage {
 public:
  // None when the picture cannot be encoded (it is empty, or the memory ran out).
  static std::optional<std::string> encode(const rt::BitmapData& picture);
};

}  // namespace headless
