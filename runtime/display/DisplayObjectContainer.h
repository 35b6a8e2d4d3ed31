#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object with children. List order is drawing order: the last child is on top.
class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Adds at the top; a child that already has a parent leaves it first.
  void addChild(const std::shared_ptr<DisplayObject>& child);
  // Adds at an index (clamped to 0..numChildren).
  void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
  // Removes a direct child; does nothing when it is not one.
  void removeChild(const std::shared_ptr<DisplayObject>& child);
  void removeChild(DisplayObject* child);
  int getChildIndex(const DisplayObject* child) const;
  int numChildren() const { return int(children_.size()); }
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  void paint(Canvas& canvas) const override;
  bool isContainer() const override { return true; }

 protected:
  DisplayObjectContainer() = default;

 private:
  void detach(DisplayObject* child);
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace rt
