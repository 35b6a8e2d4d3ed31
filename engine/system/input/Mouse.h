#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbPoint.h"
#include "engine/system/replay/MouseRecord.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"

class OrbCamera;

// The pointer in world (x, y) and screen (screenX, screenY) coordinates of the main camera,
// the button state (0 up, 2 just pressed, 1 held, −1 just released), the wheel, and the layer
// that carries a drawn cursor (visible and empty until a cursor is shown).
class Mouse : public OrbPoint {
 public:
  // The default drawn cursor, an embedded 24 × 32 picture.
  static constexpr const char* ImgDefaultCursor = "Mouse_ImgDefaultCursor";

  explicit Mouse(std::shared_ptr<rt::DisplayObjectContainer> cursorContainer);

  int32_t screenX = 0;
  int32_t screenY = 0;
  // The latest wheel delta; the game loop clears it after each step.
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
  // Where a recording starts: the pointer as last sampled, now also the last recorded.
  MouseRecord startRecord();
  // The pointer in the game display's own coordinates (window pixels), as last sampled.
  const OrbPoint& globalPosition() const { return _globalScreenPosition; }

  // The mouse-down and mouse-up events that game objects listen to: live, the ones the mouse
  // state took; during a replay, the ones of the record.
  rt::EventDispatcher events;
  // Those events since the last step ("d" a press, "u" a release), for the recorder; the game
  // loop forgets them after each step.
  std::string heard;

  // The pointer in the camera's view (default: the main camera), not truncated; written into
  // the given point, else into a new one.
  std::shared_ptr<OrbPoint> getScreenPosition(const OrbCamera* camera = nullptr,
                                              std::shared_ptr<OrbPoint> point = nullptr);
  // The screen position plus the camera's scroll.
  std::shared_ptr<OrbPoint> getWorldPosition(const OrbCamera* camera = nullptr,
                                             std::shared_ptr<OrbPoint> point = nullptr);

  // The drawn cursor: an embedded image class (none: the default picture), scaled, with its
  // top-left offset from the pointer.
  void show(std::optional<std::string> graphic = {}, double scale = 1, double xOffset = 0,
            double yOffset = 0);
  void hide();
  bool visible() const { return _cursorContainer && _cursorContainer->visible; }
  void load(std::optional<std::string> graphic = {}, double scale = 1, double xOffset = 0,
            double yOffset = 0);
  // Back to the default picture while shown; no cursor at all while hidden.
  void unload();
  const std::shared_ptr<rt::Bitmap>& cursor() const { return _cursor; }
  void destroy();

 protected:
  void updateCursor();
  const OrbCamera* cameraOrMain(const OrbCamera* camera) const;

  int32_t _current = 0;
  int32_t _last = 0;
  OrbPoint _globalScreenPosition;
  std::shared_ptr<rt::DisplayObjectContainer> _cursorContainer;
  std::shared_ptr<rt::Bitmap> _cursor;
  int32_t _lastX = 0;
  int32_t _lastY = 0;
  int32_t _lastWheel = 0;
  std::shared_ptr<OrbPoint> _point = std::make_shared<OrbPoint>();
};
