/*
 * Works out an object's place by walking the parent links on demand. The top of the chain tells
 * whether the object is on a stage, and the matrix to stage pixels is the local matrix followed by
 * each ancestor's. Nothing is cached, so a changed field or parent shows in the next call.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>

#include "runtime/display/Canvas.h"
#include "runtime/display/Stage.h"

namespace rt {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
  const DisplayObject* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  // The cast gives null when the top of the chain is some other object, which is how a detached
  // subtree reports no stage.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(node));
}

Matrix DisplayObject::localMatrix() const {
  Matrix m;
  m.scale(scaleX, scaleY);
  if (rotation != 0) m.rotate(rotation * M_PI / 180.0);
  m.translate(x, y);
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Goes from the nearest parent outwards: a child at x 10 in a parent at x 5 with scaleX 2 lands
  // at 10 * 2 + 5 = 25.
  for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) m.concat(p->localMatrix());
  return m;
}

double DisplayObject::mouseX() const {
  const Stage* s = stage();
  if (s == nullptr) return 0;
  Matrix inv = concatenatedMatrix();
  inv.invert();
  return inv.transformPoint({s->pointerX(), s->pointerY()}).x;
}

double DisplayObject::mouseY() const {
  const Stage* s = stage();
  if (s == nullptr) return 0;
  Matrix inv = concatenatedMatrix();
  inv.invert();
  return inv.transformPoint({s->pointerX(), s->pointerY()}).y;
}

bool DisplayObject::hitsOwnContent(double localX, double localY) const {
  return contentBounds().contains(localX, localY);
}

void DisplayObject::paint(Canvas& canvas) const {
  if (!visible || alpha <= 0) return;
  Canvas::Layer layer(canvas, *this);
  paintSelf(canvas);
}

}  // namespace rt
