#pragma once

#include <cstdint>
#include <memory>

#include "engine/OrbBasic.h"
#include "engine/OrbPoint.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

// A render target that members draw into, and the display container that shows it on the
// stage, magnified by zoom about its centre. It clears to bgColor at the start of each frame.
class OrbCamera : public OrbBasic {
 public:
  // Zoom used for a camera made with zoom 0.
  static double defaultZoom;

  OrbCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom = 0);

  double x;
  double y;
  uint32_t width;
  uint32_t height;
  std::shared_ptr<OrbPoint> scroll = std::make_shared<OrbPoint>();
  std::shared_ptr<rt::BitmapData> buffer;
  uint32_t bgColor;

  // Covers the whole buffer; with blending a translucent colour is laid over what is there.
  void fill(uint32_t color, bool blendAlpha = true);
  // Lays the frame's overlays over the buffer.
  virtual void drawFX() {}

  double zoom() const { return _zoom; }
  void zoom(double value);
  std::shared_ptr<rt::Sprite> getContainerSprite() const { return _flashSprite; }
  // The container's place on the stage when no effect moves it.
  void placeContainer();

  void destroy() override;

 protected:
  double _zoom = 0;
  std::shared_ptr<rt::Sprite> _flashSprite;
  std::shared_ptr<rt::Bitmap> _flashBitmap;
  double _flashOffsetX;
  double _flashOffsetY;
  std::shared_ptr<rt::BitmapData> _fill;
  OrbPoint _fxShakeOffset;
};
