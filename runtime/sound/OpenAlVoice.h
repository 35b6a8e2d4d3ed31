#pragma once

// Runtime-internal: one voice of an OpenAlSoundOutput.

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/sound/SoundOutput.h"

namespace rt {

class OpenAlSoundOutput;

// The OpenAL objects a voice plays with: a mono source hard left and one hard right, and
// any buffers made for this voice alone.
struct OpenAlSources {
  std::array<ALuint, 2> sources{};
  std::vector<ALuint> ownBuffers;
  std::shared_ptr<const PcmData> pcm;  // keeps the shared buffers in use
};

class OpenAlVoice : public SoundVoice {
 public:
  OpenAlVoice(OpenAlSoundOutput& output, OpenAlSources sources, int64_t endFrame);
  ~OpenAlVoice() override;

  void setGains(double left, double right) override;
  void finish() override;

  // Output frame at which the voice falls silent; a loopback render stops it right there.
  int64_t endFrame() const { return endFrame_; }
  void halt();
  // Moves the voice on by this many frames of an output at outputRate, as if they had been
  // heard: a looping voice wraps round, a one-shot passing its end stops.
  void skip(int64_t outputFrames, int outputRate);

 private:
  OpenAlSoundOutput& output_;
  OpenAlSources al_;
  int64_t endFrame_;
  bool finishing_ = false;
};

}  // namespace rt
