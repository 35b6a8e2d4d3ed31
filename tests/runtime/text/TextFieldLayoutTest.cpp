/*
 * Checks where lines of text land, comparing the metrics a field reports with the ink found in a
 * bitmap it was painted into. Text keeps a gutter of 2 pixels on each side, so the room for a line
 * is the field's width less 4, and many expected numbers follow from that. Tests change a field
 * and query or paint it straight away, so layout has to follow each change without a separate
 * call. The later tests cover how formats reach the text and how scrolling picks the visible
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace rt {
namespace {

using test::inkOf;
using test::makeField;
using test::render;

TEST(TextFieldLayout, TextStartsInsideTheTwoPixelGutter) {
  auto field = makeField(200, 40, "HHH");
  const TextLineMetrics m = field->getLineMetrics(0);
  EXPECT_EQ(m.x, 2);
  const test::Ink ink = inkOf(render(*field, 200, 40));
  ASSERT_FALSE(ink.empty());
  // "H" has a small side bearing: its stem starts just right of the gutter.
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.left, 4);
  // The first baseline is at 2 + ascent, and "H" stands on it.
  EXPECT_EQ(ink.bottom, int(std::round(2 + m.ascent)));
}

TEST(TextFieldLayout, FieldPositionMovesTheText) {
  auto field = makeField(200, 40, "HHH");
  // The bitmap is larger than the field so that the ink still fits after the move by 30 and 20.
  const test::Ink home = inkOf(render(*field, 300, 100));
  field->x = 30;
  field->y = 20;
  const test::Ink moved = inkOf(render(*field, 300, 100));
  EXPECT_EQ(moved.left, home.left + 30);
  EXPECT_EQ(moved.top, home.top + 20);
}

TEST(TextFieldLayout, OneLineIsCentredWithinTheWidthLessTheGutters) {
  auto field = makeField(200, 40, "HHH", "center");
  ASSERT_EQ(field->numLines(), 1);
  const TextLineMetrics m = field->getLineMetrics(0);
  EXPECT_DOUBLE_EQ(m.x, 2 + (196 - m.width) / 2);
  EXPECT_NEAR(inkOf(render(*field, 200, 40)).centreX(), 100, 1.0);
}

TEST(TextFieldLayout, RightAlignmentEndsAtTheRightGutter) {
  auto field = makeField(200, 40, "HHH", "right");
  const TextLineMetrics m = field->getLineMetrics(0);
  // 198 is the width of 200 less the right gutter of 2.
  EXPECT_DOUBLE_EQ(m.x + m.width, 198);
  EXPECT_NEAR(inkOf(render(*field, 200, 40)).right, 198, 2);
}

TEST(TextFieldLayout, EachLineOfAWrappedTextIsCentredOnItsOwn) {
  auto field = makeField(100, 60, "HHH HHHHHHHH", "center");
  ASSERT_EQ(field->numLines(), 2);
  const TextLineMetrics first = field->getLineMetrics(0);
  const TextLineMetrics second = field->getLineMetrics(1);
  EXPECT_LT(first.width, second.width);
  EXPECT_DOUBLE_EQ(first.x, 2 + (96 - first.width) / 2);
  EXPECT_DOUBLE_EQ(second.x, 2 + (96 - second.width) / 2);
  const BitmapData pixels = render(*field, 100, 60);
  // The second line begins below the top gutter and the first line's height; cutting the bitmap at
  // that row lets the ink of each line be measured by itself.
  const int split = int(std::round(2 + first.height));
  const test::Ink top = inkOf(pixels, 0, split);
  const test::Ink bottom = inkOf(pixels, split);
  EXPECT_NEAR(top.centreX(), 50, 1.0);
  EXPECT_NEAR(bottom.centreX(), 50, 1.0);
  // Both lines share the centre 50, so the longer second one has to reach further left.
  EXPECT_LT(bottom.left, top.left);
}

TEST(TextFieldLayout, LineBreakCharactersStartNewLines) {
  // A carriage return followed by a line feed counts as one break, not two. A break at the end
  // opens an empty last line, which is why "\n" alone gives two lines.
  const struct {
    const char* text;
    int lines;
  } cases[] = {{"ab\ncd", 2}, {"ab\rcd", 2}, {"ab\r\ncd", 2}, {"ab\n\ncd", 3},
               {"ab\n", 2},   {"\n", 2},     {"ab cd", 1}};
  for (const auto& c : cases) {
    auto field = makeField(200, 80, c.text);
    EXPECT_EQ(field->numLines(), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(TextFieldLayout, LineAfterAHardBreakIsOneLineHeightLower) {
  auto field = makeField(200, 80, "H\nH");
  TextFormat leading;
  leading.leading = 3;
  field->setTextFormat(leading);
  const TextLineMetrics m = field->getLineMetrics(0);
  EXPECT_DOUBLE_EQ(m.height, m.ascent + m.descent + 3);
  const BitmapData pixels = render(*field, 200, 80);
  const int split = int(std::round(2 + m.height));
  const test::Ink first = inkOf(pixels, 0, split);
  const test::Ink second = inkOf(pixels, split);
  EXPECT_EQ(first.left, second.left);
  // Leading goes below a line, never above the first one.
  EXPECT_EQ(first.bottom, int(std::round(2 + m.ascent)));
  // The same letter stands on both lines, so the tops of their ink lie one line height apart; the
  // tolerance takes up rounding to whole pixels.
  EXPECT_NEAR(second.top - first.top, m.height, 1.0);
  // The leading below the last line counts towards the text height too.
  EXPECT_DOUBLE_EQ(field->textHeight(), 2 * m.height);
}

TEST(TextFieldLayout, WordLongerThanTheLineBreaksInsideIt) {
  // Without a space there is no ordinary place to break, so the word has to be cut between letters
  // to fit the 60 - 4 = 56 pixels of room.
  const std::string word(30, 'W');
  auto field = makeField(60, 200, word);
  ASSERT_GT(field->numLines(), 2);
  for (int i = 0; i < field->numLines(); ++i) {
    EXPECT_LE(field->getLineMetrics(i).width, 56) << "line " << i;
    // No line may be empty, not even one before the first piece of the word.
    EXPECT_GT(field->getLineMetrics(i).width, 0) << "line " << i;
  }
  EXPECT_LE(field->textWidth(), 56);
  const test::Ink ink = inkOf(render(*field, 100, 200));
  // The bitmap is 100 wide, so ink beyond the field would show. The bound is the field's width of
  // 60 less the right gutter.
  EXPECT_LE(ink.right, 58);
}

TEST(TextFieldLayout, WithoutWordWrapLinesRunOnAndAreClippedToTheField) {
  auto field = makeField(60, 40, "HHHH HHHH HHHH HHHH");
  field->wordWrap = false;
  EXPECT_EQ(field->numLines(), 1);
  EXPECT_GT(field->textWidth(), 56);
  // The field clips at its own edge, 60, and not at the gutter. The bitmap is 200 wide so that
  // anything running past that edge would be found.
  EXPECT_LE(inkOf(render(*field, 200, 40)).right, 60);
}

TEST(TextFieldLayout, EmptyTextHasOneLineOfTheFormatsHeight) {
  auto field = makeField(200, 40, "");
  auto one = makeField(200, 40, "x");
  EXPECT_EQ(field->numLines(), 1);
  EXPECT_GT(field->getLineMetrics(0).height, 0);
  // An empty line has no glyph to measure, so its height has to come from the format alone and
  // match that of a line with text.
  EXPECT_DOUBLE_EQ(field->getLineMetrics(0).height, one->getLineMetrics(0).height);
  EXPECT_EQ(field->textWidth(), 0);
  // Valid line indexes run from 0 to numLines() - 1, so even an empty field answers for index 0
  // and throws for 1 and -1.
  EXPECT_THROW(field->getLineMetrics(1), std::out_of_range);
  EXPECT_THROW(field->getLineMetrics(-1), std::out_of_range);
  EXPECT_TRUE(inkOf(render(*field, 200, 40)).empty());
}

TEST(TextFieldLayout, FamiliesWithoutAnEmbeddedFontDrawNothing) {
  // "DejaVu Sans Mono" is installed on the system but never embedded.
  for (const char* family : {"NoSuchFamily", "", "DejaVu Sans Mono", "Courier"}) {
    auto field = makeField(200, 40, "Hello there");
    TextFormat format;
    format.font = family;
    field->setTextFormat(format);
    // A font that can't be found takes away the ink but not the layout: the text still has a line
    // with a height.
    EXPECT_EQ(field->numLines(), 1) << family;
    EXPECT_GT(field->getLineMetrics(0).height, 0) << family;
    EXPECT_TRUE(inkOf(render(*field, 200, 40)).empty()) << family;
  }
}

TEST(TextFieldLayout, DeviceCourierIsMonospaced) {
  // Created directly because makeField asks for embedded fonts only, and a device font would then
  // draw nothing.
  auto field = TextField::create();
  TextFormat format;
  format.font = "Courier";
  format.size = 12;
  field->setDefaultTextFormat(format);
  field->setText("iiii");
  const double narrow = field->textWidth();
  field->setText("MMMM");
  EXPECT_GT(narrow, 0);
  // Four narrow letters and four wide ones give exactly the same width when each has the same
  // advance.
  EXPECT_DOUBLE_EQ(field->textWidth(), narrow);
  EXPECT_FALSE(inkOf(render(*field, 100, 40)).empty());
  // Device fonts still name no font when the field asks for embedded ones only.
  field->embedFonts = true;
  EXPECT_TRUE(inkOf(render(*field, 100, 40)).empty());
}

TEST(TextFieldLayout, BackgroundFillsTheWholeField) {
  auto field = makeField(30, 20, "");
  field->background = true;
  field->backgroundColor = 0x336699;
  const BitmapData pixels = render(*field, 40, 30);
  // The colour is given as 0x336699 without alpha, and the fill comes out fully opaque.
  EXPECT_EQ(pixels.getPixel32(0, 0), 0xFF336699u);
  EXPECT_EQ(pixels.getPixel32(29, 19), 0xFF336699u);
  // A field of 30 by 20 covers columns 0 to 29 and rows 0 to 19, so column 30 and row 20 are the
  // first ones outside and stay transparent.
  EXPECT_EQ(pixels.getPixel32(30, 19), 0u);
  EXPECT_EQ(pixels.getPixel32(29, 20), 0u);
}

TEST(TextFieldLayout, DrawsThroughTheCanvasTransformAndAlpha) {
  auto field = makeField(200, 40, "HHH");
  const test::Ink plain = inkOf(render(*field, 400, 100));
  auto holder = Sprite::create();
  holder->addChild(field);
  holder->scaleX = holder->scaleY = 2;
  field->alpha = 0.5;
  const BitmapData pixels = render(*holder, 400, 100);
  const test::Ink scaled = inkOf(pixels);
  EXPECT_NEAR(scaled.left, 2 * plain.left, 1);
  EXPECT_NEAR(scaled.right, 2 * plain.right, 1);
  EXPECT_NEAR(scaled.bottom, 2 * plain.bottom, 1);
  // Half of 255 is 127.5, hence 128 with a tolerance of 1. The bottom of the ink is exclusive, so
  // its last row, where the stem of the first "H" stands, is one less.
  EXPECT_NEAR(int(pixels.getPixel32(scaled.left, scaled.bottom - 1) >> 24), 128, 1);
}

TEST(TextFieldLayout, ColourUsesOnlyRedGreenAndBlue) {
  auto field = makeField(200, 40, "HHH");
  TextFormat grey;
  grey.color = 0xFF808080;
  field->setTextFormat(grey);
  const BitmapData pixels = render(*field, 200, 40);
  const test::Ink ink = inkOf(pixels);
  EXPECT_EQ(pixels.getPixel32(ink.left, ink.bottom - 1), 0xFF808080u);
}

TEST(TextFieldFormat, TextTakesTheDefaultFormatAndSetTextFormatTheWholeText) {
  auto field = makeField(200, 40, "abc");
  TextFormat red;
  red.color = 0xFF0000;
  field->setTextFormat(red);
  EXPECT_EQ(*field->getTextFormat().color, 0xFF0000u);
  // Formatting the existing text leaves the default at the white set by makeField, and that white
  // is what replacement text takes.
  EXPECT_EQ(*field->defaultTextFormat().color, 0xFFFFFFu);
  field->setText("def");
  EXPECT_EQ(*field->getTextFormat().color, 0xFFFFFFu);
  // Unset properties leave the default alone; the default starts fully set.
  TextFormat size;
  size.size = 20;
  field->setDefaultTextFormat(size);
  EXPECT_EQ(*field->defaultTextFormat().font, test::embeddedFamily());
  EXPECT_EQ(*field->defaultTextFormat().align, "left");
  EXPECT_EQ(*TextField::create()->defaultTextFormat().size, 12);
}

TEST(TextFieldFormat, TextAddedToAnEmptyFieldTakesTheDefaultFormat) {
  auto field = TextField::create();
  TextFormat format;
  format.font = test::embeddedFamily();
  format.color = 0x00FF00;
  field->setDefaultTextFormat(format);
  // There is no character yet whose format the added text could take over, so the default has to
  // apply.
  field->appendText("HHH");
  EXPECT_EQ(*field->getTextFormat().color, 0x00FF00u);
  EXPECT_FALSE(inkOf(render(*field, 100, 40)).empty());
}

TEST(TextFieldFormat, LayoutFollowsChangesOfWidthWrapAndFormat) {
  auto field = makeField(400, 40, "one two three four five six");
  EXPECT_EQ(field->numLines(), 1);
  field->setWidth(80);
  const int narrow = field->numLines();
  EXPECT_GT(narrow, 1);
  TextFormat big;
  big.size = 24;
  field->setTextFormat(big);
  EXPECT_GT(field->numLines(), narrow);
  field->wordWrap = false;
  EXPECT_EQ(field->numLines(), 1);
}

TEST(TextFieldScroll, ScrollsByWholeLinesWithinRange) {
  std::string text;
  // The last line gets no line feed, as that would open an eleventh, empty line.
  for (int i = 0; i < 10; ++i) text += "L" + std::to_string(i) + (i < 9 ? "\n" : "");
  auto field = makeField(100, 10, text);
  const double line = field->getLineMetrics(0).height;
  // The 4 is the top and bottom gutter together; the extra half pixel keeps rounding from costing
  // the third line.
  field->setHeight(4 + 3 * line + 0.5);  // room for three lines
  ASSERT_EQ(field->numLines(), 10);
  EXPECT_EQ(field->scrollV(), 1);
  EXPECT_EQ(field->bottomScrollV(), 3);
  // Scroll positions count from 1, so with 3 of 10 lines visible the last position is 10 - 3 + 1 =
  // 8. Values outside 1 to 8 are brought to the nearer end.
  EXPECT_EQ(field->maxScrollV(), 8);
  field->setScrollV(100);
  EXPECT_EQ(field->scrollV(), 8);
  EXPECT_EQ(field->bottomScrollV(), 10);
  field->setScrollV(-3);
  EXPECT_EQ(field->scrollV(), 1);
  // A field that holds all its lines does not scroll.
  field->setHeight(400);
  EXPECT_EQ(field->maxScrollV(), 1);
}

TEST(TextFieldScroll, ScrolledFieldShowsItsLastLinesAtTheTop) {
  auto field = makeField(100, 10, "A0\nB1\nC2\nD3\nE4");
  const double line = field->getLineMetrics(0).height;
  field->setHeight(4 + 2 * line + 0.5);
  field->setScrollV(field->maxScrollV());
  EXPECT_EQ(field->scrollV(), 4);
  // A second field of the same size holding just the last two lines serves as the reference. Two
  // of five lines fit, so the scroll position 4 puts "D3" on top.
  auto tail = makeField(100, field->height(), "D3\nE4");
  const BitmapData scrolled = render(*field, 100, 60);
  const BitmapData expected = render(*tail, 100, 60);
  ASSERT_FALSE(inkOf(expected).empty());
  // Comparing the whole bitmap also shows that no part of the hidden lines leaks in above or below
  // the visible ones.
  EXPECT_EQ(std::vector<uint32_t>(scrolled.data(), scrolled.data() + 100 * 60),
            std::vector<uint32_t>(expected.data(), expected.data() + 100 * 60));
}

TEST(TextFieldScroll, LogThatScrollsToItsEndShowsTheLastLine) {
  auto field = makeField(200, 60, "");
  for (int i = 0; i < 40; ++i) field->appendText("line " + std::to_string(i) + "\n");
  field->setScrollV(field->maxScrollV());
  // The text ends with a line feed: its last line is the empty one after it.
  EXPECT_EQ(field->bottomScrollV(), field->numLines());
  EXPECT_EQ(field->numLines(), 41);
}

}  // namespace
}  // namespace rt
