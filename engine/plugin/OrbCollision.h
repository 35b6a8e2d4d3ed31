#pragma once

#include <cstdint>
#include <memory>

#include "runtime/bitmap/BitmapData.h"

class OrbCamera;
class OrbGroup;
class OrbSprite;

// Pixel-exact hit tests on sprites' composed frames, and walls around a camera.
class OrbCollision {
 public:
  OrbCollision() = delete;

  static constexpr uint32_t CAMERA_WALL_OUTSIDE = 0;
  static constexpr uint32_t CAMERA_WALL_INSIDE = 1;

  // The comparison picture of the last pixelPerfectCheck.
  static std::shared_ptr<rt::BitmapData> debug;

  // Whether the frame pixel under the point, with the target at its position and no
  // scale, turn or offset, has at least the alpha tolerance.
  static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY, const OrbSprite& target,
                                     int32_t alphaTolerance = 255);
  // Whether the two current frames, at their screen positions for the camera (none: the main
  // camera), share a pixel where both have at least the alpha tolerance.
  static bool pixelPerfectCheck(OrbSprite& contact, OrbSprite& target, int32_t alphaTolerance = 255,
                                OrbCamera* camera = nullptr);
  // Four immovable walls framing the camera's rectangle, outside or inside it; optionally
  // the world bounds are made to match.
  static std::shared_ptr<OrbGroup> createCameraWall(OrbCamera& camera, uint32_t placement,
                                                    uint32_t thickness,
                                                    bool adjustWorldBounds = false);
};
