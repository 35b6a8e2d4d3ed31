#include "engine/system/input/Mouse.h"

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbU.h"

Mouse::Mouse(std::shared_ptr<rt::DisplayObjectContainer> cursorContainer)
    : _cursorContainer(std::move(cursorContainer)) {}

void Mouse::update(int32_t gx, int32_t gy) {
  _globalScreenPosition.make(gx, gy);
  updateCursor();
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
  if (camera == nullptr) return;
  screenX = OrbU::toInt32((_globalScreenPosition.x - camera->x) / camera->zoom());
  screenY = OrbU::toInt32((_globalScreenPosition.y - camera->y) / camera->zoom());
  x = screenX + camera->scroll->x;
  y = screenY + camera->scroll->y;
}

void Mouse::reset() {
  _current = 0;
  _last = 0;
}

void Mouse::handleMouseDown(const rt::MouseEvent&) {
  _current = _current > 0 ? 1 : 2;
}

void Mouse::handleMouseUp(const rt::MouseEvent&) {
  _current = _current > 0 ? -1 : 0;
}

void Mouse::handleMouseWheel(const rt::MouseEvent& event) {
  wheel = event.delta;
}

std::optional<MouseRecord> Mouse::record() {
  const auto gx = OrbU::toInt32(_globalScreenPosition.x);
  const auto gy = OrbU::toInt32(_globalScreenPosition.y);
  if (gx == _lastX && gy == _lastY && _current == 0 && wheel == _lastWheel) return std::nullopt;
  _lastX = gx;
  _lastY = gy;
  _lastWheel = wheel;
  return MouseRecord{gx, gy, _current, wheel};
}

void Mouse::playback(const MouseRecord& record) {
  _current = record.button;
  wheel = record.wheel;
  _globalScreenPosition.make(record.x, record.y);
  updateCursor();
}
