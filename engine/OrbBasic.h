#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OrbCamera;
using OrbCameraList = std::vector<std::shared_ptr<OrbCamera>>;

// The base of every scene-graph node: the four flags a group reads, and the per-step and
// per-frame operations the game loop reaches through the current state.
class OrbBasic {
 public:
  OrbBasic() = default;
  virtual ~OrbBasic() = default;
  OrbBasic(const OrbBasic&) = delete;
  OrbBasic& operator=(const OrbBasic&) = delete;

  int32_t ID = -1;
  bool exists = true;
  bool active = true;
  bool visible = true;
  bool alive = true;
  // The cameras this node draws into; none means all, and the first draw takes the global
  // list itself, so later changes to it reach this node.
  std::shared_ptr<OrbCameraList> cameras;
  bool ignoreDrawDebug = false;

  // Nodes updated in the current step and node-camera draws in the current frame.
  static uint32_t _ACTIVECOUNT;
  static uint32_t _VISIBLECOUNT;

  virtual void destroy() {}
  virtual void preUpdate();
  virtual void update() {}
  virtual void postUpdate() {}
  virtual void draw();
  // None: the main camera.
  virtual void drawDebug(OrbCamera* camera = nullptr);
  virtual void kill();
  virtual void revive();
  // The class name without its package.
  virtual std::string toString() const;

 protected:
  // The node's camera list, taking the global one on first use.
  OrbCameraList& cameraList();
};
