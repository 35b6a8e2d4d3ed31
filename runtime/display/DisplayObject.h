#pragma once

#include <memory>
#include <string>

#include "runtime/bitmap/BlendMode.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class Canvas;
class DisplayObjectContainer;
class Stage;

// A node of the display list: position, scale, rotation (degrees), alpha, visibility, blend
// mode and colour transform, relative to its parent. Shared; the parent link does not own.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  ~DisplayObject() override;

  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
  BlendMode blendMode = BlendMode::Normal;
  ColorTransform colorTransform;
  std::string name;

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is shown on, or none while it is off the display list.
  Stage* stage() const;

  // Own transform (scale, then rotation, then translation) and the one to stage pixels.
  Matrix localMatrix() const;
  Matrix concatenatedMatrix() const;
  // The stage's pointer in this object's own coordinates.
  double mouseX() const;
  double mouseY() const;

  // This object's own content's bounds in its coordinates (children excluded); empty if none.
  virtual Rectangle contentBounds() const { return {}; }
  // True when the point, in this object's coordinates, lies on its own content.
  virtual bool hitsOwnContent(double localX, double localY) const;

  // Interactive objects (sprites, the stage) can be the target of mouse events; a hit on
  // any other object (a bitmap) counts as a hit on its parent.
  virtual bool isInteractive() const { return false; }
  // Whether this object takes mouse events itself, and whether its children may.
  virtual bool acceptsMouse() const { return isInteractive(); }
  virtual bool mouseReachesChildren() const { return isContainer(); }

  // Draws the object and its children; the canvas carries the transform to stage pixels.
  virtual void paint(Canvas& canvas) const;
  virtual bool isContainer() const { return false; }

 protected:
  DisplayObject() = default;
  virtual void paintSelf(Canvas&) const {}

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace rt
