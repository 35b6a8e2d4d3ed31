/*
 * Sets up the root of the display list and passes key events on to the focused object. The
 * constructor's listeners receive each key event on the stage, and forwardToFocus dispatches a
 * copy to the focus.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/events/KeyboardEvent.h"

namespace rt {

Stage::Stage(int width, int height, double frameRate)
    : width_(width), height_(height), frameRate_(frameRate) {
  // Registered before anyone else's, so the focus hears a key before the stage's listeners.
  for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
    on<KeyboardEvent>(type, [this](KeyboardEvent& e) { forwardToFocus(e); });
}

void Stage::forwardToFocus(const KeyboardEvent& event) {
  const std::shared_ptr<DisplayObject> target = focus();
  // The stage itself is ruled out as target because dispatching to it would call this handler
  // again without end.
  if (!target || target.get() == this || target->stage() != this) return;
  KeyboardEvent copy(event.type(), event.keyCode, event.charCode);
  copy.shiftKey = event.shiftKey;
  copy.ctrlKey = event.ctrlKey;
  copy.altKey = event.altKey;
  target->dispatchEvent(copy);
}

void Stage::setFrameRate(double rate) {
  frameRate_ = std::clamp(rate, 0.01, 1000.0);
}

}  // namespace rt
