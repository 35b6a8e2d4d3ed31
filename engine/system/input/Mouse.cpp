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
