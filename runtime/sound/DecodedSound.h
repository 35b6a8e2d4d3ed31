#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "runtime/movie/Movie.h"
#include "runtime/sound/PcmData.h"

namespace rt {

// The samples of one embedded sound, decoded once and shared by every Sound made from it.
// Decoding runs on a background thread as soon as the sound is asked for, so making a
// sound never holds up a frame; only playing it before that thread got to it waits. A build
// without threads (VARNHOLT_NO_THREADS) decodes on first play instead.
class DecodedSound {
 public:
  explicit DecodedSound(std::shared_ptr<const SoundAsset> asset);

  // The shared decoding of the asset, queued for the background thread when new.
  static std::shared_ptr<DecodedSound> of(const std::shared_ptr<const SoundAsset>& asset);

  // The samples, decoding them on the caller's thread if the background has not yet.
  std::shared_ptr<const PcmData> pcm();
  // What went wrong while decoding, once (the first caller after the decoding gets it).
  std::string takeProblem();

  // The asset as sample frames: MP3 decoded without gapless trimming, its SeekSamples
  // frames skipped; exactly sampleCount frames, a short or unreadable stream padded with
  // silence and the reason put in `problem`.
  static PcmData decode(const SoundAsset& asset, std::string* problem = nullptr);

 private:
  std::shared_ptr<const SoundAsset> asset_;
  std::once_flag once_;
  std::shared_ptr<const PcmData> pcm_;
  std::mutex problemMutex_;
  std::string problem_;
};

}  // namespace rt
