/*
 * Keeps one playing's position, gains and peak levels, all worked out from the player's clock
 * rather than asked of the output. Owning a voice is what makes a channel count as playing: end()
 * drops it and freezes the position, whether the mixer finished the channel or stop() was called.
 */
#include "runtime/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

// About one display frame of samples: what a level meter would have seen last.
constexpr uint32_t kPeakWindow = 1024;

}  // namespace

SoundChannel::SoundChannel(Start s)
    : mixer_(s.mixer),
      pcm_(std::move(s.pcm)),
      startTime_(s.startTime),
      length_(s.length),
      loops_(std::max(1, s.loops)),
      startedMs_(s.startedMs),
      transform_(s.transform),
      voice_(std::move(s.voice)),
      lastPosition_(s.startTime) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::positionAt(int64_t nowMs) const {
  const double elapsed = double(nowMs - startedMs_);
  // The clamp holds the position between the start time and the end of the last repeat, even if
  // the mixer updates late.
  return startTime_ + std::clamp(elapsed, 0.0, endMs() - double(startedMs_));
}

double SoundChannel::endMs() const {
  // Started at 5000 with startTime 1000, length 3000 and 2 loops, it ends at 5000 + 2 × 2000 =
  // 9000; at 8000 the position is 4000.
  return double(startedMs_) + double(loops_) * (length_ - startTime_);
}

double SoundChannel::position() const {
  return playing() && mixer_ ? positionAt(mixer_->nowMs()) : lastPosition_;
}

void SoundChannel::stop() {
  if (!playing()) return;
  // The mixer may hold the last reference: keep this channel alive until it has ended.
  const auto keep = mixer_ ? mixer_->stopping(*this) : nullptr;
  end(position(), false);
}

void SoundChannel::end(double finalPosition, bool finished) {
  lastPosition_ = finalPosition;
  // finish() has to come before the reset, because the voice's destructor acts on it.
  if (finished && voice_) voice_->finish();
  voice_.reset();
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  transform_ = transform;
  if (!playing()) return;
  // What is due so far is mixed with the old gains before the new ones are set.
  if (mixer_) mixer_->syncOutput();
  voice_->setGains(transform_.leftGain(), transform_.rightGain());
}

uint32_t SoundChannel::frameAt(const PcmData& pcm, double ms) {
  const double frame = std::floor(std::max(0.0, ms) * pcm.rate / 1000.0);
  // Capped at the last frame, so for a sound that is not empty at least one frame remains from the
  // start and the modulo in peak() never divides by zero.
  return uint32_t(std::min(frame, double(pcm.frames() == 0 ? 0 : pcm.frames() - 1)));
}

double SoundChannel::leftPeak() const {
  return peak(0) * transform_.leftGain();
}

double SoundChannel::rightPeak() const {
  return peak(1) * transform_.rightGain();
}

double SoundChannel::peak(int channel) const {
  if (!playing() || !mixer_ || pcm_->frames() == 0) return 0;
  // The frame playing now: repeats run over [from, end) of the sound.
  const uint32_t from = frameAt(*pcm_, startTime_);
  const uint32_t span = pcm_->frames() - from;
  const double elapsed = positionAt(mixer_->nowMs()) - startTime_;
  // With 1000 frames played from frame 100, the span is 900; after 2000 frames it is at 100 + 2000
  // % 900 = 300.
  const uint32_t now = from + uint32_t(int64_t(elapsed * pcm_->rate / 1000.0) % int64_t(span));
  const uint32_t last = std::min(pcm_->frames(), now + kPeakWindow);
  int top = 0;
  for (uint32_t f = now; f < last; ++f) top = std::max(top, std::abs(int(pcm_->at(f, channel))));
  // The most negative sample, -32768, gives exactly 1.
  return std::min(1.0, top / 32768.0);
}

}  // namespace rt
