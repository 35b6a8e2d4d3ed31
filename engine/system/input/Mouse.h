#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/OrbPoint.h"
#include "engine/system/replay/MouseRecord.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/MouseEvent.h"

class OrbCamera;

// The pointer in world (x, y) and screen (screenX, screenY) coordinates of the main camera,
// the button state (0 up, 2 just pressed, 1 held, −1 just released), the wheel, and the layer
// that carries a drawn cursor.
class Mouse : public OrbPoint {
 public:
  explicit Mouse(std::shared_ptr<rt::DisplayObjectContainer> cursorContainer);

  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t wheel = 0;

  // Window coordinates of the pointer, once per step.
  void update(int32_t x, int32_t y);
  void reset();
  bool pressed() const { return _current > 0; }
  bool justPressed() const { return _current == 2; }
  bool justReleased() const { return _current == -1; }
  void handleMouseDown(const rt::MouseEvent& event);
  void handleMouseUp(const rt::MouseEvent& event);
  void handleMouseWheel(const rt::MouseEvent& event);
  // For the replay recorder: none while the pointer, the button (up) and the wheel are as
  // last recorded.
  std::optional<MouseRecord> record();
  void playback(const MouseRecord& record);
  bool visible() const { return _cursorContainer && _cursorContainer->visible; }

 protected:
  void updateCursor();

  int32_t _current = 0;
  int32_t _last = 0;
  OrbPoint _globalScreenPosition;
  std::shared_ptr<rt::DisplayObjectContainer> _cursorContainer;
  int32_t _lastX = 0;
  int32_t _lastY = 0;
  int32_t _lastWheel = 0;
};
