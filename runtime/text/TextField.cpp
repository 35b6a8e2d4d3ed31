/*
 * Holds a text with one format and turns it into a layout, then into a picture, each made only
 * when asked for and kept until something it depends on changes. Setters merely store values;
 * layout() and pixels() compare the current state with what they last used, so no caller has to
 * mark anything stale. Key presses edit the text at a caret counted in UTF-16 units, while the
 * text itself is stored as UTF-8, so each edit converts there and back. Scrolling works on whole
 * lines taken from the layout.
 */
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/display/Canvas.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextLayout.h"
#include "runtime/text/Utf16.h"
#include "runtime/values/Keyboard.h"

namespace rt {
namespace {

// Larger fields are cut to this many pixels a side where they are drawn.
constexpr double kLargestSide = 4096;

uint32_t opaque(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFFFFFu);
}

int utf16Length(const std::string& text) {
  return int(toUtf16(text).size());
}

// A width that is not a number is still the same width: the layout need not be made again.
bool sameWidth(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Rounds to a whole side from 0 to 4096: 99.6 gives 100, -3 gives 0 and 5000 gives 4096. Infinite
// and NaN lengths give 0 and are sorted out first, because lround has no defined result for them.
int pixelSide(double length) {
  return std::isfinite(length) ? int(std::lround(std::clamp(length, 0.0, kLargestSide))) : 0;
}

}  // namespace

std::shared_ptr<TextField> TextField::create() {
  return std::shared_ptr<TextField>(new TextField());
}

// Both formats start with every property set, and apply() never unsets one. TextLayout reads the
// properties without checking, so this has to stay true.
TextField::TextField() : defaultFormat_(TextFormat::defaults()), format_(defaultFormat_) {
  // Registered first, so the edit is done before the owner's listeners hear the key.
  on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) { onKeyDown(e); });
}

// Defined here, where TextLayout is a complete type, because the unique_ptr member must be able to
// delete it.
TextField::~TextField() = default;

// Sends no CHANGE; that event comes from key edits alone.
void TextField::setText(const std::string& text) {
  text_ = text;
  format_ = defaultFormat_;
  caret_ = utf16Length(text_);
}

// The caret stays where it was, even if it stood at the end.
void TextField::appendText(const std::string& text) {
  if (text_.empty()) format_ = defaultFormat_;
  text_ += text;
}

void TextField::setType(const std::string& type) {
  if (type != "dynamic" && type != "input")
    throw std::invalid_argument("TextField type must be \"dynamic\" or \"input\", not \"" + type +
                                "\"");
  type_ = type;
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
  defaultFormat_.apply(format);
}

const TextFormat& TextField::getTextFormat() const {
  return text_.empty() ? defaultFormat_ : format_;
}

void TextField::setTextFormat(const TextFormat& format) {
  if (!text_.empty()) format_.apply(format);
}

// Several inputs are public fields without setters, so a change can only be noticed by comparing.
// The height is left out since it affects scrolling, not line breaks. The returned reference lasts
// until a call that finds a difference and lays the text out again.
const TextLayout& TextField::layout() const {
  // Compared in place: metrics are asked for line by line, the text need not be copied.
  const TextFormat& format = getTextFormat();
  if (layout_) {
    const TextLayout::Input& in = layout_->input();
    if (in.text == text_ && in.format == format && in.embedFonts == embedFonts &&
        in.wordWrap == wordWrap && sameWidth(in.fieldWidth, width_))
      return *layout_;
  }
  layout_ =
      std::make_unique<TextLayout>(TextLayout::Input{text_, format, embedFonts, wordWrap, width_});
  // Tells pixels() that the layout was replaced, even if the new one has the same address.
  ++layoutGeneration_;
  return *layout_;
}

int TextField::numLines() const {
  return int(layout().lines().size());
}

TextLineMetrics TextField::getLineMetrics(int lineIndex) const {
  const auto& lines = layout().lines();
  if (lineIndex < 0 || lineIndex >= int(lines.size()))
    throw std::out_of_range("TextField has no line " + std::to_string(lineIndex));
  const LaidLine& l = lines[size_t(lineIndex)];
  return {l.x, l.width, l.height(), l.ascent, l.descent, l.leading};
}

double TextField::textWidth() const {
  return layout().textWidth();
}

double TextField::textHeight() const {
  return layout().textHeight();
}

// The first line counts even when it is too tall. With room for 96 pixels and lines of height 20
// whose ascent and descent make 16, four lines use 80 and the fifth still fits, as 80 + 16 is not
// more than 96.
int TextField::linesFitting(int first, int step) const {
  const auto& lines = layout().lines();
  const double room = height_ - 2 * TextLayout::kGutter;
  double used = 0;
  int count = 0;
  for (int i = first; i >= 0 && i < int(lines.size()); i += step) {
    const LaidLine& l = lines[size_t(i)];
    // A line's own leading below it may fall outside the field.
    if (count > 0 && used + l.ascent + l.descent > room) break;
    used += l.height();
    ++count;
  }
  return std::max(count, 1);
}

// Counts upwards from the last line: with 10 lines of which the last 5 fit, the result is 6. At
// least one line fits and never more than exist, so the result is within 1..numLines().
int TextField::maxScrollV() const {
  return numLines() - linesFitting(numLines() - 1, -1) + 1;
}

// Clamped again on reading, because the text, format or size may have changed since the value was
// stored.
int TextField::scrollV() const {
  return std::clamp(scrollV_, 1, maxScrollV());
}

void TextField::setScrollV(int line) {
  scrollV_ = std::clamp(line, 1, maxScrollV());
}

int TextField::bottomScrollV() const {
  const int top = scrollV();
  return top + linesFitting(top - 1, 1) - 1;
}

bool TextField::hasFocus() const {
  const Stage* s = stage();
  return s != nullptr && s->focus().get() == this;
}

void TextField::paintSelf(Canvas& canvas) const {
  canvas.drawBitmap(pixels(), false);
}

// The field is drawn into a picture of its own and kept, so a field that does not change
// costs one picture copy a frame; the canvas places it with the field's transform, alpha
// and blend mode.
const BitmapData& TextField::pixels() const {
  const int top = scrollV() - 1;
  const TextLayout& l = layout();  // taken last: asking for lines may lay the text out again
  // The values follow the order of Look's members. The generation is read after layout() has had
  // its chance to raise it.
  Look look{layoutGeneration_,
            top,
            type_ == "input" && hasFocus() ? caret_ : -1,
            background,
            backgroundColor,
            border,
            borderColor,
            pixelSide(width_),
            pixelSide(height_)};
  // A background or border needs the full size; bare text needs a picture only as large as its
  // ink, which makes the copy smaller.
  if (!background && !border) {  // nothing to show past the text
    look.width = std::min(look.width, pixelSide(std::ceil(l.inkRight())));
    look.height = std::min(look.height, pixelSide(std::ceil(l.inkBottom())));
  }
  if (painted_ && look == painted_->look) return painted_->pixels;
  const uint32_t fill = background ? opaque(backgroundColor) : 0;
  painted_ =
      std::make_unique<Painted>(Painted{look, BitmapData(look.width, look.height, true, fill)});
  BitmapData& pixels = painted_->pixels;
  l.draw(pixels, top);
  if (look.caret >= 0) l.drawCaret(pixels, look.caret, top);
  // Drawn last so that the edge covers text and caret. In a 100 by 50 picture the bottom edge is
  // row 49 and the right edge column 99.
  if (border && look.width > 0 && look.height > 0) {
    const double w = look.width, h = look.height;
    const uint32_t edge = opaque(borderColor);
    for (const Rectangle& r : {Rectangle{0, 0, w, 1}, Rectangle{0, h - 1, w, 1},
                               Rectangle{0, 0, 1, h}, Rectangle{w - 1, 0, 1, h}})
      pixels.fillRect(r, edge);
  }
  return pixels;
}

void TextField::onKeyDown(const KeyboardEvent& event) {
  if (type_ != "input") return;
  switch (event.keyCode) {
    case Keyboard::BACKSPACE:
      if (caret_ > 0) {
        // Moving first puts the caret at the start of the character to erase, which may be two
        // units long.
        moveCaret(-1);
        eraseAt(caret_);
      }
      return;
    case Keyboard::DELETE:
      eraseAt(caret_);
      return;
    case Keyboard::LEFT:
      return moveCaret(-1);
    case Keyboard::RIGHT:
      return moveCaret(1);
    case Keyboard::HOME:
      caret_ = 0;
      return;
    case Keyboard::END:
      caret_ = utf16Length(text_);
      return;
    case Keyboard::ENTER:
      if (multiline) insertAtCaret(u"\n");
      return;
    // Handled apart from the default case so that a character code sent with these keys is not
    // inserted.
    case Keyboard::TAB:
    case Keyboard::ESCAPE:
      return;
    default:
      // Takes only codes that are a whole character in one UTF-16 unit, leaving out control codes
      // and lone surrogate halves.
      if (event.charCode >= 32 && event.charCode != 127 && event.charCode <= 0xFFFF &&
          !isHighSurrogate(char16_t(event.charCode)) && !isLowSurrogate(char16_t(event.charCode)))
        insertAtCaret(std::u16string(1, char16_t(event.charCode)));
  }
}

// Surrogate pairs move and go as one character.
void TextField::moveCaret(int step) {
  const std::u16string text = toUtf16(text_);
  const int n = int(text.size());
  int caret = std::clamp(caret_ + step, 0, n);
  // The step landed inside a pair, so it goes one further the same way: with a pair at units 1 and
  // 2, moving right from 1 ends at 3, and moving left from 3 ends at 1.
  if (caret > 0 && caret < n && isLowSurrogate(text[size_t(caret)])) caret += step;
  caret_ = std::clamp(caret, 0, n);
}

void TextField::eraseAt(int index) {
  std::u16string text = toUtf16(text_);
  // Delete at the end of the text changes nothing and sends no event.
  if (index < 0 || index >= int(text.size())) return;
  const bool pair = isHighSurrogate(text[size_t(index)]) && size_t(index) + 1 < text.size();
  text.erase(size_t(index), pair ? 2 : 1);
  text_ = toUtf8(text);
  Event change(CHANGE);
  dispatchEvent(change);
}

void TextField::insertAtCaret(const std::u16string& inserted) {
  if (text_.empty()) format_ = defaultFormat_;
  std::u16string text = toUtf16(text_);
  text.insert(size_t(std::clamp(caret_, 0, int(text.size()))), inserted);
  text_ = toUtf8(text);
  // Text and caret are both final before the event goes out, so a listener may call setText()
  // without its caret being overwritten afterwards.
  caret_ += int(inserted.size());
  Event change(CHANGE);
  dispatchEvent(change);
}

}  // namespace rt
