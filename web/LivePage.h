#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/display/StageFit.h"
#include "runtime/player/Player.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/ShellInput.h"

namespace web {

// The game as a person plays it in the page: frames on the browser's animation frames at
// the stage's frame rate, the stage fitted to the window, mouse, wheel, keys and touch
// turned into the player's input, focus loss into deactivation, the sound on the page's
// audio device.
class LivePage {
 public:
  LivePage();
  ~LivePage();
  LivePage(const LivePage&) = delete;
  LivePage& operator=(const LivePage&) = delete;

  // Loads the content and starts the frame loop; on failure the page shows the player's
  // one-line error and nothing runs.
  bool start(const std::string& contentPath);

 private:
  static EM_BOOL onAnimationFrame(double timeMs, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* e, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* e, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

  void listen();
  void tick(double nowMs);
  void draw();
  // A point in the canvas's CSS pixels, in the window's device pixels.
  double outputX(double cssX) const;
  double outputY(double cssY) const;
  void setActive(bool active);
  void applyCursor();
  // Tells the page when a record starts or stops playing back.
  void reportReplay();

  std::unique_ptr<rt::Player> player_;
  std::unique_ptr<rt::BitmapData> frame_;
  std::vector<uint8_t> scaled_;
  rt::StageFit fit_;
  rt::ScreenPicture picture_;
  rt::ShellInput input_;
  rt::FramePacer pacer_;
  double lastPersistMs_ = 0;
  long touchId_ = -1;
  bool replaying_ = false;
};

}  // namespace web
