/*
 * Makes fields in a known font, paints display objects into transparent bitmaps and finds the
 * bounds of what was drawn. Tests usually chain the three: make a field, render it, measure the
 * ink. The font is registered when the family name is first asked for, so making a field is
 * enough.
 */
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/display/Canvas.h"
#include "runtime/text/FontLibrary.h"

namespace rt::test {

std::shared_ptr<const std::vector<uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A failed expectation doesn't stop the function, so an unreadable file yields an empty buffer.
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
}

const std::string& embeddedFamily() {
  static const std::string family = [] {
    EXPECT_TRUE(FontLibrary::addFont(readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    return std::string("DejaVu Sans");
  }();
  return family;
}

std::shared_ptr<TextField> makeField(double width, double height, const std::string& text,
                                     const std::string& align, double size) {
  auto field = TextField::create();
  field->embedFonts = true;
  field->multiline = true;
  field->wordWrap = true;
  field->setWidth(width);
  field->setHeight(height);
  TextFormat format;
  format.font = embeddedFamily();
  format.size = size;
  format.color = 0xFFFFFF;
  format.align = align;
  // The default format has to be set before the text, which takes it on when it is set.
  field->setDefaultTextFormat(format);
  field->setText(text);
  return field;
}

BitmapData render(const DisplayObject& object, int width, int height) {
  BitmapData bitmap(width, height, true, 0);
  Canvas canvas(bitmap);
  object.paint(canvas);
  return bitmap;
}

Ink inkOf(const BitmapData& bitmap, int rowBegin, int rowEnd) {
  if (rowEnd < 0) rowEnd = bitmap.height();
  // The bounds start inside out, so the first inked pixel sets all four; if none is found, right
  // stays 0 and an empty Ink is returned.
  Ink ink{bitmap.width(), bitmap.height(), 0, 0};
  for (int y = std::max(0, rowBegin); y < std::min(rowEnd, bitmap.height()); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      if ((bitmap.getPixel32(x, y) >> 24) == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  return ink.right > ink.left ? ink : Ink{};
}

}  // namespace rt::test
