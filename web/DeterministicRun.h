#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/shell/InputScript.h"
#include "runtime/shell/VirtualRun.h"

namespace web {

// The page's deterministic mode: the headless runner's run in the browser. Display frame k
// happens at k × frameMs on a virtual clock, scripted input for frame k is delivered just
// before it, random numbers follow the seed. The log lines, the chosen frames, the frame
// times and the sound's levels go to the page for a test to read (see Page).
class DeterministicRun {
 public:
  struct Options {
    std::optional<uint64_t> seed;
    int frames = 1;
    int frameMs = 33;
    std::vector<rt::InputEvent> input;
    std::vector<int> shots;
    bool timing = false;
  };

  // Reads the options from the page's address: seed, frames, frameMs, input (a script in
  // the headless runner's format), shots (frame numbers, comma-separated), timing=1.
  // Throws std::runtime_error naming what it cannot take.
  static Options fromPage();

  explicit DeterministicRun(Options options);
  ~DeterministicRun();
  // Loads the content and runs the frames a batch at a time between the page's own work;
  // the page learns the end through Page::reportDone.
  void start(const std::string& contentPath);

 private:
  static void onBatch(void* self);
  void runBatch();
  void runFrame();
  void finish(const std::string& error);

  Options options_;
  std::shared_ptr<rt::VirtualClock> clock_;
  std::unique_ptr<rt::Player> player_;
  std::unique_ptr<rt::VirtualRun> run_;
  std::unique_ptr<rt::BitmapData> frame_;
  std::vector<uint8_t> rgba_;
};

}  // namespace web
