#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/movie/Movie.h"
#include "runtime/player/Clock.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundOutput.h"

namespace rt {

class DecodedSound;

// The player's sound: keeps the playing channels on the player's clock and has the output
// play them. update() runs before each frame (Player::frame); it brings the output up to
// the clock and sends the completion events that fell due, so they arrive between frames.
// Starting, stopping and changing a channel first bring the output up to the clock too, so
// a change is heard at the clock time it was made.
class SoundMixer {
 public:
  SoundMixer(std::shared_ptr<const Clock> clock, std::unique_ptr<SoundOutput> output);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // The mixer Sound::play uses: the last one made or made current.
  static SoundMixer* current();
  void makeCurrent() { currentMixer = this; }

  void update();
  // Stops every channel, without completion events.
  void stopAll();
  // Starts decoding every sound of the movie in the background and keeps the results, so
  // the first play of a sound seldom waits for its decoding. Replaces the last movie's.
  void prefetch(const Movie& movie);

  int64_t nowMs() const { return clock_->nowMs(); }
  SoundOutput& output() { return *output_; }
  size_t channelCount() const { return channels_.size(); }

  // Starts a channel over [startTime, length) of the sound, `loops` times; none when the
  // output cannot take another voice. Sound::play checks the arguments.
  std::shared_ptr<SoundChannel> start(std::shared_ptr<const PcmData> pcm, double startTime,
                                      double length, int loops, const SoundTransform& transform);

 private:
  friend class SoundChannel;
  void syncOutput();
  std::shared_ptr<SoundChannel> stopping(SoundChannel& channel);

  static inline SoundMixer* currentMixer = nullptr;
  std::shared_ptr<const Clock> clock_;
  std::unique_ptr<SoundOutput> output_;
  std::vector<std::shared_ptr<SoundChannel>> channels_;  // playing, in start order
  std::vector<std::shared_ptr<DecodedSound>> prefetched_;
};

}  // namespace rt
