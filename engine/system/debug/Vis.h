/*
 * Declares a one-icon button that is fed pointer positions in its own coordinates and keeps hover
 * and press flags between calls.
 */
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

// The debugger overlay's bounding-box button: a click flips OrbG.visualDebug.
class Vis : public rt::Sprite {
 public:
  static constexpr double WIDTH = 11;

  Vis();

  void pointerMoved(double localX, double localY);
  void pointerPressed(double localX, double localY);
  // Judges by the hover flag of the latest move or press.
  void pointerReleased();
  double iconAlpha() const { return _icon->alpha; }

 private:
  void updateIcon();

  std::shared_ptr<rt::Bitmap> _icon;
  bool _over = false;
  bool _pressed = false;
};
