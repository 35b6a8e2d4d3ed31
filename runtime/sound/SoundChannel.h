#pragma once

#include <cstdint>
#include <memory>

#include "runtime/events/EventDispatcher.h"
#include "runtime/sound/PcmData.h"
#include "runtime/sound/SoundOutput.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

class SoundMixer;

// One playing of a Sound, made by Sound::play. Its position follows the player's clock:
// milliseconds from the sound's start, counting on through the repeats (a sound looped
// from 0 reports 2.5 lengths halfway through its third pass). It sends
// Event::SOUND_COMPLETE once, between frames, after its last repeat; stop() sends nothing.
// After it ends, by either way, the position keeps its last value.
class SoundChannel : public EventDispatcher {
 public:
  struct Start {
    SoundMixer* mixer = nullptr;
    std::shared_ptr<const PcmData> pcm;
    double startTime = 0;  // ms from the sound's start
    double length = 0;     // ms, the whole sound
    int loops = 1;
    int64_t startedMs = 0;  // on the player's clock
    SoundTransform transform;
    std::unique_ptr<SoundVoice> voice;
  };
  explicit SoundChannel(Start start);
  ~SoundChannel() override;

  double position() const;
  void stop();
  const SoundTransform& soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& transform);
  // Peak levels of what the channel plays right now, after its transform: 0..1.
  double leftPeak() const;
  double rightPeak() const;
  // Both, found together.
  struct Peaks {
    double left = 0, right = 0;
  };
  Peaks peaks() const;
  bool playing() const { return voice_ != nullptr; }

  // The sample frame of the sound at a time from its start.
  static uint32_t frameAt(const PcmData& pcm, double ms);

 private:
  friend class SoundMixer;
  double positionAt(int64_t nowMs) const;
  double endMs() const;  // clock time of completion
  void end(double finalPosition, bool finished);
  // The peaks before the transform.
  Peaks rawPeaks() const;

  SoundMixer* mixer_;
  std::shared_ptr<const PcmData> pcm_;
  double startTime_;
  double length_;
  int loops_;
  int64_t startedMs_;
  SoundTransform transform_;
  std::unique_ptr<SoundVoice> voice_;
  double lastPosition_ = 0;
};

}  // namespace rt
