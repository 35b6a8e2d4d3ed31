#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class KeyboardEvent;

// The root of the display list: a fixed-size area of stage pixels, the frame rate, and the
// pointer position. Mouse and key events that reach no object still reach the stage.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, double frameRate);

  // The object that hears the keys (an input text field), or none. Every key event the
  // stage receives goes to the focus first, as a copy sent to its own listeners, while the
  // focus is on this stage. The stage does not keep the object alive.
  std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
  void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  double frameRate() const { return frameRate_; }
  // Clamped to 0.01..1000 frames a second.
  void setFrameRate(double rate);
  std::string scaleMode = "showAll";
  std::string align;
  std::string quality = "high";
  uint32_t color = 0xFFFFFF;

  bool isInteractive() const override { return true; }

  double pointerX() const { return pointerX_; }
  double pointerY() const { return pointerY_; }
  void setPointer(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
  }

 private:
  void forwardToFocus(const KeyboardEvent& event);

  int width_;
  int height_;
  double frameRate_;
  double pointerX_ = 0;
  double pointerY_ = 0;
  std::weak_ptr<DisplayObject> focus_;
};

}  // namespace rt
