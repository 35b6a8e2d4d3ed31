// Texts: bitmap heights per font, re-rendering rules, centring, shadow, alpha and the pivot.

#include <gtest/gtest.h>

#include "engine/OrbG.h"
#include "engine/OrbText.h"
#include "tests/engine/visuals/VisualsFixture.h"

namespace {

// Lifts members that the tests need to look at into public reach: the matrix left by the last
// draw, the flag for a pending rendering and the field that lays out the lines. The constructors
// are inherited, so a probe is built just like an OrbText.
class ProbeText : public OrbText {
 public:
  using OrbText::_matrix;
  using OrbText::_regen;
  using OrbText::_textField;
  using OrbText::OrbText;
};

using OrbTextTest = VisualsFixture;

// The leftmost column with any visible pixel in rows [top, bottom), or -1.
int firstInkColumn(const rt::BitmapData& b, int top = 0, int bottom = -1) {
  // Since bottom is exclusive, a negative value can stand for the full height, while 0 still means
  // an empty range and gives -1.
  if (bottom < 0) bottom = b.height();
  // Columns are the outer loop, so the first hit is the leftmost one; going row by row would
  // return the first ink of the topmost inked row instead.
  for (int x = 0; x < b.width(); ++x)
    for (int y = top; y < bottom; ++y)
      if (b.getPixel32(x, y) >> 24) return x;
  return -1;
}

// Gives 0 for a wholly transparent bitmap and 255 as soon as one pixel is opaque.
uint32_t maxAlpha(const rt::BitmapData& b) {
  uint32_t best = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) best = std::max(best, b.getPixel32(x, y) >> 24);
  return best;
}

TEST_F(OrbTextTest, BitmapIsTheObjectWideAndItsLinesHighPlusFour) {
  struct Case {
    const char* font;
    const char* text;
    double height;
  };
  // The heights follow from the line height plus 4: MAIN has 11-pixel lines, so one line gives 15
  // and two give 2 * 11 + 4 = 26. An empty text still counts as one line, hence 12 for HEAD.
  const Case cases[] = {{"system", "One line", 14},
                        {"HEAD", "One line", 12},
                        {"MAIN", "One line", 15},
                        {"MAIN", "Two\nlines", 26},
                        {"HEAD", "", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " / " + c.text);
    ProbeText text(0, 0, 200, c.text);
    text.setFormat(c.font);
    EXPECT_EQ(text.framePixels->width(), 200);
    EXPECT_EQ(text.height, c.height);
    EXPECT_EQ(text.framePixels->height(), int(c.height));
    EXPECT_EQ(text.frameHeight, uint32_t(c.height));
    // The field is a fifth higher than the bitmap it is drawn into, so a height of 14 goes with a
    // field of 16.8.
    EXPECT_DOUBLE_EQ(text._textField->height(), c.height * 1.2);
  }
}

TEST_F(OrbTextTest, EmptyOrUnknownFamilyRendersNothing) {
  ProbeText empty(0, 0, 100, "");
  EXPECT_EQ(empty.height, 14);  // one "system" line
  EXPECT_EQ(maxAlpha(*empty.framePixels), 0u);
  ProbeText unnamed(0, 0, 100, "Some words");
  // Called without a font, the format leaves the words without any ink. Naming a font through
  // font() renders at once, with no draw call in between.
  unnamed.setFormat();
  EXPECT_EQ(maxAlpha(*unnamed.framePixels), 0u);
  unnamed.font("HEAD");
  EXPECT_EQ(maxAlpha(*unnamed.framePixels), 255u);
}

TEST_F(OrbTextTest, OnlyAChangedTextRendersAgain) {
  ProbeText text(0, 0, 100, "Same");
  text.setFormat("MAIN");
  // A marker in the last column, beyond the short text. It survives as long as the bitmap is not
  // redrawn, so it shows whether an assignment caused a rendering.
  text.framePixels->setPixel32(99, 0, 0xFF123456);
  text.text("Same");
  EXPECT_EQ(text.framePixels->getPixel32(99, 0), 0xFF123456u);
  text.text("Now a text long enough to wrap over more than one line");
  EXPECT_EQ(text.framePixels->getPixel32(99, 0), 0u);
  // 15 is the height of one MAIN line, so anything above it means that the text wrapped.
  EXPECT_GT(text.height, 15);
  EXPECT_FALSE(text._regen);
}

TEST_F(OrbTextTest, OneCentredLineCentresOnTheNarrowedWidth) {
  ProbeText wide(0, 0, 80, "NEXT");
  wide.setFormat("HEAD", 8, 0xFFFFFF, "center");
  const double lineWidth = wide._textField->getLineMetrics(0).width;
  ProbeText narrowed(0, 0, 80, "NEXT");
  narrowed.setFormat("HEAD", 8, 0xFFFFFF, "center");
  // Assigning the width alone leaves the 80-pixel bitmap as it is; the new value only counts at
  // the next rendering, which the shadow call brings about.
  narrowed.width = 70;
  narrowed.shadow(0);  // renders again at the same size
  // The two offsets differ by (80 - 70) / 2 = 5 whatever the line measures: a width of 31 gives
  // floor(24.5) - floor(19.5) = 24 - 19. Rounding each offset down keeps the glyphs on whole
  // pixels.
  const int shift = int(std::floor((80 - lineWidth) / 2) - std::floor((70 - lineWidth) / 2));
  EXPECT_EQ(firstInkColumn(*wide.framePixels) - firstInkColumn(*narrowed.framePixels), shift);
  EXPECT_EQ(narrowed.alignment(), "center");  // restored after the shifted draw
  EXPECT_EQ(narrowed._matrix.tx, std::floor((70 - lineWidth) / 2));
}

TEST_F(OrbTextTest, SeveralCentredLinesAreCentredByTheFieldEachOnItsOwn) {
  ProbeText text(0, 0, 80, "I\nWWWWW");
  text.setFormat("MAIN", 8, 0xFFFFFF, "center");
  ASSERT_EQ(text._textField->numLines(), 2);
  const auto first = text._textField->getLineMetrics(0);
  const auto second = text._textField->getLineMetrics(1);
  EXPECT_NEAR(first.x + first.width / 2, 40, 1);
  EXPECT_NEAR(second.x + second.width / 2, 40, 1);
  // The field has already centred each line by its own width, so a shift in the matrix as well
  // would move the lines twice.
  EXPECT_EQ(text._matrix.tx, 0);
  // The text starts 2 pixels below the top, so the lines take the rows [2, 2 + h) and [2 + h, 2 +
  // 2h). The narrow "I" must begin further right than the wide second line.
  const int h = int(first.height);
  EXPECT_GT(firstInkColumn(*text.framePixels, 2, 2 + h),
            firstInkColumn(*text.framePixels, 2 + h, 2 + 2 * h));
}

TEST_F(OrbTextTest, ShadowLiesOnePixelRightAndDownUnderTheText) {
  ProbeText plain(0, 0, 100, "Shadow");
  plain.setFormat("HEAD", 8, 0xCDB077);
  ProbeText shaded(0, 0, 100, "Shadow");
  shaded.setFormat("HEAD", 8, 0xCDB077, std::nullopt, 0xFF2B211C);
  int shadowPixels = 0;
  // Starts at 1 because each shadow pixel is traced back to the text pixel at (x - 1, y - 1).
  for (int y = 1; y < plain.framePixels->height(); ++y)
    for (int x = 1; x < plain.framePixels->width(); ++x) {
      const uint32_t p = plain.framePixels->getPixel32(x, y);
      const uint32_t s = shaded.framePixels->getPixel32(x, y);
      // Only opaque text pixels must hide the shadow completely; partly transparent ones mix with
      // it and are not compared.
      if (p >> 24 == 0xFF) {
        EXPECT_EQ(s, p);
      }
      if (p == 0 && s != 0) {
        ++shadowPixels;
        EXPECT_EQ(s & 0xFFFFFF, 0x2B211Cu);
        EXPECT_NE(plain.framePixels->getPixel32(x - 1, y - 1), 0u);
      }
    }
  // Without this count the loop would also pass if no shadow had been drawn.
  EXPECT_GT(shadowPixels, 5);
  // A shadow of 0 turns it off, and the new rendering must leave no trace of the old one.
  shaded.shadow(0);
  for (int y = 0; y < plain.framePixels->height(); ++y)
    for (int x = 0; x < plain.framePixels->width(); ++x)
      ASSERT_EQ(shaded.framePixels->getPixel32(x, y), plain.framePixels->getPixel32(x, y));
}

TEST_F(OrbTextTest, AlphaReachesTheRenderingAndGoesBack) {
  ProbeText text(0, 0, 100, "Label");
  text.setFormat("HEAD");
  // Setting alpha only marks the text dirty; drawFrame() brings it into the pixels. Half of 255 is
  // 127.5, hence the tolerance of 1 around 128.
  text.alpha(0.5);
  EXPECT_TRUE(text.dirty);
  text.drawFrame();
  EXPECT_NEAR(double(maxAlpha(*text.framePixels)), 128, 1);
  text.alpha(1);
  text.drawFrame();
  EXPECT_EQ(maxAlpha(*text.framePixels), 255u);
  EXPECT_FALSE(text.dirty);
}

TEST_F(OrbTextTest, RotatedTextTurnsAboutTheMiddleOfItsTopEdge) {
  ProbeText text(100, 50, 80, "Turned");
  text.setFormat("MAIN");
  EXPECT_EQ(text.origin->x, 40);
  EXPECT_EQ(text.origin->y, 0.5);
  text.angle = 3;
  text.draw();
  // The pivot is the point that turning must not move: the origin (40, 0.5), with 40 being half
  // the width, lands at (100 + 40, 50 + 0.5) whatever the angle.
  const rt::Point pivot = text._matrix.transformPoint({40, 0.5});
  EXPECT_NEAR(pivot.x, 140, 1e-6);
  EXPECT_NEAR(pivot.y, 50.5, 1e-6);
}

}  // namespace
