#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/sound/SoundOutput.h"

namespace web {

// The deterministic mode's sound: our own mix of the voices, rendered on the player's clock
// at 44100 Hz stereo and handed to a sink, for a page that has no loopback device. Like the
// desktop runner's, a voice started at clock time t starts at output frame t × 44.1 and a
// looping voice ends exactly at its last frame; gain changes apply at once.
class CaptureSoundOutput : public rt::SoundOutput {
 public:
  static constexpr int kRate = 44100;
  using Sink = std::function<void(const int16_t* samples, size_t frames)>;

  explicit CaptureSoundOutput(Sink sink);
  ~CaptureSoundOutput() override;

  std::unique_ptr<rt::SoundVoice> start(const Request& request) override;
  void advanceTo(int64_t ms) override;

  // What a voice plays, shared with its handle.
  struct Playing {
    Request request;
    int64_t startFrame = 0;
    int64_t endFrame = 0;  // output frame after its last repeat
    bool stopped = false;
  };

 private:
  void render(int64_t frames);

  Sink sink_;
  int64_t rendered_ = 0;
  std::vector<std::shared_ptr<Playing>> playing_;
  std::vector<float> mix_;
  std::vector<int16_t> pcm_;
};

}  // namespace web
