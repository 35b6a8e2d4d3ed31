/*
 * Shows one icon whose click flips the global OrbG::visualDebug and whose opacity reflects both
 * that flag and the hover.
 */
#include "engine/system/debug/Vis.h"

#include "engine/OrbG.h"
#include "runtime/player/Player.h"

namespace {

constexpr int kIconSize = 11;

}  // namespace

Vis::Vis() {
  auto image = rt::Player::embeddedImage("OrbDebugger_IconBounds");
  if (!image) image = std::make_shared<rt::BitmapData>(kIconSize, kIconSize, true, 0);
  _icon = rt::Bitmap::create(std::move(image));
  addChild(_icon);
  updateIcon();
}

void Vis::pointerMoved(double lx, double ly) {
  _over = lx >= 0 && lx <= kIconSize && ly >= 0 && ly <= kIconSize;
  updateIcon();
}

void Vis::pointerPressed(double lx, double ly) {
  pointerMoved(lx, ly);
  _pressed = _over;
}

// Press and release must both fall on the icon. The flip comes before updateIcon, which reads the
// flag to choose the opacity.
void Vis::pointerReleased() {
  if (_pressed && _over) OrbG::visualDebug = !OrbG::visualDebug;
  _pressed = false;
  updateIcon();
}

void Vis::updateIcon() {
  if (OrbG::visualDebug)
    _icon->alpha = _over ? 1 : 0.9;
  else
    _icon->alpha = _over ? 0.6 : 0.5;
}
