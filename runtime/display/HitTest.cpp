/*
 * Searches the display tree from the top-most child down, carrying each object's matrix to stage
 * pixels along. Two walks share the work: pick decides which object receives the mouse, while
 * anyHit only asks whether something visible in a subtree lies under the point, ignoring the mouse
 * settings there. The point is taken into each object's own coordinates just before its content is
 * tested.
 */
#include "runtime/display/HitTest.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
namespace {

// Extends the parent's matrix by one step, giving what concatenatedMatrix would without climbing
// to the root again.
Matrix childMatrix(const DisplayObject& child, const Matrix& parent) {
  Matrix m = child.localMatrix();
  m.concat(parent);
  return m;
}

bool hitsOwn(const DisplayObject& object, const Matrix& toStage, Point stage) {
  // A singular transform would map every stage point onto the content's origin.
  if (toStage.a * toStage.d - toStage.b * toStage.c == 0) return false;
  Matrix toLocal = toStage;
  toLocal.invert();
  const Point local = toLocal.transformPoint(stage);
  return object.hitsOwnContent(local.x, local.y);
}

const std::vector<std::shared_ptr<DisplayObject>>& childrenOf(const DisplayObject& object) {
  static const std::vector<std::shared_ptr<DisplayObject>> none;
  return object.isContainer() ? static_cast<const DisplayObjectContainer&>(object).children()
                              : none;
}

bool anyHit(const DisplayObject& object, const Matrix& toStage, Point stage) {
  if (!object.visible) return false;
  if (hitsOwn(object, toStage, stage)) return true;
  for (const auto& child : childrenOf(object))
    if (anyHit(*child, childMatrix(*child, toStage), stage)) return true;
  return false;
}

DisplayObject* pick(DisplayObject& object, const Matrix& toStage, Point stage) {
  if (!object.visible) return nullptr;
  // Children cannot be targets here, but a hit on one still counts for this object if it accepts
  // the mouse.
  if (!object.mouseReachesChildren())
    return object.acceptsMouse() && anyHit(object, toStage, stage) ? &object : nullptr;
  const auto& children = childrenOf(object);
  // Runs backwards because the last child is drawn on top and must win.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    DisplayObject& child = **it;
    const Matrix m = childMatrix(child, toStage);
    if (child.isInteractive()) {
      // An interactive child that yields nothing does not end the search; the siblings below it
      // are tried next.
      if (DisplayObject* found = pick(child, m, stage)) return found;
    } else if (object.acceptsMouse() && anyHit(child, m, stage)) {
      return &object;
    }
  }
  // Own content comes last, since it is drawn beneath the children.
  return object.acceptsMouse() && hitsOwn(object, toStage, stage) ? &object : nullptr;
}

}  // namespace

DisplayObject* HitTest::target(DisplayObject& root, double stageX, double stageY) {
  // Starts from the root's full matrix, so the search also works from an object that has parents
  // of its own.
  return pick(root, root.concatenatedMatrix(), {stageX, stageY});
}

}  // namespace rt
