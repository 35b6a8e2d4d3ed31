#pragma once

#include <cstdint>
#include <memory>

#include "runtime/sound/PcmData.h"

namespace rt {

// One sound being heard: stops when destroyed, unless finish() was called first.
class SoundVoice {
 public:
  virtual ~SoundVoice() = default;
  // Speaker levels, 0..1; they take effect at once.
  virtual void setGains(double left, double right) = 0;
  // The clock says the voice has played to its end: an output that runs behind the clock
  // lets it play out rather than cut its last moments.
  virtual void finish() {}
};

// Where the mixer's sounds are heard. Timing is the mixer's business: an output only plays
// what it is given from the moment it is given it, and one that renders on demand catches
// up to the player's clock in advanceTo().
class SoundOutput {
 public:
  struct Request {
    std::shared_ptr<const PcmData> pcm;
    uint32_t from = 0;  // first frame of every repeat
    int loops = 1;      // plays [from, end) this many times
    double left = 1, right = 1;
  };

  virtual ~SoundOutput() = default;
  virtual std::unique_ptr<SoundVoice> start(const Request& request) = 0;
  // Everything due up to this time (ms on the player's clock) is mixed.
  virtual void advanceTo(int64_t ms) { (void)ms; }

  // The sound device through OpenAL Soft, or a silent output when there is none.
  static std::unique_ptr<SoundOutput> forDevice();
  // OpenAL Soft's loopback device, rendering on the player's clock (see
  // LoopbackSoundOutput), or a silent output when it cannot be opened.
  static std::unique_ptr<SoundOutput> forClock();
};

// Plays nothing; positions and completions still follow the clock, which the mixer keeps.
class SilentSoundOutput : public SoundOutput {
 public:
  std::unique_ptr<SoundVoice> start(const Request& request) override;
};

}  // namespace rt
