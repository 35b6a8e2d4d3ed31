#include "runtime/text/TextField.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/bitmap/QtView.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextLayout.h"

namespace rt {
namespace {

namespace Key {
constexpr uint32_t Backspace = 8, Tab = 9, Enter = 13, Escape = 27, End = 35, Home = 36, Left = 37,
                   Right = 39, Delete = 46;
}

QColor opaque(uint32_t rgb) {
  return QColor(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
}

int utf16Length(const std::string& text) {
  return int(QString::fromStdString(text).size());
}

}  // namespace

std::shared_ptr<TextField> TextField::create() {
  return std::shared_ptr<TextField>(new TextField());
}

TextField::TextField() : defaultFormat_(TextFormat::defaults()), format_(defaultFormat_) {
  // Registered first, so the edit is done before the owner's listeners hear the key.
  on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) { onKeyDown(e); });
}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
  text_ = text;
  format_ = defaultFormat_;
  caret_ = utf16Length(text_);
}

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

const TextLayout& TextField::layout() const {
  // Compared in place: metrics are asked for line by line, the text need not be copied.
  const TextFormat& format = getTextFormat();
  if (layout_) {
    const TextLayout::Input& in = layout_->input();
    if (in.text == text_ && in.format == format && in.embedFonts == embedFonts &&
        in.wordWrap == wordWrap && in.fieldWidth == width_)
      return *layout_;
  }
  layout_ =
      std::make_unique<TextLayout>(TextLayout::Input{text_, format, embedFonts, wordWrap, width_});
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

int TextField::maxScrollV() const {
  return numLines() - linesFitting(numLines() - 1, -1) + 1;
}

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

void TextField::setSelection(int, int endIndex) {
  caret_ = std::clamp(endIndex, 0, utf16Length(text_));
}

bool TextField::hasFocus() const {
  const Stage* s = stage();
  return s != nullptr && s->focus().get() == this;
}

void TextField::paintSelf(Canvas& canvas) const {
  QImage image = qtView(canvas.surface());
  QPainter p(&image);
  const PixelRect clip = canvas.clip();
  p.setClipRect(QRect(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0));
  p.setTransform(qtTransform(canvas.transform()));
  p.setOpacity(canvas.opacity());
  p.setCompositionMode(qtCompositionMode(canvas.blendMode()));
  const QRectF box(0, 0, width_, height_);
  p.save();
  if (background) p.fillRect(box, opaque(backgroundColor));
  p.setClipRect(box, Qt::IntersectClip);
  const TextLayout& l = layout();
  const int top = scrollV() - 1;
  l.draw(p, top, height_);
  if (type_ == "input" && hasFocus()) l.drawCaret(p, caret_, top);
  p.restore();
  if (border) {
    p.save();
    p.setPen(opaque(borderColor));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, std::max(0.0, width_ - 1), std::max(0.0, height_ - 1)));
    p.restore();
  }
}

void TextField::onKeyDown(const KeyboardEvent& event) {
  if (type_ != "input") return;
  switch (event.keyCode) {
    case Key::Backspace:
      if (caret_ > 0) {
        moveCaret(-1);
        eraseAt(caret_);
      }
      return;
    case Key::Delete:
      eraseAt(caret_);
      return;
    case Key::Left:
      return moveCaret(-1);
    case Key::Right:
      return moveCaret(1);
    case Key::Home:
      caret_ = 0;
      return;
    case Key::End:
      caret_ = utf16Length(text_);
      return;
    case Key::Enter:
      if (multiline) insertAtCaret(u"\n");
      return;
    case Key::Tab:
    case Key::Escape:
      return;
    default:
      if (event.charCode >= 32 && event.charCode != 127 &&
          !QChar::isSurrogate(char32_t(event.charCode)))
        insertAtCaret(QString(QChar(char16_t(event.charCode))).toStdU16String());
  }
}

// Surrogate pairs move and go as one character.
void TextField::moveCaret(int step) {
  const QString text = QString::fromStdString(text_);
  int caret = std::clamp(caret_ + step, 0, int(text.size()));
  if (caret > 0 && caret < text.size() && text[caret].isLowSurrogate()) caret += step;
  caret_ = std::clamp(caret, 0, int(text.size()));
}

void TextField::eraseAt(int index) {
  QString text = QString::fromStdString(text_);
  if (index < 0 || index >= text.size()) return;
  const bool pair = text[index].isHighSurrogate() && index + 1 < text.size();
  text.remove(index, pair ? 2 : 1);
  text_ = text.toStdString();
  Event change(CHANGE);
  dispatchEvent(change);
}

void TextField::insertAtCaret(const std::u16string& inserted) {
  if (text_.empty()) format_ = defaultFormat_;
  QString text = QString::fromStdString(text_);
  text.insert(caret_, QString::fromStdU16String(inserted));
  text_ = text.toStdString();
  caret_ += int(inserted.size());
  Event change(CHANGE);
  dispatchEvent(change);
}

}  // namespace rt
