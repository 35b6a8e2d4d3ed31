/*
 * Draws a titled window and turns pointer input into moves and resizes. A press records which of
 * the two is under way and where the window was grabbed; pointerMoved() applies it until
 * pointerReleased(). Both go through reposition() and resize(), which enforce the limits, and
 * resize() also redraws and calls updateSize() for a derived class's content.
 */
#include "engine/system/debug/OrbWindow.h"

#include <algorithm>
#include <limits>

#include "runtime/events/MouseEvent.h"
#include "runtime/player/Player.h"

namespace {

constexpr double kHandleSize = 10;
constexpr double kShadowHeight = 2;
constexpr double kTitleDimmed = 0.65;
constexpr const char* kHandleImage = "OrbWindow_ImgHandle";

// The top byte as a fraction: 0x7F000000 gives 127 / 255, about 0.5.
double alphaOf(uint32_t argb) {
  return double(argb >> 24) / 255.0;
}

}  // namespace

OrbWindow::OrbWindow(const std::string& title, double width, double height, bool resizable,
                     std::optional<rt::Rectangle> bounds, uint32_t bodyColor, uint32_t headerColor)
    : _resizable(resizable),
      _bodyColor(bodyColor),
      _headerColor(headerColor),
      _shapes(rt::Sprite::create()) {
  // Added first, so the shapes lie beneath the title and grip.
  addChild(_shapes);
  _title = courierText(width - 4, 16);
  _title->x = 2;
  _title->selectable = false;
  _title->setText(title);
  _title->alpha = kTitleDimmed;
  addChild(_title);
  if (_resizable) {
    // Without the image the corner still resizes; it just has no picture.
    if (auto image = rt::Player::embeddedImage(kHandleImage)) {
      _handle = rt::Bitmap::create(std::move(image));
      addChild(_handle);
    }
  }
  on<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN,
                     [this](rt::MouseEvent& e) { pressed(e.localX, e.localY); });
  // Sets maxSize, which resize() needs for its clamp.
  updateBounds(bounds);
  resize(width, height);
}

std::shared_ptr<rt::TextField> OrbWindow::courierText(double width, double height) {
  auto text = rt::TextField::create();
  rt::TextFormat format;
  format.font = "Courier";
  format.size = 12;
  format.color = 0xFFFFFF;
  text->setDefaultTextFormat(format);
  text->setWidth(width);
  text->setHeight(height);
  return text;
}

void OrbWindow::updateBounds(std::optional<rt::Rectangle> bounds) {
  _bounds = bounds;
  if (_bounds) {
    maxSize = {_bounds->width, _bounds->height};
  } else {
    const double unlimited = std::numeric_limits<double>::max();
    maxSize = {unlimited, unlimited};
  }
  reposition(x, y);
}

void OrbWindow::resize(double width, double height) {
  // std::clamp needs minSize no larger than maxSize, so bounds must be at least 50 by 30 unless
  // minSize is lowered. Fractions are then cut off.
  _width = uint32_t(std::clamp(width, minSize.x, maxSize.x));
  _height = uint32_t(std::clamp(height, minSize.y, maxSize.y));
  redraw();
  updateSize();
}

void OrbWindow::reposition(double nx, double ny) {
  x = nx;
  y = ny;
  if (!_bounds) return;
  // The upper limits first, so that a window wider than its bounds keeps its left edge in.
  x = std::max(std::min(x, _bounds->right() - _width), _bounds->left());
  y = std::max(std::min(y, _bounds->bottom() - _height), _bounds->top());
}

void OrbWindow::redraw() {
  rt::Graphics& g = _shapes->graphics();
  g.clear();
  g.beginFill(_headerColor & 0xFFFFFF, alphaOf(_headerColor));
  g.drawRect(0, 0, _width, HEADER_HEIGHT);
  g.endFill();
  g.beginFill(_bodyColor & 0xFFFFFF, alphaOf(_bodyColor));
  g.drawRect(0, HEADER_HEIGHT, _width, std::max(0.0, _height - HEADER_HEIGHT));
  g.endFill();
  g.beginFill(0x000000, 1);
  // The shadow lies just below the window's height and is not counted in it.
  g.drawRect(0, _height, _width, kShadowHeight);
  g.endFill();
  _title->setWidth(std::max(0.0, _width - 4.0));
  if (_handle) {
    _handle->x = _width - _handle->bitmapData->width();
    _handle->y = _height - _handle->bitmapData->height();
  }
}

bool OrbWindow::overHandle(double lx, double ly) const {
  // A 10-unit square: in a 100 by 60 window, x from 90 to 100 and y from 50 to 60.
  return _resizable && lx >= _width - kHandleSize && lx <= _width && ly >= _height - kHandleSize &&
         ly <= _height;
}

void OrbWindow::pressed(double lx, double ly) {
  if (overHandle(lx, ly)) {
    _resizing = true;
    // Keeps the distance to the bottom-right corner, so the size does not jump when the grip is
    // taken off-centre.
    _grab = {_width - lx, _height - ly};
  } else if (ly < HEADER_HEIGHT) {
    _dragging = true;
    _grab = {lx, ly};
  }
}

void OrbWindow::pointerMoved(double px, double py) {
  // Grabbed at (20, 5), a pointer at (120, 65) puts the window at (100, 60).
  if (_dragging) reposition(px - _grab.x, py - _grab.y);
  // A 100-wide window at x = 50 grabbed at 95 has a grab of 5, so a pointer at 170 makes it 125
  // wide.
  if (_resizing) resize(px - x + _grab.x, py - y + _grab.y);
  // Worked out after the move, so the title's highlight matches the window's new place.
  const double lx = px - x;
  const double ly = py - y;
  const bool overHeader = lx >= 0 && lx <= _width && ly >= 0 && ly < HEADER_HEIGHT;
  _title->alpha = overHeader || overHandle(lx, ly) ? 1 : kTitleDimmed;
}

void OrbWindow::pointerReleased() {
  // Clears both without a check, since the overlay calls this on every release, held or not.
  _dragging = false;
  _resizing = false;
}
