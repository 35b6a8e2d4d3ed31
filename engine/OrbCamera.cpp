#include "engine/OrbCamera.h"

#include "engine/OrbG.h"

double OrbCamera::defaultZoom = 1;

OrbCamera::OrbCamera(int32_t nx, int32_t ny, int32_t w, int32_t h, double z)
    : x(nx),
      y(ny),
      width(uint32_t(w)),
      height(uint32_t(h)),
      buffer(std::make_shared<rt::BitmapData>(w, h, true, 0x00000000)),
      bgColor(OrbG::bgColor()),
      _flashSprite(rt::Sprite::create()),
      _flashBitmap(rt::Bitmap::create(buffer)),
      _fill(std::make_shared<rt::BitmapData>(w, h, true, 0x00000000)) {
  _flashBitmap->x = -double(width) * 0.5;
  _flashBitmap->y = -double(height) * 0.5;
  zoom(z);
  _flashOffsetX = double(width) * 0.5 * _zoom;
  _flashOffsetY = double(height) * 0.5 * _zoom;
  placeContainer();
  _flashSprite->addChild(_flashBitmap);
}

void OrbCamera::fill(uint32_t color, bool blendAlpha) {
  if (!buffer || !_fill) return;
  _fill->fillRect(_fill->rect(), color);
  buffer->copyPixels(*_fill, _fill->rect(), {0, 0}, blendAlpha);
}

void OrbCamera::zoom(double value) {
  _zoom = value == 0 ? defaultZoom : value;
  _flashSprite->scaleX = _flashSprite->scaleY = _zoom;
}

void OrbCamera::placeContainer() {
  _flashSprite->x = x + _flashOffsetX;
  _flashSprite->y = y + _flashOffsetY;
}

void OrbCamera::destroy() {
  if (_flashSprite && _flashBitmap) _flashSprite->removeChild(_flashBitmap);
  _flashBitmap.reset();
  buffer.reset();
  _fill.reset();
}
