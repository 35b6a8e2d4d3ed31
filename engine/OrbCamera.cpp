/*
 * Keeps a camera's pixel buffer and the container that shows it, and runs the flash, fade and
 * shake effects. The calls that start an effect only store its settings; update advances it by the
 * elapsed time, and drawFX then tints the buffer or shifts the container. The flash and fade
 * strengths double as running flags, with zero or less meaning idle. The bitmap is centred on the
 * container's origin, so zoom and rotation work about the middle of the picture.
 */
#include "engine/OrbCamera.h"

#include <limits>

#include "engine/OrbG.h"
#include "engine/OrbSprite.h"

namespace {

// Close to 1/255: a full channel of 255 gives 0.9996.
constexpr double kColorFactor = 0.00392;
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

// A duration of zero or less would divide by zero or run backwards. The smallest positive value
// makes the effect finish at the first update in which time passes.
double positive(double duration) {
  return duration <= 0 ? kSmallest : duration;
}

}  // namespace

double OrbCamera::defaultZoom = 1;

OrbCamera::OrbCamera(int32_t nx, int32_t ny, int32_t w, int32_t h, double z)
    : x(nx),
      y(ny),
      width(uint32_t(w)),
      height(uint32_t(h)),
      bgColor(OrbG::bgColor()),
      _flashSprite(rt::Sprite::create()),
      _flashRect{0, 0, double(w), double(h)} {
  screen = std::make_shared<OrbSprite>();
  screen->makeGraphic(width, height, 0, true);
  screen->setOriginToCorner();
  buffer = screen->pixels();
  _flashBitmap = rt::Bitmap::create(buffer);
  // Half the size to the left and up puts the middle of the buffer on the container's origin.
  _flashBitmap->x = -double(width) * 0.5;
  _flashBitmap->y = -double(height) * 0.5;
  // The zoom must be set before the offsets, which depend on it. With a width of 320 and a zoom of
  // 2 the offset is 320, and the bitmap's left edge, 160 * 2 left of the origin, lands exactly on
  // x.
  zoom(z);
  _flashOffsetX = double(width) * 0.5 * _zoom;
  _flashOffsetY = double(height) * 0.5 * _zoom;
  placeContainer();
  _flashSprite->addChild(_flashBitmap);
  _fill = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
}

void OrbCamera::update() {
  // A finished fade stays at 1 and keeps covering the picture until stopFX or a forced fade. With
  // a duration of 1 and steps of 0.02 it takes about 50 updates.
  if (_fxFadeAlpha > 0 && _fxFadeAlpha < 1) {
    _fxFadeAlpha += OrbG::elapsed / _fxFadeDuration;
    if (_fxFadeAlpha >= 1) {
      _fxFadeAlpha = 1;
      if (_fxFadeComplete) _fxFadeComplete();
    }
  }
  if (_fxFlashAlpha > 0) {
    _fxFlashAlpha -= OrbG::elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
  }
  if (_fxShakeDuration > 0) {
    _fxShakeDuration -= OrbG::elapsed;
    if (_fxShakeDuration <= 0) {
      // The offset is cleared before the callback, so a shake started from there is not turned
      // away as already running.
      _fxShakeOffset.make();
      if (_fxShakeComplete) _fxShakeComplete();
    } else {
      // Maps a random number from 0 to 1 onto both sides of zero: an intensity of 0.05 and a width
      // of 320 give -16 to 16, times the zoom.
      if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_HORIZONTAL_ONLY)
        _fxShakeOffset.x =
            (OrbG::random() * _fxShakeIntensity * width * 2 - _fxShakeIntensity * width) * _zoom;
      if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_VERTICAL_ONLY)
        _fxShakeOffset.y =
            (OrbG::random() * _fxShakeIntensity * height * 2 - _fxShakeIntensity * height) * _zoom;
    }
  }
}

void OrbCamera::fill(uint32_t color, bool blendAlpha) {
  if (!buffer || !_fill) return;
  // An opaque colour, or any colour copied into a transparent buffer, ends up as the colour
  // itself: one pass over the buffer gives what the copy would, without the scratch picture.
  if ((color >> 24) == 0xFF || (!blendAlpha && buffer->transparent())) {
    buffer->fillRect(_flashRect, color);
    return;
  }
  // Left for this path are translucent colours to be blended, and copies into an opaque buffer.
  _fill->fillRect(_flashRect, color);
  buffer->copyPixels(*_fill, _flashRect, _flashPoint, blendAlpha);
}

void OrbCamera::overlay(uint32_t color, double share) {
  uint32_t a = color >> 24;
  // An alpha byte of 0 or of 128 and above counts as fully opaque; only 1 to 127 is kept. At a
  // share of 0.5, 0x00FFFFFF is laid on with alpha 127 and 0x40FFFFFF with 32.
  if (a == 0 || a >= 128) a = 255;
  const auto alpha = uint32_t(double(a) * share);
  fill((alpha << 24) | (color & 0xFFFFFF), true);
}

void OrbCamera::drawFX() {
  if (_fxFlashAlpha > 0) overlay(_fxFlashColor, _fxFlashAlpha);
  // Laid on after the flash, so a complete fade in an opaque colour hides it.
  if (_fxFadeAlpha > 0) overlay(_fxFadeColor, _fxFadeAlpha);
  if (_fxShakeOffset.x != 0 || _fxShakeOffset.y != 0) {
    _flashSprite->x = x + _flashOffsetX + _fxShakeOffset.x;
    _flashSprite->y = y + _flashOffsetY + _fxShakeOffset.y;
  }
}

void OrbCamera::fade(uint32_t color, double duration, OrbCallback onComplete, bool force) {
  // Without force, a finished fade blocks a new one just as a running one does.
  if (!force && _fxFadeAlpha > 0) return;
  _fxFadeColor = color;
  _fxFadeDuration = positive(duration);
  _fxFadeComplete = std::move(onComplete);
  // Has to be above zero for update to advance it, yet adds nothing visible.
  _fxFadeAlpha = kSmallest;
}

void OrbCamera::flash(uint32_t color, double duration, OrbCallback onComplete, bool force) {
  if (!force && _fxFlashAlpha > 0) return;
  _fxFlashColor = color;
  _fxFlashDuration = positive(duration);
  _fxFlashComplete = std::move(onComplete);
  _fxFlashAlpha = 1;
}

void OrbCamera::shake(double intensity, double duration, OrbCallback onComplete, bool force,
                      uint32_t direction) {
  // A shake counts as running by its offset, not its time left, so one started before the next
  // update simply replaces the last.
  if (!force && (_fxShakeOffset.x != 0 || _fxShakeOffset.y != 0)) return;
  _fxShakeIntensity = intensity;
  _fxShakeDuration = duration;
  _fxShakeComplete = std::move(onComplete);
  _fxShakeDirection = direction;
  _fxShakeOffset.make();
}

void OrbCamera::stopFX() {
  _fxFlashAlpha = 0;
  _fxFadeAlpha = 0;
  _fxShakeDuration = 0;
  // A stopped shake must not keep moving the container at the next drawFX.
  _fxShakeOffset.make();
  // Back where the camera belongs at any zoom: the container's origin is the buffer's centre.
  placeContainer();
}

void OrbCamera::zoom(double value) {
  // Zero asks for the default zoom. The offsets are left alone, so the picture grows or shrinks
  // about its centre.
  _zoom = value == 0 ? defaultZoom : value;
  setScale(_zoom, _zoom);
}

void OrbCamera::alpha(double value) {
  if (_flashBitmap) _flashBitmap->alpha = value;
}

void OrbCamera::angle(double degrees) {
  _flashSprite->rotation = degrees;
}

void OrbCamera::color(uint32_t rgb) {
  _color = rgb & 0xFFFFFF;
  if (!_flashBitmap) return;
  // Each channel becomes a multiplier: 0xFF8000 gives about 1 for red, 0.502 for green and 0 for
  // blue.
  _flashBitmap->colorTransform.redMultiplier = double((_color >> 16) & 0xFF) * kColorFactor;
  _flashBitmap->colorTransform.greenMultiplier = double((_color >> 8) & 0xFF) * kColorFactor;
  _flashBitmap->colorTransform.blueMultiplier = double(_color & 0xFF) * kColorFactor;
}

void OrbCamera::antialiasing(bool value) {
  if (_flashBitmap) _flashBitmap->smoothing = value;
}

void OrbCamera::setScale(double scaleX, double scaleY) {
  _flashSprite->scaleX = scaleX;
  _flashSprite->scaleY = scaleY;
}

void OrbCamera::placeContainer() {
  _flashSprite->x = x + _flashOffsetX;
  _flashSprite->y = y + _flashOffsetY;
}

// Once the buffer is gone, fill returns early and the bitmap setters do nothing. The container
// itself is kept, so position, scale and angle can still be set.
void OrbCamera::destroy() {
  if (screen) screen->destroy();
  screen.reset();
  if (_flashSprite && _flashBitmap) _flashSprite->removeChild(_flashBitmap);
  _flashBitmap.reset();
  buffer.reset();
  _fill.reset();
  _fxFadeComplete = _fxFlashComplete = _fxShakeComplete = nullptr;
}
