#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbSprite.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

// A sprite whose frame is a block of word-wrapped text in one embedded font, size, colour and
// alignment, with an optional one-pixel drop shadow. The bitmap is as wide as the object and
// as tall as its lines; it is rendered again at every change of text or format.
class OrbText : public OrbSprite {
 public:
  // The wrap width stays the one given here; a later change of `width` only moves a one-line
  // centred text.
  OrbText(double x, double y, uint32_t width, const std::optional<std::string>& text = {},
          bool embeddedFont = true);

  // No family shows no text until one is set; no alignment means left.
  OrbText& setFormat(const std::optional<std::string>& font = std::nullopt, double size = 8,
                     uint32_t color = 0xFFFFFF,
                     const std::optional<std::string>& alignment = std::nullopt,
                     uint32_t shadowColor = 0);

  std::string text() const;
  void text(const std::string& value);
  double size() const;
  void size(double value);
  // The text's colour (a text has no tint).
  uint32_t color() const override;
  void color(uint32_t value) override;
  std::string font() const;
  void font(const std::string& value);
  std::string alignment() const;
  void alignment(const std::string& value);
  uint32_t shadow() const { return _shadow; }
  // Any non-zero colour draws a shadow, whatever its alpha byte.
  void shadow(uint32_t value);

  void destroy() override;

 protected:
  void calcFrame() override;
  rt::TextFormat dtfCopy() const;
  // Makes the format the field's default and applies it to the whole text.
  void applyDefault(const rt::TextFormat& format);
  void resize();
  void renderText();

  std::shared_ptr<rt::TextField> _textField;
  bool _regen = true;
  uint32_t _shadow = 0;
};
