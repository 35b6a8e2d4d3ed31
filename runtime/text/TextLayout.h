#pragma once

// Runtime-internal: lays a text field's text out in lines with the face its format names,
// and draws it.

#include <memory>
#include <string>
#include <vector>

#include "runtime/text/FontFace.h"
#include "runtime/text/LineBreaker.h"
#include "runtime/text/TextFormat.h"

namespace rt {

class BitmapData;

// One laid-out line in field coordinates (gutter included).
struct LaidLine {
  LineSpan span;
  double x = 0;      // left of the first character
  double width = 0;  // of the text without trailing spaces
  double top = 0;    // of the line box, scrolling ignored
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  double height() const { return ascent + descent + leading; }
};

class TextLayout {
 public:
  // What a layout depends on; a field keeps its layout while these stay equal.
  struct Input {
    std::string text;
    TextFormat format;  // every property set
    bool embedFonts = false;
    bool wordWrap = false;
    double fieldWidth = 0;
    bool operator==(const Input&) const = default;
  };

  static constexpr double kGutter = 2;

  explicit TextLayout(Input input);

  const Input& input() const { return input_; }
  const std::u16string& text() const { return text_; }
  const std::vector<LaidLine>& lines() const { return lines_; }
  // False when the format's family names no font this field may use: nothing is drawn.
  bool showsGlyphs() const { return showsGlyphs_; }
  double textWidth() const { return textWidth_; }
  double textHeight() const { return textHeight_; }
  // How far right and down from the field's corner glyphs and caret may reach, scrolled
  // to the top; a glyph may overhang its advance by up to the font size.
  double inkRight() const;
  double inkBottom() const { return kGutter + textHeight_ + pixelSize_; }
  // The line holding the character at index (the last line for the end of the text).
  int lineOf(int index) const;
  // Pen position before the character at index, in field coordinates.
  double cursorX(int index) const;

  // Draws the lines from firstLine on, the first of them at the field's top gutter, into a
  // picture of the field's own pixels (clipped to it).
  void draw(BitmapData& field, int firstLine) const;
  // A one-pixel caret before the character at index.
  void drawCaret(BitmapData& field, int index, int firstLine) const;

 private:
  void resolveFace();
  void measure(int begin, int end, std::vector<double>& pen) const;
  void layParagraph(int begin, int end);
  double alignOffset(double lineWidth) const;
  void drawLine(BitmapData& field, const LaidLine& line, int originX, int baseline) const;
  uint32_t color() const;

  Input input_;
  std::u16string text_;
  std::shared_ptr<FontFace> face_;
  FontFace::Style synthesised_;
  int pixelSize_ = 1;
  bool showsGlyphs_ = false;
  double ascent_ = 0;
  double descent_ = 0;
  double underlineOffset_ = 0;
  double underlineThickness_ = 0;
  std::vector<double> penX_;  // per character boundary, within its paragraph
  std::vector<LaidLine> lines_;
  double textWidth_ = 0;
  double textHeight_ = 0;
};

}  // namespace rt
