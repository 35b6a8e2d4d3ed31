/*
 * Gives scene nodes their default behaviour: counting updates and draws, and finding the cameras
 * to draw into.
 */
#include "engine/OrbBasic.h"

#include "engine/OrbG.h"
#include "engine/OrbU.h"

uint32_t OrbBasic::_ACTIVECOUNT = 0;
uint32_t OrbBasic::_VISIBLECOUNT = 0;

void OrbBasic::preUpdate() {
  ++_ACTIVECOUNT;
}

OrbCameraList& OrbBasic::cameraList() {
  // The list is shared, not copied. While there is no global list, an empty one is returned and
  // the next call tries again.
  if (!cameras) cameras = OrbG::cameras;
  static OrbCameraList none;
  return cameras ? *cameras : none;
}

void OrbBasic::draw() {
  const OrbCameraList& list = cameraList();
  const size_t n = list.size();
  // Cameras added by drawDebug wait for the next draw, and the second test stops the loop if the
  // list shrinks.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    const std::shared_ptr<OrbCamera> camera = list[i];
    ++_VISIBLECOUNT;
    if (OrbG::visualDebug && !ignoreDrawDebug) drawDebug(camera.get());
  }
}

void OrbBasic::drawDebug(OrbCamera*) {}

void OrbBasic::kill() {
  alive = false;
  exists = false;
}

void OrbBasic::revive() {
  alive = true;
  exists = true;
}

std::string OrbBasic::toString() const {
  return OrbU::getClassName(*this, true);
}
