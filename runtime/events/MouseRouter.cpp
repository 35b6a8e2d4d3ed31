/*
 * Turns raw pointer input into mouse events on display objects. Each input first runs updateOver,
 * which compares the chain of objects under the pointer, innermost first, with the one remembered
 * in over_ and sends the out, roll and over events; only then does the input's own event go to the
 * object hit, or to the stage when nothing is. The position is kept in the stage, set by move
 * alone, so the other inputs act at the last place moved to.
 */
#include "runtime/events/MouseRouter.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/HitTest.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {

bool contains(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
  return std::any_of(chain.begin(), chain.end(), [o](const auto& c) { return c.get() == o; });
}

}  // namespace

MouseRouter::MouseRouter(Stage& stage) : stage_(stage) {}

void MouseRouter::move(double stageX, double stageY) {
  stage_.setPointer(stageX, stageY);
  inside_ = true;
  updateOver();
  send(MouseEvent::MOUSE_MOVE, targetUnderPointer(), true);
}

void MouseRouter::down() {
  inside_ = true;
  updateOver();
  // Looked up after updateOver, whose listeners may have changed what lies under the pointer.
  DisplayObject& target = targetUnderPointer();
  pressed_ = target.weak_from_this();
  buttonDown_ = true;
  send(MouseEvent::MOUSE_DOWN, target, true);
}

void MouseRouter::up() {
  inside_ = true;
  updateOver();
  DisplayObject& target = targetUnderPointer();
  // A listener of the release may drop the last reference to the target, which the click still
  // needs.
  const auto keep = target.weak_from_this().lock();
  // A pressed object destroyed since locks to null and so gives no click.
  const bool click = pressed_.lock().get() == &target;
  pressed_.reset();
  buttonDown_ = false;
  send(MouseEvent::MOUSE_UP, target, true);
  if (click) send(MouseEvent::CLICK, target, true);
}

void MouseRouter::wheel(int delta) {
  inside_ = true;
  updateOver();
  send(MouseEvent::MOUSE_WHEEL, targetUnderPointer(), true, delta);
}

void MouseRouter::leave() {
  // The press is left as it is: a release back over the same object still clicks.
  inside_ = false;
  updateOver();
}

void MouseRouter::refresh() {
  updateOver();
}

std::shared_ptr<DisplayObject> MouseRouter::over() const {
  return over_.empty() ? nullptr : over_.front().lock();
}

DisplayObject& MouseRouter::targetUnderPointer() const {
  DisplayObject* hit = HitTest::target(stage_, stage_.pointerX(), stage_.pointerY());
  return hit ? *hit : stage_;
}

MouseRouter::Chain MouseRouter::chainOf(DisplayObject* target) const {
  Chain chain;
  for (DisplayObject* node = target; node != nullptr; node = node->parent())
    if (auto shared = node->weak_from_this().lock()) chain.push_back(std::move(shared));
  return chain;
}

void MouseRouter::updateOver() {
  Chain before;
  for (const auto& weak : over_)
    if (auto node = weak.lock()) before.push_back(std::move(node));
  const std::shared_ptr<DisplayObject> oldTarget = over();
  const Chain after = chainOf(inside_ ? &targetUnderPointer() : nullptr);
  // The second test catches a destroyed target: with the chain child, parent, stage and the child
  // gone, before and after are both parent, stage, yet the parent is now the target and must hear
  // mouse over.
  if (before == after && (oldTarget != nullptr) == !after.empty()) return;

  // Stored before anything is sent, so that a listener that leads back here compares with the new
  // chain.
  over_.assign(after.begin(), after.end());
  DisplayObject* newTarget = after.empty() ? nullptr : after.front().get();
  // The stage is never entered or left while the pointer moves over the player, so it
  // hears the bubbling over and out events but no roll events.
  if (oldTarget && oldTarget.get() != newTarget) send(MouseEvent::MOUSE_OUT, *oldTarget, true);
  // Rolls out run from the innermost object outwards, rolls over from the outermost inwards.
  // Between two children of one parent, the parent is in both chains and hears neither.
  for (const auto& node : before)
    if (node.get() != &stage_ && !contains(after, node.get()))
      send(MouseEvent::ROLL_OUT, *node, false);
  for (auto it = after.rbegin(); it != after.rend(); ++it)
    if (it->get() != &stage_ && !contains(before, it->get()))
      send(MouseEvent::ROLL_OVER, **it, false);
  if (newTarget && newTarget != oldTarget.get()) send(MouseEvent::MOUSE_OVER, *newTarget, true);
}

void MouseRouter::send(const char* type, DisplayObject& target, bool bubbles, int delta) {
  // The path is fixed before any listener runs, and kept alive until the delivery ends.
  const Chain keepAlive = chainOf(&target);
  std::vector<EventDispatcher*> path;
  for (DisplayObject* node = &target; node != nullptr; node = node->parent()) path.push_back(node);
  MouseEvent event(type, bubbles, stage_.pointerX(), stage_.pointerY(), delta);
  event.buttonDown = buttonDown_;
  event.shiftKey = modifiers_.shift;
  event.ctrlKey = modifiers_.ctrl;
  event.altKey = modifiers_.alt;
  EventDispatcher::propagate(event, path, [&event](EventDispatcher& current) {
    auto& object = static_cast<DisplayObject&>(current);
    // Worked out anew for each object on the path, just before its listeners run, so it includes
    // moves made by earlier ones.
    Matrix toLocal = object.concatenatedMatrix();
    toLocal.invert();
    const Point local = toLocal.transformPoint({event.stageX, event.stageY});
    event.localX = local.x;
    event.localY = local.y;
  });
}

}  // namespace rt
