#pragma once

// Helpers for the text tests: a Debian TrueType font registered as an embedded font, and
// the ink (non-transparent pixels) of what a field draws.

#include <memory>
#include <string>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/text/TextField.h"

namespace rt::test {

// "DejaVu Sans", registered with the font library once per process.
const std::string& embeddedFamily();

std::shared_ptr<const std::vector<uint8_t>> readFile(const std::string& path);

// A field in the embedded family at the given size, embedded fonts only.
std::shared_ptr<TextField> makeField(double width, double height, const std::string& text,
                                     const std::string& align = "left", double size = 12);

// The field painted at its position into a transparent bitmap of the given size.
BitmapData render(const DisplayObject& object, int width, int height);

// Bounds of the pixels whose alpha is not 0, within rows [rowBegin, rowEnd); empty if none.
struct Ink {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left; }
  double centreX() const { return (left + right) / 2.0; }
};
Ink inkOf(const BitmapData& bitmap, int rowBegin = 0, int rowEnd = -1);

}  // namespace rt::test
