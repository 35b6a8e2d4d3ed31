/*
 * Keeps one flag for the whole process, false until hide sets it.
 */
#include "runtime/events/Mouse.h"

namespace rt {
namespace {
bool pointerHidden = false;
}

void Mouse::hide() {
  pointerHidden = true;
}

void Mouse::show() {
  pointerHidden = false;
}

bool Mouse::hidden() {
  return pointerHidden;
}

}  // namespace rt
