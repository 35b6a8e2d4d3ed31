#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/Movie.h"
#include "runtime/player/Clock.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

// Plays one movie: reads it, creates its document class on the stage, and turns frames and
// input into the content's events. Everything happens on the caller's thread; input given
// between two calls of frame() is delivered at once, in order, between those frames.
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

  // Loads a movie into layer 0, replacing the root movie. On failure the stage shows the
  // error in one line and the call returns false.
  bool loadMovie(const std::string& path);
  bool loadMovieBytes(const std::vector<uint8_t>& bytes);
  const std::string& error() const { return error_; }
  std::shared_ptr<const Movie> movie() const { return movie_; }

  Stage& stage() { return *stage_; }
  const Clock& clock() const { return *clock_; }
  int64_t timer() const { return clock_->nowMs(); }
  SoundMixer& sound() { return *sound_; }

  // One display frame: the sound brought up to the clock (its completion events sent),
  // then the enter-frame event to every listener.
  void frame();

  // Input in stage pixels and classic key codes.
  void mouseMove(double x, double y);
  void mouseDown();
  void mouseUp();
  void mouseWheel(int delta);
  void keyDown(uint32_t keyCode, uint32_t charCode = 0);
  void keyUp(uint32_t keyCode, uint32_t charCode = 0);
  void activate();
  void deactivate();

  // Draws the stage (background, display list, any error line) into a stage-sized picture.
  void render(BitmapData& target) const;

 private:
  void fail(const std::string& message);
  void start(std::shared_ptr<const Movie> movie);
  void unload();
  void sendMouse(const char* type, int delta = 0);

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<SoundMixer> sound_;
  std::shared_ptr<Stage> stage_;
  std::shared_ptr<const Movie> movie_;
  std::shared_ptr<DisplayObject> document_;
  std::string error_;
};

}  // namespace rt
