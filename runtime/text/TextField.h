#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLineMetrics.h"

namespace rt {

class KeyboardEvent;
class TextLayout;

// A box of text in one format. The text sits 2 pixels in from every edge; it wraps at word
// boundaries within the width less those gutters when wordWrap is on, breaks at "\n" and
// "\r", and scrolls by whole lines. A family that names no usable font lays the text out
// but draws no glyphs. A field of type "input" that has its stage's focus edits its text
// with the keys it receives (see Stage::setFocus); every key event it receives is passed on
// to its own listeners, after the edit.
class TextField : public DisplayObject {
 public:
  // Sent to the field's listeners after a key changed its text.
  static constexpr const char* CHANGE = "change";

  static std::shared_ptr<TextField> create();
  ~TextField() override;

  bool multiline = false;  // Enter inserts a line break while editing
  bool wordWrap = false;
  bool selectable = true;
  bool embedFonts = false;  // true: embedded fonts only
  // Accepted for compatibility; text is always drawn without anti-aliasing, on the grid.
  std::string antiAliasType = "normal";
  std::string gridFitType = "pixel";
  double sharpness = 0;
  double thickness = 0;
  bool background = false;
  uint32_t backgroundColor = 0xFFFFFF;
  bool border = false;
  uint32_t borderColor = 0x000000;

  const std::string& text() const { return text_; }
  // Replaces the whole text, which takes the default format; the caret goes to its end.
  void setText(const std::string& text);
  // Adds to the end in the text's current format.
  void appendText(const std::string& text);

  double width() const { return width_; }
  void setWidth(double width) { width_ = width; }
  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }

  // "dynamic" (the default) or "input"; anything else throws std::invalid_argument.
  const std::string& type() const { return type_; }
  void setType(const std::string& type);

  // The format new text takes. Setting it keeps the properties the new format leaves unset.
  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& format);
  // The format of the whole text (the default one while the text is empty).
  const TextFormat& getTextFormat() const;
  // Applies the properties the format sets to the whole text; nothing while it is empty.
  void setTextFormat(const TextFormat& format);

  int numLines() const;
  // Throws std::out_of_range for a line that does not exist.
  TextLineMetrics getLineMetrics(int lineIndex) const;
  // The widest line's width and the sum of the line heights, gutters excluded.
  double textWidth() const;
  double textHeight() const;

  // Lines are numbered from 1. scrollV is the top line shown, kept within 1..maxScrollV;
  // maxScrollV is the top line that shows the last line; bottomScrollV is the last line
  // wholly shown.
  int scrollV() const;
  void setScrollV(int line);
  int maxScrollV() const;
  int bottomScrollV() const;

  // Caret position while editing, in UTF-16 units from the start of the text.
  int caretIndex() const { return caret_; }

  Rectangle contentBounds() const override { return {0, 0, width_, height_}; }
  // Takes mouse events of its own (a click on a value to edit, for one).
  bool isInteractive() const override { return true; }

 protected:
  TextField();
  void paintSelf(Canvas& canvas) const override;

 private:
  const TextLayout& layout() const;
  // The field's own pixels: background, text, caret and border.
  const BitmapData& pixels() const;
  bool hasFocus() const;
  void onKeyDown(const KeyboardEvent& event);
  void moveCaret(int step);
  void eraseAt(int index);
  void insertAtCaret(const std::u16string& text);
  // How many lines from first (0-based), going by step (1 down, -1 up), stand wholly in the
  // field; at least one.
  int linesFitting(int first, int step) const;

  std::string text_;
  TextFormat defaultFormat_;
  TextFormat format_;
  double width_ = 100;
  double height_ = 100;
  std::string type_ = "dynamic";
  int scrollV_ = 1;
  int caret_ = 0;
  mutable std::unique_ptr<TextLayout> layout_;
  mutable uint64_t layoutGeneration_ = 0;
  // What the kept picture shows; it is drawn again when any of this changes.
  struct Look {
    uint64_t layout = 0;
    int topLine = 0;
    int caret = -1;  // -1: no caret shown
    bool background = false;
    uint32_t backgroundColor = 0;
    bool border = false;
    uint32_t borderColor = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Look&) const = default;
  };
  struct Painted {
    Look look;
    BitmapData pixels;
  };
  mutable std::unique_ptr<Painted> painted_;
};

}  // namespace rt
