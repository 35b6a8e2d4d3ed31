#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/PixelArea.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageChanges.h"
#include "runtime/display/StageFrame.h"
#include "runtime/events/MouseRouter.h"
#include "runtime/movie/Movie.h"
#include "runtime/player/Clock.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

class TextField;

// Plays one movie: reads it, creates its document class on the stage, and turns frames and
// input into the content's events. Everything happens on the caller's thread; input given
// between two calls of frame() is delivered at once, in order, between those frames. Work
// queued for later (file dialogs and their results) runs at the start of the next frame,
// before its enter-frame event; after that event the pointer is checked against objects
// that moved under it. One exception keeps quick taps: a release that follows its press
// with no frame between them is held back and delivered just after the next frame, so
// content that polls the button once a frame sees it pressed before it sees it released;
// the pointer's moves, wheel turns and leaving that came after such a release wait with it,
// so the release lands where it was made.
class Player {
 public:
  // Sound goes to the given output; without one, to OpenAL Soft's loopback device on the
  // clock, which keeps runs on a virtual clock repeatable.
  explicit Player(std::shared_ptr<Clock> clock, std::unique_ptr<SoundOutput> sound = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The player whose content is running (the last one made); none before the first.
  static Player* current();
  // A fresh copy of the picture bound to the class name in the running movie; none when no
  // movie runs or it holds no such picture.
  static std::shared_ptr<BitmapData> embeddedImage(const std::string& className);

  // Loads a movie into layer 0, replacing the root movie. On failure (a file it cannot
  // read, or too little memory to load it) the stage shows the error in one line and the
  // call returns false.
  bool loadMovie(const std::string& path);
  bool loadMovieBytes(const std::vector<uint8_t>& bytes);
  const std::string& error() const { return error_; }
  std::shared_ptr<const Movie> movie() const { return movie_; }

  Stage& stage() { return *stage_; }
  const Clock& clock() const { return *clock_; }
  int64_t timer() const { return clock_->nowMs(); }
  SoundMixer& sound() { return *sound_; }

  // One display frame: queued work, the sound brought up to the clock (its completion
  // events sent), the enter-frame event to every listener, the pointer's over and out
  // events for what moved, then a release held back from before the frame.
  void frame();

  // Input in stage pixels and classic key codes. Mouse events go to the object under the
  // pointer and bubble to the stage (see MouseRouter); key events go to the stage.
  void mouseMove(double x, double y);
  void mouseDown();
  void mouseUp();
  void mouseWheel(int delta);
  void mouseLeave();
  // The object under the pointer, or none while the pointer is off the player.
  std::shared_ptr<DisplayObject> pointerTarget() const { return mouse_->over(); }
  // Shift, Control and Alt (16, 17, 18) also set the modifiers the following events report,
  // until released or until the player is deactivated.
  void keyDown(uint32_t keyCode, uint32_t charCode = 0);
  void keyUp(uint32_t keyCode, uint32_t charCode = 0);
  // The modifiers as the window saw them with a pointer event.
  void setModifiers(const Modifiers& modifiers);
  void activate();
  void deactivate();

  // Draws the stage (background, display list, any error line) into a stage-sized picture.
  void render(BitmapData& target) const;
  // Draws it likewise, and tells which stage pixels can differ from the frame the last call
  // of renderChanges drew (see StageChanges), or nothing when that cannot be told cheaply.
  // One shell that shows every frame it draws calls it, and nothing else does. A target that
  // still holds one of the last frames it drew is painted again only where that frame
  // differs from this one.
  std::optional<PixelArea> renderChanges(BitmapData& target);
  // renderChanges, for a shell that can show a picture scaled up by a whole number as well:
  // a frame that is one opaque picture covering the stage that way is left unpainted, the
  // target keeping what it held, and the picture is handed back instead, with its pixels
  // that changed since the frame before.
  StageFrame renderFrame(BitmapData& target);

 private:
  bool load(const std::function<Movie()>& read);
  void fail(const std::string& message);
  std::shared_ptr<TextField> errorLine(int stageWidth) const;
  void paintStage(Canvas& canvas, int width) const;
  StageFrame renderTold(BitmapData& target, bool pictureAlone);
  void start(std::shared_ptr<const Movie> movie);
  void unload();
  void setStage(std::shared_ptr<Stage> stage);
  void trackModifier(uint32_t keyCode, bool down);
  void sendKey(const char* type, uint32_t keyCode, uint32_t charCode);
  void releaseHeldButton();
  // Delivers pointer input now, or after a held release when one waits.
  void pointerInput(std::function<void()> input);

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<SoundMixer> sound_;
  std::shared_ptr<Stage> stage_;
  StageChanges changes_;
  std::unique_ptr<MouseRouter> mouse_;
  Modifiers modifiers_;
  bool pressedSinceFrame_ = false;
  bool releaseHeld_ = false;
  // Pointer input that came after the held release, in order.
  std::vector<std::function<void()>> afterRelease_;
  std::shared_ptr<const Movie> movie_;
  std::shared_ptr<DisplayObject> document_;
  std::string error_;
};

}  // namespace rt
