#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace headless {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The runner's command line.
struct HeadlessOptions {
  // A display frame lasts at most a second of the virtual clock.
  static constexpr int kMaxFrameMs = 1000;
  // Four times the game's stage is already larger than 4K.
  static constexpr int kMaxVideoScale = 4;

  struct Screenshot {
    int frame;
    std::string path;
  };
  std::string content;  // empty: the content file built with the runner
  int frames = 1;
  int frameMs = 33;
  std::optional<uint64_t> seed;
  std::string inputPath;
  // A gameplay record to write at the end of a run recorded from its first frame, or to play
  // from the first frame in place of an input script.
  std::string recordPath;
  std::string replayPath;
  std::vector<Screenshot> screenshots;
  std::string logPath;  // "-" for standard output
  std::string audioOut;
  std::string videoPath;  // .webm or .mp4
  int videoScale = 2;
  bool timing = false;
  // The first frame the timing report counts; earlier ones (reaching a screen) are left out.
  int timingFrom = 1;
  bool help = false;  // print the usage and stop

  // Throws UsageError for anything it cannot take.
  static HeadlessOptions parse(const std::vector<std::string>& args);
  static const char* usage();
};

}  // namespace headless
