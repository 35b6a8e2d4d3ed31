#include "runtime/sound/SoundChannel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

// About one display frame of samples: what a level meter would have seen last.
constexpr uint32_t kPeakWindow = 1024;

// The largest magnitude among samples [from, to), 0..32768, separately for the even and the
// odd ones (a stereo sound's left and right).
std::array<int, 2> loudest(const int16_t* samples, size_t from, size_t to) {
  std::array<int, 2> top{0, 0};
  size_t i = from;
#if defined(__SSE2__)
  // Eight samples at a time, as unsigned magnitudes (32768 fits), compared with the top bit
  // flipped so that the signed maximum orders them.
  const __m128i flip = _mm_set1_epi16(int16_t(0x8000));
  __m128i most = flip;  // magnitude 0
  for (; i + 8 <= to; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
    const __m128i sign = _mm_srai_epi16(s, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(s, sign), sign);
    most = _mm_max_epi16(most, _mm_xor_si128(magnitude, flip));
  }
  alignas(16) uint16_t lanes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), _mm_xor_si128(most, flip));
  // Lane k held samples from + k + 8j: even lanes even samples where from is even.
  for (size_t k = 0; k < 8; ++k) {
    int& t = top[(from + k) % 2];
    t = std::max(t, int(lanes[k]));
  }
#endif
  for (; i < to; ++i) {
    int& t = top[i % 2];
    t = std::max(t, std::abs(int(samples[i])));
  }
  return top;
}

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
  return peaks().left;
}

double SoundChannel::rightPeak() const {
  return peaks().right;
}

SoundChannel::Peaks SoundChannel::peaks() const {
  const Peaks raw = rawPeaks();
  return {raw.left * transform_.leftGain(), raw.right * transform_.rightGain()};
}

SoundChannel::Peaks SoundChannel::rawPeaks() const {
  if (!playing() || !mixer_ || pcm_->frames() == 0) return {};
  // The frame playing now: repeats run over [from, end) of the sound.
  const uint32_t from = frameAt(*pcm_, startTime_);
  const uint32_t span = pcm_->frames() - from;
  const double elapsed = positionAt(mixer_->nowMs()) - startTime_;
  const uint32_t now = from + uint32_t(int64_t(elapsed * pcm_->rate / 1000.0) % int64_t(span));
  const uint32_t last = std::min(pcm_->frames(), now + kPeakWindow);
  const size_t channels = size_t(pcm_->channels);
  const std::array<int, 2> top = loudest(pcm_->samples.data(), now * channels, last * channels);
  // A single channel feeds both sides.
  const int left = channels == 1 ? std::max(top[0], top[1]) : top[0];
  const int right = channels == 1 ? left : top[1];
  return {std::min(1.0, left / 32768.0), std::min(1.0, right / 32768.0)};
}

}  // namespace rt
