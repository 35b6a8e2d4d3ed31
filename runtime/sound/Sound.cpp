/*
 * Ties a movie's sound asset to its shared decoded samples and starts playings of it. play()
 * checks the start time, fetches the samples, logs any decoding problem and leaves the rest to the
 * current SoundMixer.
 */
#include "runtime/sound/Sound.h"

#include <algorithm>

#include "runtime/player/Player.h"
#include "runtime/sound/DecodedSound.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/values/LogSink.h"

namespace rt {

Sound::Sound(std::shared_ptr<const SoundAsset> asset)
    : asset_(std::move(asset)), decoded_(DecodedSound::of(asset_)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::embedded(const std::string& className) {
  const Player* player = Player::current();
  auto movie = player ? player->movie() : nullptr;
  auto asset = movie ? movie->sound(className) : nullptr;
  return asset ? std::make_shared<Sound>(asset) : nullptr;
}

double Sound::length() const {
  // 44100 samples at 22050 Hz last 2000 ms; a rate of 0 gives length 0 rather than a division by
  // zero.
  return asset_->rate > 0 ? double(asset_->sampleCount) * 1000.0 / asset_->rate : 0;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const SoundTransform& transform) {
  SoundMixer* mixer = SoundMixer::current();
  // Written so that a NaN start is refused too.
  if (mixer == nullptr || !(startTime < length())) return nullptr;
  auto pcm = decoded_->pcm();
  const std::string problem = decoded_->takeProblem();
  if (!problem.empty()) LogSink::write("sound: " + problem);
  // A problem alone does not prevent playing: only a sound without a single whole frame is
  // refused.
  if (pcm->frames() == 0) return nullptr;
  // A negative start time plays from the beginning, and a loop count below 1 plays once.
  return mixer->start(std::move(pcm), std::max(0.0, startTime), length(), std::max(1, loops),
                      transform);
}

}  // namespace rt
