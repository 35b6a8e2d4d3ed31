/*
 * Each step, updateButton compares the pointer with the button through each of its cameras, moves
 * status between its three values, fires the callbacks and picks the frame; update then styles the
 * label to match that frame. Releases take another path: preUpdate registers onMouseUp with the
 * mouse, and it acts only while status is PRESSED. Moving off the button returns status to NORMAL,
 * so a release out there fires nothing.
 */
#include "engine/OrbButton.h"

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbSound.h"
#include "engine/system/input/Mouse.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace {

void playSound(const std::shared_ptr<OrbSound>& sound) {
  if (sound) sound->play(true);
}

void destroySound(std::shared_ptr<OrbSound>& sound) {
  if (sound) sound->destroy();
  sound.reset();
}

void loadSound(std::shared_ptr<OrbSound>& slot, const std::optional<std::string>& soundClass,
               double volume) {
  if (!soundClass) return;
  slot = OrbG::loadSound(*soundClass, volume);
}

void call(const OrbCallback& callback) {
  if (callback) callback();
}

}  // namespace

OrbButton::OrbButton(double nx, double ny, const std::optional<std::string>& labelText,
                     OrbCallback onClick)
    : OrbSprite(nx, ny) {
  if (labelText) {
    label = std::make_shared<OrbText>(0, 0, 80, *labelText);
    label->setFormat(std::nullopt, 8, 0x333333, "center");
    labelOffset = std::make_shared<OrbPoint>(-1, 3);
  }
  loadGraphic(ImgDefaultButton, true, false, 80, 20);
  onUp = std::move(onClick);
}

OrbButton::~OrbButton() {
  // Covers a button dropped without destroy(); after destroy() this call does nothing.
  removeMouseListener();
}

void OrbButton::resetHelpers() {
  OrbSprite::resetHelpers();
  // The label's text is centred, so its width has to follow the button's.
  if (label) label->width = width;
}

void OrbButton::preUpdate() {
  OrbSprite::preUpdate();
  // The stage and the mouse may not exist when the button is made, so registration is tried at
  // each step until both do.
  if (_initialized || OrbG::stage() == nullptr || !OrbG::mouse) return;
  std::weak_ptr<OrbButton*> self = _self;
  _mouseUpListener =
      OrbG::mouse->events.addEventListener(rt::MouseEvent::MOUSE_UP, [self](rt::Event& e) {
        if (const auto button = self.lock()) (*button)->onMouseUp(static_cast<rt::MouseEvent&>(e));
      });
  // Remembered weakly, so that removal reaches the mouse listened to even if OrbG::mouse has been
  // replaced, without keeping that mouse alive.
  _listenedMouse = OrbG::mouse;
  _initialized = true;
}

void OrbButton::update() {
  updateButton();
  if (!label) return;
  // The frame is tested rather than status, so a button that is toggled on and highlighted gets
  // the dimmer label of the normal look.
  if (frame() == HIGHLIGHT) {
    label->alpha(1);
  } else if (frame() == PRESSED) {
    label->alpha(0.5);
    // This does not add up over the steps, because updateButton sets the label's position afresh
    // each time: a button at y 100 with the offset of 3 has its label at 104 for as long as it is
    // pressed.
    label->y++;
  } else {
    label->alpha(0.8);
  }
}

void OrbButton::pointerFor(const OrbCamera& camera) {
  const auto world = OrbG::mouse->getWorldPosition(&camera);
  _point.make(world->x, world->y);
}

// A hidden or absent mouse leaves status as it was; the label and the frame are still brought up
// to date.
void OrbButton::updateButton() {
  if (OrbG::mouse && OrbG::mouse->visible()) {
    const OrbCameraList& list = cameraList();
    bool offAll = true;
    const size_t n = list.size();
    // Callbacks run inside this loop and may change the camera list, hence the fixed count, the
    // second size test and the camera pointer held by value.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
      const std::shared_ptr<OrbCamera> camera = list[i];
      if (!camera) continue;
      // One pointer position can be a different world point in each camera, so it is worked out
      // per camera.
      pointerFor(*camera);
      const OrbPoint pointer = _point;
      if (!overlapsPoint(pointer, true, camera.get())) continue;
      offAll = false;
      if (OrbG::mouse->justPressed()) {
        // Set before the NORMAL test below, so a press in the same step the pointer arrives goes
        // straight to PRESSED without calling onOver.
        status = PRESSED;
        call(onDown);
        playSound(soundDown);
      }
      if (status == NORMAL) {
        status = HIGHLIGHT;
        call(onOver);
        playSound(soundOver);
      }
    }
    if (offAll) {
      if (status != NORMAL) {
        // onOut runs before the reset and can still see whether the button was highlighted or
        // pressed.
        call(onOut);
        playSound(soundOut);
      }
      status = NORMAL;
    }
  }
  if (label) {
    label->x = x;
    label->y = y;
    if (labelOffset) {
      label->x += labelOffset->x;
      label->y += labelOffset->y;
    }
  }
  frame(status == HIGHLIGHT && _onToggle ? NORMAL : status);
}

void OrbButton::draw() {
  OrbSprite::draw();
  if (label && label->visible) {
    // Copied at each draw so that the label scrolls with the button and appears in the same
    // cameras.
    label->scrollFactor = scrollFactor;
    label->cameras = cameras;
    label->draw();
  }
}

void OrbButton::onMouseUp(const rt::MouseEvent&) {
  if (!exists || !visible || !active || status != PRESSED) return;
  call(onUp);
  playSound(soundUp);
}

void OrbButton::setSounds(const std::optional<std::string>& over, double overVolume,
                          const std::optional<std::string>& out, double outVolume,
                          const std::optional<std::string>& down, double downVolume,
                          const std::optional<std::string>& up, double upVolume) {
  loadSound(soundOver, over, overVolume);
  loadSound(soundOut, out, outVolume);
  loadSound(soundDown, down, downVolume);
  loadSound(soundUp, up, upVolume);
}

void OrbButton::removeMouseListener() {
  if (const auto mouse = _listenedMouse.lock()) mouse->events.removeEventListener(_mouseUpListener);
  _listenedMouse.reset();
}

void OrbButton::destroy() {
  // The listener goes first, so no mouse event reaches a button that is partly torn down.
  removeMouseListener();
  if (label) label->destroy();
  label.reset();
  // Also lets go of whatever the callbacks captured.
  onUp = onDown = onOver = onOut = nullptr;
  destroySound(soundOver);
  destroySound(soundOut);
  destroySound(soundDown);
  destroySound(soundUp);
  OrbSprite::destroy();
}
