/*
 * Turns the pointer's window position into screen and world coordinates of the main camera, ages
 * the button state and moves the drawn cursor along. The button and wheel handlers change only
 * _current and wheel; update then samples the position and lets a press or a release last one
 * step. record and playback carry the same state to and from a replay, where playback sets it
 * without ageing.
 */
#include "engine/system/input/Mouse.h"

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbU.h"
#include "runtime/player/Player.h"

Mouse::Mouse(std::shared_ptr<rt::DisplayObjectContainer> cursorContainer)
    : _cursorContainer(std::move(cursorContainer)) {}

void Mouse::update(int32_t gx, int32_t gy) {
  _globalScreenPosition.make(gx, gy);
  updateCursor();
  // A press leaves _current at 2 and _last at 0: the first update copies the 2 into _last, the
  // second finds both at 2 and makes it 1. A release goes from -1 to 0 the same way.
  if (_last == -1 && _current == -1)
    _current = 0;
  else if (_last == 2 && _current == 2)
    _current = 1;
  _last = _current;
}

void Mouse::updateCursor() {
  if (_cursorContainer) {
    _cursorContainer->x = _globalScreenPosition.x;
    _cursorContainer->y = _globalScreenPosition.y;
  }
  const OrbCamera* camera = OrbG::camera.get();
  // The cursor has moved by now, but without a camera the coordinates keep their earlier values.
  if (camera == nullptr) return;
  // With the pointer at 210, camera->x at 10 and a zoom of 2, screenX is 100; a scroll of 30 then
  // makes x 130.
  screenX = OrbU::toInt32((_globalScreenPosition.x - camera->x) / camera->zoom());
  screenY = OrbU::toInt32((_globalScreenPosition.y - camera->y) / camera->zoom());
  x = screenX + camera->scroll->x;
  y = screenY + camera->scroll->y;
}

const OrbCamera* Mouse::cameraOrMain(const OrbCamera* camera) const {
  return camera ? camera : OrbG::camera.get();
}

std::shared_ptr<OrbPoint> Mouse::getScreenPosition(const OrbCamera* camera,
                                                   std::shared_ptr<OrbPoint> point) {
  if (!point) point = std::make_shared<OrbPoint>();
  camera = cameraOrMain(camera);
  if (camera == nullptr) return point;
  point->make((_globalScreenPosition.x - camera->x) / camera->zoom(),
              (_globalScreenPosition.y - camera->y) / camera->zoom());
  return point;
}

std::shared_ptr<OrbPoint> Mouse::getWorldPosition(const OrbCamera* camera,
                                                  std::shared_ptr<OrbPoint> point) {
  if (!point) point = std::make_shared<OrbPoint>();
  camera = cameraOrMain(camera);
  if (camera == nullptr) return point;
  if (!_point) _point = std::make_shared<OrbPoint>();
  getScreenPosition(camera, _point);
  point->make(_point->x + camera->scroll->x, _point->y + camera->scroll->y);
  return point;
}

void Mouse::reset() {
  _current = 0;
  _last = 0;
}

void Mouse::handleMouseDown(const rt::MouseEvent&) {
  // A second press while the button is down gives 1, so it does not count as just pressed again.
  _current = _current > 0 ? 1 : 2;
}

void Mouse::handleMouseUp(const rt::MouseEvent&) {
  // A release with the button already up, say after reset, stays 0 and does not count as just
  // released.
  _current = _current > 0 ? -1 : 0;
}

void Mouse::handleMouseWheel(const rt::MouseEvent& event) {
  wheel = event.delta;
}

std::optional<MouseRecord> Mouse::record() {
  const auto gx = OrbU::toInt32(_globalScreenPosition.x);
  const auto gy = OrbU::toInt32(_globalScreenPosition.y);
  // A button that is not up is recorded at every step, not only on change, since a replay resets
  // the input before each step.
  if (gx == _lastX && gy == _lastY && _current == 0 && wheel == _lastWheel && heard.empty())
    return std::nullopt;
  _lastX = gx;
  _lastY = gy;
  _lastWheel = wheel;
  return MouseRecord{gx, gy, _current, wheel, heard};
}

void Mouse::playback(const MouseRecord& record) {
  _current = record.button;
  wheel = record.wheel;
  _globalScreenPosition.make(record.x, record.y);
  updateCursor();
}

MouseRecord Mouse::startRecord() {
  _lastX = OrbU::toInt32(_globalScreenPosition.x);
  _lastY = OrbU::toInt32(_globalScreenPosition.y);
  _lastWheel = wheel;
  return MouseRecord{_lastX, _lastY, 0, 0, ""};
}

void Mouse::show(std::optional<std::string> graphic, double scale, double xOffset, double yOffset) {
  if (_cursorContainer) _cursorContainer->visible = true;
  // Without a graphic an existing cursor is kept, whatever picture it has.
  if (graphic)
    load(std::move(graphic), scale, xOffset, yOffset);
  else if (!_cursor)
    load();
}

void Mouse::hide() {
  if (_cursorContainer) _cursorContainer->visible = false;
}

void Mouse::load(std::optional<std::string> graphic, double scale, double xOffset, double yOffset) {
  // The old bitmap leaves the container first, so that cursors do not pile up in it.
  if (_cursor && _cursorContainer) _cursorContainer->removeChild(_cursor);
  auto picture = rt::Player::embeddedImage(graphic.value_or(ImgDefaultCursor));
  // A class the content lacks still gives a cursor object, just an empty one.
  if (!picture) picture = std::make_shared<rt::BitmapData>(1, 1, true, 0);
  _cursor = rt::Bitmap::create(std::move(picture));
  _cursor->x = xOffset;
  _cursor->y = yOffset;
  _cursor->scaleX = _cursor->scaleY = scale;
  if (_cursorContainer) _cursorContainer->addChild(_cursor);
}

void Mouse::unload() {
  if (!_cursor) return;
  if (visible()) {
    load();
    return;
  }
  if (_cursorContainer) _cursorContainer->removeChild(_cursor);
  _cursor.reset();
}

void Mouse::destroy() {
  _cursorContainer.reset();
  _cursor.reset();
}
