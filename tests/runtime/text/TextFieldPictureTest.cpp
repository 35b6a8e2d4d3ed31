/*
 * Checks the pixels a field paints: hard glyph edges, a new picture after each change of its look,
 * and sizes that are huge, negative or not a number. Paintings are either inspected pixel by pixel
 * or compared with an earlier one of the same field. Painting the field before a change matters,
 * since only then is there an old picture that could wrongly be shown again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TextTestSupport.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace rt {
namespace {

using test::inkOf;
using test::makeField;
using test::render;

// Both bitmaps must have the same size: the pixel count comes from the first alone, and a smaller
// second one would be read past its end.
bool samePixels(const BitmapData& a, const BitmapData& b) {
  return std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}

// An outline face with curves and diagonals: any anti-aliasing would leave partial pixels.
TEST(TextFieldPicture, GlyphsAreDrawnWithoutAntiAliasing) {
  auto field = makeField(300, 60, "Sow quickly, zap & gawk: 0123456789 @%", "left", 15);
  TextFormat grey;
  grey.color = 0x808080;
  field->setTextFormat(grey);
  const BitmapData pixels = render(*field, 300, 60);
  int ink = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) {
      const uint32_t p = pixels.getPixel32(x, y);
      ASSERT_TRUE(p == 0 || p == 0xFF808080u) << x << "," << y << ": " << std::hex << p;
      ink += p != 0;
    }
  // A blank picture would pass the loop above, so a minimum of ink is asked for.
  EXPECT_GT(ink, 300);
}

// A field keeps its drawn picture; every change of what it shows must draw it again.
TEST(TextFieldPicture, EveryChangeOfTheLookIsDrawn) {
  struct Case {
    const char* name;
    std::function<void(TextField&, Stage&)> change;
  };
  const Case cases[] = {
      {"text", [](TextField& f, Stage&) { f.setText("Other words"); }},
      {"colour",
       [](TextField& f, Stage&) {
         TextFormat red;
         red.color = 0xFF0000;
         f.setTextFormat(red);
       }},
      {"alignment",
       [](TextField& f, Stage&) {
         TextFormat right;
         right.align = "right";
         f.setTextFormat(right);
       }},
      {"width", [](TextField& f, Stage&) { f.setWidth(60); }},
      {"scrolling", [](TextField& f, Stage&) { f.setScrollV(2); }},
      {"background", [](TextField& f, Stage&) { f.background = true; }},
      {"border", [](TextField& f, Stage&) { f.border = true; }},
      {"caret on focus",
       [](TextField& f, Stage& s) {
         f.setType("input");
         s.setFocus(std::static_pointer_cast<TextField>(f.shared_from_this()));
       }},
  };
  for (const Case& c : cases) {
    // Each case gets a stage and field of its own, so no change can hide behind an earlier one.
    Stage stage{900, 760, 30};
    auto field = makeField(120, 40, "Some words over more than one line of text");
    stage.addChild(field);
    const BitmapData before = render(*field, 140, 60);
    // An unchanged field has to paint the same twice; otherwise a difference after the change
    // would prove nothing.
    ASSERT_TRUE(samePixels(before, render(*field, 140, 60))) << c.name;
    c.change(*field, stage);
    EXPECT_FALSE(samePixels(before, render(*field, 140, 60))) << c.name;
  }
}

TEST(TextFieldPicture, FieldsOfAnySizeAreSafeToDraw) {
  const double huge = 1e12, nan = std::numeric_limits<double>::quiet_NaN();
  auto field = makeField(huge, huge, "Hi");
  // Only the pixels the text reaches are kept, not a picture of the whole field.
  EXPECT_FALSE(inkOf(render(*field, 100, 40)).empty());
  // A field without a real area draws nothing, not even its background or border.
  for (double side : {nan, -5.0, 0.0}) {
    auto odd = makeField(side, side, "Hi");
    odd->background = true;
    odd->border = true;
    EXPECT_TRUE(inkOf(render(*odd, 100, 40)).empty()) << side;
  }
}

}  // namespace
}  // namespace rt
