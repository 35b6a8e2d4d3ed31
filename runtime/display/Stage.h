#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

// The root of the display list: a fixed-size area of stage pixels, the frame rate, and the
// pointer position. Mouse and key events that reach no object still reach the stage.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, double frameRate);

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
  int width_;
  int height_;
  double frameRate_;
  double pointerX_ = 0;
  double pointerY_ = 0;
};

}  // namespace rt
