/*
 * Lays text out in a text field and paints it into the bitmap that the sprite code then draws. The
 * setters change the field's format or content and run calcFrame at once instead of waiting for
 * dirty. When _regen is set, calcFrame first has resize measure the lines and replace the bitmap;
 * otherwise it only wipes it, and renderText then paints the shadow and the text. Once destroy has
 * dropped the field, calcFrame does nothing and the getters give defaults.
 */
#include "engine/OrbText.h"

#include <cmath>

namespace {

// The font, size, colour and alignment of a format, nothing else.
rt::TextFormat looks(const rt::TextFormat& f, std::optional<uint32_t> color = std::nullopt) {
  rt::TextFormat g;
  g.font = f.font;
  g.size = f.size;
  g.color = color ? color : f.color;
  g.align = f.align;
  return g;
}

}  // namespace

OrbText::OrbText(double nx, double ny, uint32_t w, const std::optional<std::string>& initialText,
                 bool embeddedFont)
    : OrbSprite(nx, ny) {
  // Sets the width that resize uses; the height of 1 lasts until calcFrame below measures the
  // text.
  makeGraphic(w, 1, 0);
  const std::string t = initialText.value_or("");
  _textField = rt::TextField::create();
  _textField->setWidth(w);
  _textField->embedFonts = embeddedFont;
  _textField->selectable = false;
  _textField->sharpness = 100;
  _textField->multiline = true;
  _textField->wordWrap = true;
  _textField->setText(t);
  rt::TextFormat format;
  format.font = "system";
  format.size = 8;
  format.color = 0xFFFFFF;
  applyDefault(format);
  _textField->setHeight(t.empty() ? 1 : 10);
  _regen = true;
  _shadow = 0;
  allowCollisions = NONE;
  calcFrame();
}

OrbText& OrbText::setFormat(const std::optional<std::string>& family, double newSize,
                            uint32_t newColor, const std::optional<std::string>& alignment,
                            uint32_t shadowColor) {
  if (!_textField) return *this;
  // Starts from the present format, so bold, italic, underline and link settings survive.
  rt::TextFormat format = dtfCopy();
  format.font = family.value_or("");
  format.size = newSize;
  format.color = newColor;
  format.align = alignment.value_or("left");
  applyDefault(format);
  _shadow = shadowColor;
  _regen = true;
  calcFrame();
  return *this;
}

std::string OrbText::text() const {
  return _textField ? _textField->text() : std::string();
}

void OrbText::text(const std::string& value) {
  if (!_textField || _textField->text() == value) return;
  _textField->setText(value);
  _regen = true;
  calcFrame();
}

double OrbText::size() const {
  return _textField ? _textField->defaultTextFormat().size.value_or(8) : 8;
}

void OrbText::size(double value) {
  rt::TextFormat format = dtfCopy();
  format.size = value;
  applyDefault(format);
  _regen = true;
  calcFrame();
}

uint32_t OrbText::color() const {
  return _textField ? _textField->defaultTextFormat().color.value_or(0xFFFFFF) : 0xFFFFFF;
}

void OrbText::color(uint32_t value) {
  rt::TextFormat format = dtfCopy();
  format.color = value;
  applyDefault(format);
  _regen = true;
  calcFrame();
}

std::string OrbText::font() const {
  return _textField ? _textField->defaultTextFormat().font.value_or("") : std::string();
}

void OrbText::font(const std::string& value) {
  rt::TextFormat format = dtfCopy();
  format.font = value;
  applyDefault(format);
  _regen = true;
  calcFrame();
}

std::string OrbText::alignment() const {
  return _textField ? _textField->defaultTextFormat().align.value_or("left") : "left";
}

void OrbText::alignment(const std::string& value) {
  // _regen is not set here: alignment shifts the lines without changing their wrapping or height,
  // so the bitmap can be reused.
  rt::TextFormat format = dtfCopy();
  format.align = value;
  applyDefault(format);
  calcFrame();
}

void OrbText::shadow(uint32_t value) {
  _shadow = value;
  calcFrame();
}

rt::TextFormat OrbText::dtfCopy() const {
  rt::TextFormat copy;
  if (!_textField) return copy;
  const rt::TextFormat& f = _textField->defaultTextFormat();
  copy.font = f.font;
  copy.size = f.size;
  copy.color = f.color;
  copy.bold = f.bold;
  copy.italic = f.italic;
  copy.underline = f.underline;
  copy.url = f.url;
  copy.target = f.target;
  copy.align = f.align;
  return copy;
}

void OrbText::applyDefault(const rt::TextFormat& format) {
  if (!_textField) return;
  // The default serves text set later, the second call the text already there.
  _textField->setDefaultTextFormat(format);
  _textField->setTextFormat(format);
}

void OrbText::destroy() {
  _textField.reset();
  OrbSprite::destroy();
}

void OrbText::resize() {
  // Two lines of 12 give a bitmap 4 + 24 = 28 high, and the field gets 33.6, more than the bitmap
  // shows.
  double h = 4;
  for (int i = 0; i < _textField->numLines(); ++i) h += _textField->getLineMetrics(i).height;
  height = h;
  // Freshly made rather than taken from the bitmap cache, so painting leaves other sprites'
  // pictures alone.
  _pixels = std::make_shared<rt::BitmapData>(int(width), int(h), true, 0x00000000);
  frameHeight = uint32_t(h);
  _textField->setHeight(h * 1.2);
  _flashRect = {0, 0, width, h};
  _regen = false;
}

void OrbText::renderText() {
  const rt::TextFormat f = looks(_textField->defaultTextFormat());
  rt::TextFormat g = f;
  _matrix.identity();
  if (f.align == "center" && _textField->numLines() == 1) {
    // One line is centred on the object's own width, which may differ from the wrap width.
    g.align = "left";
    _textField->setTextFormat(g);
    // A 37-wide line in a 100-wide object starts at 31; floor keeps it on a whole pixel.
    _matrix.translate(std::floor((width - _textField->getLineMetrics(0).width) / 2), 0);
  }
  const rt::ColorTransform* transform = _colorTransform ? &*_colorTransform : nullptr;
  if (_shadow > 0) {
    // The field is recoloured for the shadow, painted one pixel down and right, then restored, so
    // the text lands on top.
    _textField->setTextFormat(looks(g, _shadow));
    _matrix.translate(1, 1);
    _pixels->draw(*_textField, _matrix, transform);
    _matrix.translate(-1, -1);
    _textField->setTextFormat(g);
  }
  _pixels->draw(*_textField, _matrix, transform);
  // Puts back the alignment that the centring above replaced.
  _textField->setTextFormat(f);
}

// Replaces the sprite's cell cutting, as _pixels holds just one frame here. The tint goes in while
// the text is painted, so the copy to framePixels needs no transform. Empty text leaves the frame
// transparent.
void OrbText::calcFrame() {
  if (!_textField) return;
  if (_regen || !_pixels)
    resize();
  else
    _pixels->fillRect(_flashRect, 0x00000000);
  if (!_textField->text().empty()) renderText();
  if (!framePixels || framePixels->width() != _pixels->width() ||
      framePixels->height() != _pixels->height())
    framePixels =
        std::make_shared<rt::BitmapData>(_pixels->width(), _pixels->height(), true, 0x00000000);
  framePixels->copyPixels(*_pixels, _flashRect, _flashPointZero);
  dirty = false;
}
