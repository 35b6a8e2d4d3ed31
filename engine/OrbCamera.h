#pragma once

#include <cstdint>
#include <memory>

#include "engine/OrbBasic.h"
#include "engine/OrbCallback.h"
#include "engine/OrbPoint.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

class OrbSprite;

// A render target that members draw into, and the display container that shows it on the
// stage, magnified by zoom about its centre. It clears to bgColor at the start of each frame
// and lays a flash and a fade over each finished frame; a shake moves its container.
class OrbCamera : public OrbBasic {
 public:
  static constexpr uint32_t SHAKE_BOTH_AXES = 0;
  static constexpr uint32_t SHAKE_HORIZONTAL_ONLY = 1;
  static constexpr uint32_t SHAKE_VERTICAL_ONLY = 2;

  // Zoom used for a camera made with zoom 0.
  static double defaultZoom;

  OrbCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom = 0);

  double x;
  double y;
  uint32_t width;
  uint32_t height;
  std::shared_ptr<OrbPoint> scroll = std::make_shared<OrbPoint>();
  std::shared_ptr<rt::BitmapData> buffer;
  // The sprite whose picture is the buffer.
  std::shared_ptr<OrbSprite> screen;
  uint32_t bgColor;

  // Advances the fade, flash and shake by one step.
  void update() override;
  // Covers the whole buffer; with blending a translucent colour is laid over what is there.
  void fill(uint32_t color, bool blendAlpha = true);
  // Lays the flash, then the fade over the buffer, and moves the container by the shake.
  virtual void drawFX();

  // Fade and flash ignore a call while one has run on this camera, unless forced. A duration
  // of 0 or less ends the effect at the next update.
  void fade(uint32_t color = 0xFF000000, double duration = 1, OrbCallback onComplete = nullptr,
            bool force = false);
  void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, OrbCallback onComplete = nullptr,
             bool force = false);
  void shake(double intensity = 0.05, double duration = 0.5, OrbCallback onComplete = nullptr,
             bool force = true, uint32_t direction = SHAKE_BOTH_AXES);
  void stopFX();

  double zoom() const { return _zoom; }
  // 0 takes defaultZoom.
  void zoom(double value);
  double alpha() const { return _flashBitmap ? _flashBitmap->alpha : 0; }
  void alpha(double value);
  double angle() const { return _flashSprite->rotation; }
  void angle(double degrees);
  uint32_t color() const { return _color; }
  void color(uint32_t rgb);
  bool antialiasing() const { return _flashBitmap && _flashBitmap->smoothing; }
  void antialiasing(bool value);
  OrbPoint getScale() const { return OrbPoint(_flashSprite->scaleX, _flashSprite->scaleY); }
  void setScale(double scaleX, double scaleY);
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
  rt::Rectangle _flashRect;
  rt::Point _flashPoint;
  std::shared_ptr<rt::BitmapData> _fill;
  uint32_t _color = 0xFFFFFF;

  uint32_t _fxFadeColor = 0;
  double _fxFadeDuration = 0;
  OrbCallback _fxFadeComplete;
  double _fxFadeAlpha = 0;
  uint32_t _fxFlashColor = 0;
  double _fxFlashDuration = 0;
  OrbCallback _fxFlashComplete;
  double _fxFlashAlpha = 0;
  double _fxShakeIntensity = 0;
  double _fxShakeDuration = 0;
  OrbCallback _fxShakeComplete;
  OrbPoint _fxShakeOffset;
  uint32_t _fxShakeDirection = SHAKE_BOTH_AXES;

 private:
  // One overlay of the colour at the share of its alpha byte; 0 and 128 and more count as 255.
  void overlay(uint32_t color, double share);
};
