/*
 * Moves objects through the world and works out where they appear on each camera. In a step,
 * preUpdate records the old position, and postUpdate applies the motion and then shifts the
 * contact flags. Drawing uses the same screen position as the visibility test; here it only counts
 * visible objects and, in debug mode, outlines them.
 */
#include "engine/OrbObject.h"

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbU.h"

namespace {

constexpr double kScreenNudge = 1e-7;

// Keeps a screen coordinate off zero: positive values move up, the rest move down.
double nudged(double v) {
  // Zero itself takes the second branch and becomes −1e-7.
  return v > 0 ? v + kScreenNudge : v - kScreenNudge;
}

// The same in one step for every axis: half the velocity change before the move, half after.
void integrate(double& position, double& velocity, double acceleration, double drag, double max) {
  // If the velocity is to go from 0 to 10, h is 5: the move uses 5, the mean of both, and the
  // velocity then ends at 10.
  const double h = (OrbU::computeVelocity(velocity, acceleration, drag, max) - velocity) / 2;
  velocity = velocity + h;
  const double s = velocity * OrbG::elapsed;
  velocity = velocity + h;
  position = position + s;
}

}  // namespace

OrbObject::OrbObject(double nx, double ny, double w, double h)
    : x(nx), y(ny), width(w), height(h), last(std::make_shared<OrbPoint>(nx, ny)) {}

void OrbObject::destroy() {
  // The value points stay: they own nothing, and a stray call after destroy stays harmless.
  cameras.reset();
}

void OrbObject::preUpdate() {
  ++_ACTIVECOUNT;
  // A negative timer is not counted down, so flickering() stays true until flicker is called
  // again.
  if (_flickerTimer > 0) {
    _flickerTimer -= OrbG::elapsed;
    if (_flickerTimer <= 0) {
      _flickerTimer = 0;
      _flicker = false;
    }
  }
  // Stored before any motion of this step, so x − last->x is later the distance moved.
  last->x = x;
  last->y = y;
}

void OrbObject::postUpdate() {
  if (moves) updateMotion();
  // Contacts flagged since the previous postUpdate become the old ones, which lets justTouched
  // tell a new contact from a lasting one.
  wasTouching = touching;
  touching = NONE;
}

void OrbObject::updateMotion() {
  integrate(angle, angularVelocity, angularAcceleration, angularDrag, maxAngular);
  integrate(x, velocity->x, acceleration->x, drag->x, maxVelocity->x);
  integrate(y, velocity->y, acceleration->y, drag->y, maxVelocity->y);
}

OrbCamera* OrbObject::cameraOrMain(OrbCamera* camera) {
  return camera != nullptr ? camera : OrbG::camera.get();
}

double OrbObject::scrollOffsetX(const OrbCamera& camera) const {
  // A scroll of 10 with factor 0.5 shifts the object by 5; factor 0 fixes it to the screen.
  return OrbU::toInt32(camera.scroll->x * scrollFactor->x);
}

double OrbObject::scrollOffsetY(const OrbCamera& camera) const {
  return OrbU::toInt32(camera.scroll->y * scrollFactor->y);
}

OrbPoint& OrbObject::getScreenXY(OrbPoint& point, OrbCamera* camera) {
  camera = cameraOrMain(camera);
  const double sx = camera ? x - scrollOffsetX(*camera) : x;
  const double sy = camera ? y - scrollOffsetY(*camera) : y;
  return point.make(nudged(sx), nudged(sy));
}

std::shared_ptr<OrbPoint> OrbObject::getScreenXY(std::shared_ptr<OrbPoint> point,
                                                 OrbCamera* camera) {
  if (!point) point = std::make_shared<OrbPoint>();
  // Goes through the virtual overload, so overriding that one changes both.
  getScreenXY(*point, camera);
  return point;
}

bool OrbObject::onScreen(OrbCamera* camera) {
  camera = cameraOrMain(camera);
  if (camera == nullptr) return false;
  // _point is scratch space that onScreen and overlapsPoint overwrite, so its value does not last
  // between calls.
  getScreenXY(_point, camera);
  return _point.x + width > 0 && _point.x < camera->width && _point.y + height > 0 &&
         _point.y < camera->height;
}

bool OrbObject::overlapsPoint(const OrbPoint& p, bool inScreenSpace, OrbCamera* camera) {
  if (!inScreenSpace) return p.x > x && p.x < x + width && p.y > y && p.y < y + height;
  camera = cameraOrMain(camera);
  if (camera == nullptr) return false;
  // The tested point loses the full camera scroll, as if its factor were 1, while the object uses
  // its own scrollFactor.
  const double px = p.x - camera->scroll->x;
  const double py = p.y - camera->scroll->y;
  getScreenXY(_point, camera);
  return px > _point.x && px < _point.x + width && py > _point.y && py < _point.y + height;
}

void OrbObject::flicker(double duration) {
  _flickerTimer = duration;
  if (_flickerTimer == 0) _flicker = false;
}

std::shared_ptr<OrbPoint> OrbObject::getMidpoint(std::shared_ptr<OrbPoint> point) {
  if (!point) point = std::make_shared<OrbPoint>();
  point->make(x + width * 0.5, y + height * 0.5);
  return point;
}

void OrbObject::reset(double nx, double ny) {
  revive();
  touching = wasTouching = NONE;
  x = nx;
  y = ny;
  // Moving last as well keeps the jump from looking like motion. Acceleration, angle and health
  // are left alone.
  last->make(nx, ny);
  velocity->make(0, 0);
}

void OrbObject::hurt(double damage) {
  health = health - damage;
  // Health starts as NaN, and NaN <= 0 is false, so an object whose health was not set survives
  // any damage.
  if (health <= 0) kill();
}

void OrbObject::draw() {
  const OrbCameraList& list = cameraList();
  // Taking the count first leaves out cameras added while drawing; the second test covers a list
  // that shrinks.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    const std::shared_ptr<OrbCamera> camera = list[i];
    if (!camera || !onScreen(camera.get())) continue;
    ++_VISIBLECOUNT;
    if (OrbG::visualDebug && !ignoreDrawDebug) drawDebug(camera.get());
  }
}

void OrbObject::drawDebug(OrbCamera* camera) {
  camera = cameraOrMain(camera);
  if (camera == nullptr || !camera->buffer) return;
  const double bx = OrbU::toInt32(nudged(x - scrollOffsetX(*camera)));
  const double by = OrbU::toInt32(nudged(y - scrollOffsetY(*camera)));
  // A whole width of 16 gives 15, the offset of its last pixel column; 16.5 is cut to 16.
  const double bw = width != std::trunc(width) ? std::trunc(width) : width - 1;
  const double bh = height != std::trunc(height) ? std::trunc(height) : height - 1;
  uint32_t color = immovable ? OrbG::GREEN : OrbG::RED;
  // The collision flags outrank immovable, whose colour shows only on fully solid objects.
  if (allowCollisions == NONE)
    color = OrbG::BLUE;
  else if (allowCollisions != ANY)
    color = OrbG::PINK;  // partly solid, as partial tiles show it
  OrbG::drawOutline(*camera->buffer, bx, by, bw, bh, color);
}
