#pragma once

// Runtime-internal: the sound output of the headless runner and of tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/sound/OpenAlSoundOutput.h"

namespace rt {

// OpenAL Soft's loopback device: nothing reaches a speaker; the mix is rendered on demand
// up to the player's clock, 44100 Hz stereo, and handed to an optional sink. A run is
// repeatable: a voice started at clock time t starts at output frame t × 44.1, and a
// looping voice is stopped exactly at its last frame. A gain change, a start inside a sound
// included, is heard in full kSettleFrames (1.5 ms) after the clock time it was made.
// One catch-up renders at most kMaxCatchUpFrames (2 s): when the clock jumps further, the
// part before that is skipped, unheard and not given to the sink, its voices moved on
// through it as if played and those ending in it stopped.
class LoopbackSoundOutput : public OpenAlSoundOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int64_t kSettleFrames = 64;
  static constexpr int64_t kMaxCatchUpFrames = 2 * kRate;
  // Receives the mix as interleaved 16-bit stereo frames, in order.
  using Sink = std::function<void(const int16_t* samples, size_t frames)>;

  // None when OpenAL Soft offers no loopback device.
  static std::unique_ptr<LoopbackSoundOutput> open(Sink sink = nullptr);

  void advanceTo(int64_t ms) override;
  int64_t renderedFrames() const { return rendered_; }

 protected:
  int64_t endFrameOf(const Request& request) const override;
  void changed() override { changed_ = true; }

 private:
  LoopbackSoundOutput(ALCdevice* device, const ALCint* attributes, Sink sink);
  void render(int64_t frames);
  void skipTo(int64_t frame);

  Sink sink_;
  int64_t rendered_ = 0;
  bool changed_ = false;
};

}  // namespace rt
