/*
 * Tests sprite frames against a point or each other by pixel alpha, and builds wall objects around
 * a camera's rectangle. Both tests rule out a miss with cheap rectangle arithmetic first and read
 * pixels only afterwards. The sprite pair test also paints the shared pixels into the static debug
 * picture, which stays until a later test finds overlapping frames.
 */
#include "engine/plugin/OrbCollision.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "engine/OrbU.h"
#include "engine/plugin/OrbColor.h"
#include "engine/plugin/OrbMath.h"

// A one-pixel placeholder, so the pointer is set before the first check has run.
std::shared_ptr<rt::BitmapData> OrbCollision::debug = std::make_shared<rt::BitmapData>(1, 1, false);

bool OrbCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY, const OrbSprite& target,
                                          int32_t alphaTolerance) {
  if (!target.framePixels) return false;
  const rt::BitmapData& frame = *target.framePixels;
  if (!OrbMath::pointInCoordinates(pointX, pointY, OrbU::toInt32(target.x), OrbU::toInt32(target.y),
                                   frame.width(), frame.height()))
    return false;
  // The edge lines pass the inclusive test above; the read there gives 0 and misses.
  const uint32_t pixel =
      frame.getPixel32(OrbU::toInt32(pointX - target.x), OrbU::toInt32(pointY - target.y));
  // Compared in 64 bits, so a negative tolerance stays negative instead of turning into a huge
  // unsigned number.
  return int64_t(OrbColor::getAlpha(pixel)) >= alphaTolerance;
}

bool OrbCollision::pixelPerfectCheck(OrbSprite& contact, OrbSprite& target, int32_t alphaTolerance,
                                     OrbCamera* camera) {
  if (camera == nullptr) camera = OrbG::camera.get();
  if (!contact.framePixels || !target.framePixels) return false;
  OrbPoint a;
  OrbPoint b;
  contact.getScreenXY(a, camera);
  target.getScreenXY(b, camera);
  // Taking the offset off the screen position gives the frame's top left corner, in whole pixels.
  const int ax = OrbU::toInt32(a.x - contact.offset->x);
  const int ay = OrbU::toInt32(a.y - contact.offset->y);
  const int bx = OrbU::toInt32(b.x - target.offset->x);
  const int by = OrbU::toInt32(b.y - target.offset->y);
  // The overlap of both frames: with ax = 10, bx = 20 and both 16 wide, left is 20 and right is
  // 26, so six columns are compared.
  const int left = std::max(ax, bx);
  const int top = std::max(ay, by);
  const int right = std::min(ax + contact.framePixels->width(), bx + target.framePixels->width());
  const int bottom =
      std::min(ay + contact.framePixels->height(), by + target.framePixels->height());
  // Frames that only touch have no overlap, and debug keeps its earlier picture.
  if (right <= left || bottom <= top) return false;
  debug = std::make_shared<rt::BitmapData>(right - left, bottom - top, true, 0);
  bool hit = false;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Subtracting each frame's corner turns a screen pixel into that frame's own: at x = 20
      // above, contact reads column 10 and target column 0.
      const auto ca = int32_t(OrbColor::getAlpha(contact.framePixels->getPixel32(x - ax, y - ay)));
      const auto ta = int32_t(OrbColor::getAlpha(target.framePixels->getPixel32(x - bx, y - by)));
      if (ca >= alphaTolerance && ta >= alphaTolerance) {
        // The loop goes on after the first hit so that debug shows each shared pixel.
        debug->setPixel32(x - left, y - top, 0xFFFFFFFF);
        hit = true;
      }
    }
  return hit;
}

std::shared_ptr<OrbGroup> OrbCollision::createCameraWall(OrbCamera& camera, uint32_t placement,
                                                         uint32_t thickness,
                                                         bool adjustWorldBounds) {
  const double t = thickness;
  const double w = camera.width;
  const double h = camera.height;
  const double cx = camera.x;
  const double cy = camera.y;
  // Other placement values all count as inside. For a 320 by 240 camera at (0, 0) and thickness
  // 10, the outside left wall is 10 by 240 at (-10, 0), and the top one is 340 by 10 at (-10,
  // -10), closing the corners.
  const bool outside = placement == CAMERA_WALL_OUTSIDE;
  // Left, right, top, bottom.
  const double rects[4][4] = {
      {outside ? cx - t : cx, cy, t, h},
      {outside ? cx + w : cx + w - t, cy, t, h},
      {outside ? cx - t : cx, outside ? cy - t : cy, outside ? w + 2 * t : w, t},
      {outside ? cx - t : cx, outside ? cy + h : cy + h - t, outside ? w + 2 * t : w, t},
  };
  auto group = std::make_shared<OrbGroup>();
  for (const auto& r : rects) {
    auto wall = std::make_shared<OrbObject>(r[0], r[1], r[2], r[3]);
    wall->immovable = true;
    group->add(wall);
  }
  // Outside walls lie within the widened bounds, here 340 by 260 from (-10, -10).
  if (adjustWorldBounds && OrbG::worldBounds) {
    if (outside)
      OrbG::worldBounds->make(cx - t, cy - t, w + 2 * t, h + 2 * t);
    else
      OrbG::worldBounds->make(cx, cy, w, h);
  }
  return group;
}
