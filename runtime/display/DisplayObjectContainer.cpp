/*
 * Keeps two things in step: the child list, which shares ownership of the children, and each
 * child's parent link, which is a plain pointer. Both adding and removing go through detach, so a
 * child is taken out of its old list before it enters a new one. Painting draws the object's own
 * content first and then the children in list order.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/display/Canvas.h"

namespace rt {

// Children can outlive the container through references held elsewhere, so their links are cleared
// rather than left dangling.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : children_) child->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
  addChildAt(child, numChildren());
}

void DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
  if (!child || child.get() == this) return;
  std::shared_ptr<DisplayObject> keep = child;  // the old parent may hold the last reference
  if (child->parent_ != nullptr) child->parent_->detach(child.get());
  // Clamped only after the detach, because moving a child within the same container shortens the
  // list first: with three children, moving one to index 3 puts it at 2, the new end.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, keep);
  child->parent_ = this;
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
  removeChild(child.get());
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
  if (child == nullptr || child->parent_ != this) return;
  detach(child);
}

void DisplayObjectContainer::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // The link must be cleared before the erase, which may drop the last reference and destroy the
  // child.
  child->parent_ = nullptr;
  children_.erase(it);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[size_t(index)];
}

void DisplayObjectContainer::paint(Canvas& canvas) const {
  if (!visible || alpha <= 0) return;
  // The layer lives until the function returns, so the children are painted inside it too.
  Canvas::Layer layer(canvas, *this);
  paintSelf(canvas);
  // Copy: painting never changes the list, but keep children alive for the pass.
  const auto kids = children_;
  for (const auto& child : kids) child->paint(canvas);
}

}  // namespace rt
