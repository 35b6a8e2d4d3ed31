/*
 * Joins a Graphics to the display list: bounds, hit tests and painting all go to the same drawing.
 * The mouse flags are plain fields, read through the virtual methods that hit testing calls, so a
 * change counts from the next search.
 */
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A container with its own vector drawing, painted below its children.
class Sprite : public DisplayObjectContainer {
 public:
  // The constructor is protected, which std::make_shared could not reach, hence the plain new.
  static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  bool buttonMode = false;
  bool mouseEnabled = true;
  bool mouseChildren = true;

  Rectangle contentBounds() const override { return graphics_.bounds(); }
  bool hitsOwnContent(double lx, double ly) const override { return graphics_.hits(lx, ly); }
  bool isInteractive() const override { return true; }
  bool acceptsMouse() const override { return mouseEnabled; }
  bool mouseReachesChildren() const override { return mouseChildren; }

 protected:
  Sprite() = default;
  void paintSelf(Canvas& canvas) const override { graphics_.paint(canvas); }

 private:
  Graphics graphics_;
};

}  // namespace rt
