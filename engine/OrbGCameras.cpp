// The camera part of OrbG: the list, the main camera and the per-frame passes over them.

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbGame.h"
#include "engine/OrbSprite.h"

// The container goes in at the index of the pointer sprite, so cameras draw below the pointer and
// a later camera draws above an earlier one: with children camera A and pointer, camera B takes
// index 1 and the pointer moves to 2. If the pointer is not a child yet, the container is
// appended. A null camera is handed back and never listed.
std::shared_ptr<OrbCamera> OrbG::addCamera(std::shared_ptr<OrbCamera> newCamera) {
  if (!newCamera) return newCamera;
  if (_game) {
    const int below = _game->getChildIndex(_game->_mouse.get());
    _game->addChildAt(newCamera->getContainerSprite(), below < 0 ? _game->numChildren() : below);
  }
  if (!cameras) cameras = std::make_shared<OrbCameraList>();
  cameras->push_back(newCamera);
  return newCamera;
}

// A container that is not a direct child of the game is only logged; the camera still leaves the
// list and is still destroyed if asked.
void OrbG::removeCamera(const std::shared_ptr<OrbCamera>& oldCamera, bool destroy) {
  if (!oldCamera) return;
  const auto container = oldCamera->getContainerSprite();
  if (_game && container && container->parent() == _game)
    _game->removeChild(container);
  else
    log("Error removing camera, not part of game.");
  if (cameras) std::erase(*cameras, oldCamera);
  if (destroy) oldCamera->destroy();
}

// Every listed camera is destroyed before the new one is added, so newCamera must not be one of
// them.
void OrbG::resetCameras(std::shared_ptr<OrbCamera> newCamera) {
  if (!cameras) cameras = std::make_shared<OrbCameraList>();
  for (const auto& c : *cameras) {
    if (!c) continue;
    if (_game) _game->removeChild(c->getContainerSprite().get());
    c->destroy();
  }
  cameras->clear();
  // Built while `camera` still names the previous main camera, so it takes its colour.
  if (!newCamera) newCamera = std::make_shared<OrbCamera>(0, 0, int32_t(width), int32_t(height), 0);
  camera = addCamera(newCamera);
}

// Reads the main camera only, while the setter below writes to all listed cameras.
uint32_t OrbG::bgColor() {
  return camera ? camera->bgColor : BLACK;
}

void OrbG::bgColor(uint32_t color) {
  if (!cameras) return;
  for (const auto& c : *cameras)
    if (c) c->bgColor = color;
}

namespace {

// Visits the cameras present; the per-frame passes also skip those that do not exist.
template <class Fn>
void eachCamera(bool visibleOnly, Fn fn, bool evenIfGone = false) {
  if (!OrbG::cameras) return;
  const OrbCameraList& list = *OrbG::cameras;
  // The count is taken once, so cameras that fn adds wait for the next pass; the second bound
  // guards against a list that shrinks meanwhile.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // A copy of the pointer keeps the camera alive even if fn removes it from the list.
    const std::shared_ptr<OrbCamera> c = list[i];
    if (!c || (!evenIfGone && !c->exists) || (visibleOnly && !c->visible)) continue;
    fn(*c);
  }
}

}  // namespace

// Runs before the state draws: the fill wipes the previous frame with the background colour.
void OrbG::lockCameras() {
  eachCamera(true, [](OrbCamera& c) {
    if (useBufferLocking && c.buffer) c.buffer->lock();
    c.fill(c.bgColor);
    if (c.screen) c.screen->dirty = true;
  });
}

void OrbG::unlockCameras() {
  eachCamera(true, [](OrbCamera& c) {
    // Effects are drawn after the state and plugins, so they cover both, and before the buffer is
    // unlocked.
    c.drawFX();
    if (useBufferLocking && c.buffer) c.buffer->unlock();
  });
}

void OrbG::flash(uint32_t color, double duration, OrbCallback onComplete, bool force) {
  eachCamera(
      false, [&](OrbCamera& c) { c.flash(color, duration, onComplete, force); }, true);
}

void OrbG::fade(uint32_t color, double duration, OrbCallback onComplete, bool force) {
  eachCamera(
      false, [&](OrbCamera& c) { c.fade(color, duration, onComplete, force); }, true);
}

void OrbG::shake(double intensity, double duration, OrbCallback onComplete, bool force,
                 uint32_t direction) {
  eachCamera(
      false, [&](OrbCamera& c) { c.shake(intensity, duration, onComplete, force, direction); },
      true);
}

// An inactive camera is not updated but is still placed and has its visibility copied to its
// container.
void OrbG::updateCameras() {
  eachCamera(false, [](OrbCamera& c) {
    if (c.active) c.update();
    c.placeContainer();
    c.getContainerSprite()->visible = c.visible;
  });
}
