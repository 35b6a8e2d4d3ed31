#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/text/TextField.h"

// A floating window of the debugger overlay: a 15-pixel header with its title, a translucent
// body, a shadow line and, when resizable, a grip in the bottom-right corner. It is dragged by
// its header and resized by its grip; its place stays within its bounds and its size between
// minSize and maxSize.
class OrbWindow : public rt::Sprite {
 public:
  static constexpr double HEADER_HEIGHT = 15;

  OrbWindow(const std::string& title, double width, double height, bool resizable = true,
            std::optional<rt::Rectangle> bounds = std::nullopt, uint32_t bodyColor = 0x7F7F7F7F,
            uint32_t headerColor = 0x7F000000);

  rt::Point minSize{50, 30};
  rt::Point maxSize;

  uint32_t windowWidth() const { return _width; }
  uint32_t windowHeight() const { return _height; }
  // Sets the bounds (and with them maxSize) and moves the window back inside them.
  void updateBounds(std::optional<rt::Rectangle> bounds);
  void resize(double width, double height);
  void reposition(double x, double y);
  bool dragging() const { return _dragging; }
  bool resizing() const { return _resizing; }

  // The pointer in the overlay's coordinates (stage pixels), from the overlay.
  void pointerMoved(double x, double y);
  void pointerReleased();

 protected:
  // Lays out the window's own content after a resize.
  virtual void updateSize() {}
  static std::shared_ptr<rt::TextField> courierText(double width, double height);

  std::shared_ptr<rt::TextField> _title;

 private:
  void pressed(double localX, double localY);
  void redraw();
  bool overHandle(double localX, double localY) const;

  uint32_t _width = 0;
  uint32_t _height = 0;
  std::optional<rt::Rectangle> _bounds;
  bool _resizable;
  bool _dragging = false;
  bool _resizing = false;
  rt::Point _grab;
  uint32_t _bodyColor;
  uint32_t _headerColor;
  std::shared_ptr<rt::Sprite> _shapes;
  std::shared_ptr<rt::Bitmap> _handle;
};
