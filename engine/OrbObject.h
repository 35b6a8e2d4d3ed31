#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/OrbBasic.h"
#include "engine/OrbPoint.h"
#include "engine/OrbRect.h"

// A node with a place in the world: position and size in game pixels, the motion step, a
// scroll factor, and the tests of where it lies on a camera's screen.
class OrbObject : public OrbBasic {
 public:
  static constexpr uint32_t NONE = 0;
  static constexpr uint32_t LEFT = 0x0001;
  static constexpr uint32_t RIGHT = 0x0010;
  static constexpr uint32_t UP = 0x0100;
  static constexpr uint32_t DOWN = 0x1000;
  static constexpr uint32_t CEILING = UP;
  static constexpr uint32_t FLOOR = DOWN;
  static constexpr uint32_t WALL = LEFT | RIGHT;
  static constexpr uint32_t ANY = LEFT | RIGHT | UP | DOWN;
  static constexpr double OVERLAP_BIAS = 4;
  static constexpr uint32_t PATH_FORWARD = 0x000000;
  static constexpr uint32_t PATH_BACKWARD = 0x000001;
  static constexpr uint32_t PATH_LOOP_FORWARD = 0x000010;
  static constexpr uint32_t PATH_LOOP_BACKWARD = 0x000100;
  static constexpr uint32_t PATH_YOYO = 0x001000;
  static constexpr uint32_t PATH_HORIZONTAL_ONLY = 0x010000;
  static constexpr uint32_t PATH_VERTICAL_ONLY = 0x100000;

  explicit OrbObject(double x = 0, double y = 0, double width = 0, double height = 0);

  double x;
  double y;
  double width;
  double height;
  // Points are shared by reference: another object may hold the same one.
  std::shared_ptr<OrbPoint> last;
  std::shared_ptr<OrbPoint> velocity = std::make_shared<OrbPoint>();
  std::shared_ptr<OrbPoint> acceleration = std::make_shared<OrbPoint>();
  std::shared_ptr<OrbPoint> drag = std::make_shared<OrbPoint>();
  std::shared_ptr<OrbPoint> maxVelocity = std::make_shared<OrbPoint>(10000, 10000);
  double angle = 0;
  double angularVelocity = 0;
  double angularAcceleration = 0;
  double angularDrag = 0;
  double maxAngular = 10000;
  bool moves = true;
  std::shared_ptr<OrbPoint> scrollFactor = std::make_shared<OrbPoint>(1, 1);
  bool immovable = false;
  double mass = 1;
  double elasticity = 0;
  uint32_t allowCollisions = ANY;
  uint32_t touching = NONE;
  uint32_t wasTouching = NONE;
  double health = std::nan("");

  void destroy() override;
  void preUpdate() override;
  void postUpdate() override;
  void draw() override;
  void drawDebug(OrbCamera* camera = nullptr) override;

  virtual void updateMotion();
  // Screen position for the camera (none: the main camera), written into point.
  virtual OrbPoint& getScreenXY(OrbPoint& point, OrbCamera* camera = nullptr);
  std::shared_ptr<OrbPoint> getScreenXY(std::shared_ptr<OrbPoint> point = nullptr,
                                        OrbCamera* camera = nullptr);
  virtual bool onScreen(OrbCamera* camera = nullptr);
  // Strict edges in both spaces: a point on the box's border is outside.
  virtual bool overlapsPoint(const OrbPoint& point, bool inScreenSpace = false,
                             OrbCamera* camera = nullptr);
  virtual void flicker(double duration = 1);
  virtual bool flickering() const { return _flickerTimer != 0; }
  virtual bool solid() const { return (allowCollisions & ANY) > NONE; }
  virtual void solid(bool value) { allowCollisions = value ? ANY : NONE; }
  virtual std::shared_ptr<OrbPoint> getMidpoint(std::shared_ptr<OrbPoint> point = nullptr);
  virtual void reset(double x, double y);
  virtual bool isTouching(uint32_t directions) const { return (touching & directions) > NONE; }
  virtual bool justTouched(uint32_t directions) const {
    return (touching & directions) > NONE && (wasTouching & directions) <= NONE;
  }
  virtual void hurt(double damage);

 protected:
  // The camera, or the main camera for none.
  static OrbCamera* cameraOrMain(OrbCamera* camera);
  // Screen offset of the camera scroll for this object's scroll factor (whole pixels).
  double scrollOffsetX(const OrbCamera& camera) const;
  double scrollOffsetY(const OrbCamera& camera) const;

  bool _flicker = false;
  double _flickerTimer = 0;
  OrbPoint _point;
  OrbRect _rect;
};
