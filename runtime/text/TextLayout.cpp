/*
 * Lays a text out once, in the constructor, and then answers measurements and draws from the
 * result. The constructor picks a face, takes its metrics, splits the text at hard breaks and
 * hands each paragraph to layParagraph(), which measures it, wraps it and stacks its lines below
 * the earlier ones. Pen positions and line spans share the UTF-16 indexes of the converted text,
 * which is how the caret and the drawing find their place. The face must be resolved before
 * anything is measured.
 */
#include "runtime/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/Utf16.h"

namespace rt {
namespace {

constexpr double kTabStop = 80;

bool isHardBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

// Characters below the space take no room and show nothing; the tab moves to a stop.
bool isControl(char32_t c) {
  return c < 0x20 || c == 0x7F;
}

}  // namespace

TextLayout::TextLayout(Input input) : input_(std::move(input)), text_(toUtf16(input_.text)) {
  // A size of 0 still gives one pixel, and 12.5 rounds to 13. The format must have its properties
  // set, as they are read unchecked here and below.
  pixelSize_ = std::max(1, int(std::lround(*input_.format.size)));
  resolveFace();
  if (face_) {
    const FontFace::Metrics m = face_->metrics(pixelSize_);
    ascent_ = m.ascent;
    descent_ = m.descent;
    underlineOffset_ = m.underlineOffset;
    underlineThickness_ = m.underlineThickness;
  } else {
    ascent_ = pixelSize_;  // no face to be found at all: plausible boxes, no glyphs
    descent_ = std::ceil(pixelSize_ / 4.0);
  }
  penX_.assign(text_.size() + 1, 0.0);
  int begin = 0;
  const int n = int(text_.size());
  // The end of the text counts as a break, so an empty text has one empty line and "a\n" has two
  // lines. Other code relies on there being at least one line.
  for (int i = 0; i <= n; ++i) {
    if (i < n && !isHardBreak(text_[size_t(i)])) continue;
    layParagraph(begin, i);
    if (i + 1 < n && text_[size_t(i)] == u'\r' && text_[size_t(i) + 1] == u'\n') {
      penX_[size_t(i) + 1] = penX_[size_t(i)];  // "\r\n" is one break
      ++i;
    }
    begin = i + 1;
  }
}

// Embedded fonts only unless the field allows device fonts; an unusable family still
// measures in the plain device face, so that lines have a height, but shows no glyphs.
void TextLayout::resolveFace() {
  const TextFormat& f = input_.format;
  const std::string& family = *f.font;
  const FontFace::Style style{*f.bold, *f.italic};
  if ((face_ = FontLibrary::embedded(family))) {
    // Look-up is by family name alone, so bold and italic are passed on to be made from the
    // embedded face's outlines.
    synthesised_ = style;
    showsGlyphs_ = true;
    return;
  }
  showsGlyphs_ = !input_.embedFonts && !family.empty();
  const FontLibrary::DeviceFace device =
      showsGlyphs_ ? FontLibrary::device(FontLibrary::deviceKind(family), style)
                   : FontLibrary::device(FontLibrary::Device::Sans, {});
  face_ = device.face;
  synthesised_ = device.synthesised;
  // drawLine() uses the face without a null check and depends on this flag being false when there
  // is none.
  showsGlyphs_ = showsGlyphs_ && face_ != nullptr;
}

// pen[i] is the position before character begin + i; kerning moves the character it
// precedes, so it is counted before that character's position.
void TextLayout::measure(int begin, int end, std::vector<double>& pen) const {
  double x = 0;
  uint32_t previous = 0;
  for (int i = begin; i < end;) {
    int units = 1;
    const char32_t c = characterAt(text_, size_t(i), &units);
    double advance = 0;
    if (c == u'\t') {
      // Moves to the next multiple of 80, counted from the start of the paragraph: from 100 the
      // advance is 60, and from exactly 80 it is a full 80.
      advance = (std::floor(x / kTabStop) + 1) * kTabStop - x;
      previous = 0;
    } else if (!face_) {
      advance = ascent_ * 0.6;
    } else if (!isControl(c)) {
      const uint32_t glyph = face_->glyphIndex(c);
      x += face_->kerning(previous, glyph, pixelSize_);
      advance = face_->glyph(glyph, pixelSize_, synthesised_).advance;
      previous = glyph;
    }
    // Both halves of a surrogate pair get the position of the character they form.
    for (int u = 0; u < units; ++u) pen[size_t(i - begin + u)] = x;
    x += advance;
    i += units;
  }
  pen[size_t(end - begin)] = x;
}

void TextLayout::layParagraph(int begin, int end) {
  const int length = end - begin;
  std::vector<double> pen(size_t(length) + 1, 0.0);
  measure(begin, end, pen);
  // Positions start again from 0 in each paragraph, so they mean something only as a difference
  // from the start of a line in that paragraph. The copy includes the position just after the last
  // character, where the caret may stand.
  std::copy(pen.begin(), pen.end(), penX_.begin() + begin);

  const std::u16string_view view(text_.data() + begin, size_t(length));
  const double room = input_.fieldWidth - 2 * kGutter;
  for (const LineSpan& s : breakLines(view, pen, room, input_.wordWrap)) {
    LaidLine line;
    line.span = {s.begin + begin, s.end + begin, s.visibleEnd + begin};
    // Measured to the last visible character, so trailing spaces do not shift centred or
    // right-aligned lines.
    line.width = pen[size_t(s.visibleEnd)] - pen[size_t(s.begin)];
    line.x = kGutter + alignOffset(line.width);
    line.top = textHeight_;
    line.ascent = ascent_;
    line.descent = descent_;
    line.leading = *input_.format.leading;
    textHeight_ += line.height();
    textWidth_ = std::max(textWidth_, line.width);
    lines_.push_back(line);
  }
}

double TextLayout::alignOffset(double lineWidth) const {
  // A line wider than the room gets 0 and starts at the left gutter. The 0.0 has to stay the first
  // argument: std::max returns it when the field width is not a number. With 36 pixels spare,
  // "center" gives 18 and "right" 36.
  const double spare = std::max(0.0, input_.fieldWidth - 2 * kGutter - lineWidth);
  const std::string& align = *input_.format.align;
  if (align == "center") return spare / 2;
  if (align == "right") return spare;
  return 0;
}

double TextLayout::inkRight() const {
  double right = 0;
  // Trailing spaces count: a caret may stand after them.
  for (const LaidLine& l : lines_)
    right = std::max(right, l.x + penX_[size_t(l.span.end)] - penX_[size_t(l.span.begin)]);
  // The extra width leaves room for the one-pixel caret after the longest line and for ink that
  // reaches past its advance.
  return right + pixelSize_ + 1;
}

int TextLayout::lineOf(int index) const {
  // Finds the first line that begins after the index and steps back one; this needs lines in
  // ascending order. Where a wrapped line ends at 6 and the next begins there, index 6 belongs to
  // the next.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                             [](int i, const LaidLine& l) { return i < l.span.begin; });
  return std::max(0, int(it - lines_.begin()) - 1);
}

double TextLayout::cursorX(int index) const {
  index = std::clamp(index, 0, int(text_.size()));
  const LaidLine& line = lines_[size_t(lineOf(index))];
  return line.x + penX_[size_t(index)] - penX_[size_t(line.span.begin)];
}

uint32_t TextLayout::color() const {
  return 0xFF000000u | (*input_.format.color & 0xFFFFFFu);
}

void TextLayout::draw(BitmapData& field, int firstLine) const {
  if (!showsGlyphs_) return;
  // Subtracting this puts the first shown line right below the top gutter. firstLine is 0-based
  // and must name an existing line.
  const double scrollTop = lines_[size_t(firstLine)].top;
  for (size_t i = size_t(firstLine); i < lines_.size(); ++i) {
    const LaidLine& line = lines_[i];
    const double top = kGutter + line.top - scrollTop;
    if (top >= field.height()) break;
    if (line.span.visibleEnd == line.span.begin) continue;
    // Whole-pixel pen positions keep pixel fonts on their grid.
    drawLine(field, line, int(std::lround(line.x)), int(std::lround(top + line.ascent)));
  }
}

// Glyph ink is all or nothing, so a covered pixel simply takes the opaque text colour.
void TextLayout::drawLine(BitmapData& field, const LaidLine& line, int originX,
                          int baseline) const {
  const uint32_t argb = color();
  const int width = field.width(), height = field.height();
  uint32_t* pixels = field.data();
  const double start = penX_[size_t(line.span.begin)];
  for (int i = line.span.begin; i < line.span.visibleEnd;) {
    int units = 1;
    const char32_t c = characterAt(text_, size_t(i), &units);
    // Each position is rounded from the start of the line, so errors do not add up: with advances
    // of 7.4 the characters stand at 0, 7 and 15.
    const int penX = originX + int(std::lround(penX_[size_t(i)] - start));
    i += units;
    if (isControl(c)) continue;
    const Glyph& g = face_->glyph(face_->glyphIndex(c), pixelSize_, synthesised_);
    const int x0 = penX + g.left, y0 = baseline - g.top;
    // The loop bounds clip the glyph to the bitmap, since the pixels are written directly. A glyph
    // that starts at y -3 begins with its row 3.
    for (int gy = std::max(0, -y0); gy < g.rows && y0 + gy < height; ++gy) {
      const uint8_t* ink = g.ink.data() + size_t(gy) * size_t(g.width);
      uint32_t* row = pixels + size_t(y0 + gy) * size_t(width);
      for (int gx = std::max(0, -x0); gx < g.width && x0 + gx < width; ++gx)
        if (ink[gx]) row[x0 + gx] = argb;
    }
  }
  if (!*input_.format.underline) return;
  // At least one pixel thick and at least one pixel below the baseline, however small the font's
  // own values are.
  const double thickness = std::max(1.0, std::round(underlineThickness_));
  field.fillRect({double(originX), double(baseline + std::max(1L, std::lround(underlineOffset_))),
                  std::round(line.width), thickness},
                 argb);
}

// Does not depend on showsGlyphs_, so a field whose font draws nothing still shows where typing
// goes.
void TextLayout::drawCaret(BitmapData& field, int index, int firstLine) const {
  const LaidLine& line = lines_[size_t(lineOf(index))];
  const double top = kGutter + line.top - lines_[size_t(firstLine)].top;
  field.fillRect(
      {std::round(cursorX(index)), std::round(top), 1, std::round(line.ascent + line.descent)},
      color());
}

}  // namespace rt
