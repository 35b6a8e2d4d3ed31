#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

// Finds what the pointer is over. A visible sprite hits by its drawing's bounds, a bitmap by
// its picture's bounds; a hit on a non-interactive object (a bitmap) counts for its parent.
// Hidden objects, objects squashed to nothing, and objects that do not accept the mouse let
// the pointer through to what lies below; a container that keeps the mouse from its
// children takes their hits itself.
class HitTest {
 public:
  // The top-most object under the stage point that takes mouse events, searching root and
  // its descendants; none when nothing there does.
  static DisplayObject* target(DisplayObject& root, double stageX, double stageY);
};

}  // namespace rt
