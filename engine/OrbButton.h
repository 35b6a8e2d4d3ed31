#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbCallback.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventDispatcher.h"

class Mouse;
class OrbSound;
namespace rt {
class MouseEvent;
}

// A sprite that reacts to the mouse: three looks (normal, highlighted, pressed) from the
// frames of its picture, an optional label that fades and shifts with the look, and a
// callback and a sound for pointer over, pointer out, press and release. Hover and press are
// polled once a step; the release comes from the mouse-up event (OrbG.mouse's events), between
// steps.
class OrbButton : public OrbSprite {
 public:
  static constexpr uint32_t NORMAL = 0;
  static constexpr uint32_t HIGHLIGHT = 1;
  static constexpr uint32_t PRESSED = 2;
  static constexpr const char* ImgDefaultButton = "OrbButton_ImgDefaultButton";
  static constexpr const char* SndBeep = "OrbGame_SndBeep";

  // A label text (the empty one included) gives the button a label.
  explicit OrbButton(double x = 0, double y = 0,
                     const std::optional<std::string>& labelText = std::nullopt,
                     OrbCallback onClick = nullptr);
  ~OrbButton() override;

  std::shared_ptr<OrbText> label;
  std::shared_ptr<OrbPoint> labelOffset;
  OrbCallback onUp;
  OrbCallback onDown;
  OrbCallback onOver;
  OrbCallback onOut;
  uint32_t status = NORMAL;
  std::shared_ptr<OrbSound> soundOver;
  std::shared_ptr<OrbSound> soundOut;
  std::shared_ptr<OrbSound> soundDown;
  std::shared_ptr<OrbSound> soundUp;

  void preUpdate() override;
  void update() override;
  void draw() override;
  void destroy() override;

  // A sound class not given leaves that sound as it was.
  void setSounds(const std::optional<std::string>& over = std::nullopt, double overVolume = 1,
                 const std::optional<std::string>& out = std::nullopt, double outVolume = 1,
                 const std::optional<std::string>& down = std::nullopt, double downVolume = 1,
                 const std::optional<std::string>& up = std::nullopt, double upVolume = 1);

  // While on, a highlighted button shows its normal frame.
  bool on() const { return _onToggle; }
  void on(bool value) { _onToggle = value; }

 protected:
  void updateButton();
  void resetHelpers() override;
  void onMouseUp(const rt::MouseEvent& event);
  // The pointer's world position for the camera, into _point.
  void pointerFor(const OrbCamera& camera);
  void removeMouseListener();

  bool _onToggle = false;
  bool _pressed = false;
  bool _initialized = false;

 private:
  std::weak_ptr<Mouse> _listenedMouse;
  rt::EventDispatcher::ListenerId _mouseUpListener = 0;
  // Expires with the button, so a listener left behind does nothing.
  std::shared_ptr<OrbButton*> _self = std::make_shared<OrbButton*>(this);
};
