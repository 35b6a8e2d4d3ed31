#include "runtime/sound/DecodedSound.h"

#include <map>
#include <new>
#include <stdexcept>
#include <utility>
#if !defined(VARNHOLT_NO_THREADS)
#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>
#endif

#include "runtime/sound/Mp3Decoder.h"

namespace rt {
namespace {

#if !defined(VARNHOLT_NO_THREADS)
// One background thread works through the queue; a sound nobody holds any more is skipped.
class DecodeQueue {
 public:
  ~DecodeQueue() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
  }

  void push(const std::shared_ptr<DecodedSound>& sound) {
    {
      std::lock_guard lock(mutex_);
      if (!worker_.joinable() && !start()) return;
      jobs_.push_back(sound);
    }
    wake_.notify_one();
  }

 private:
  // A process short of memory or threads may not get one: its sounds are then decoded
  // when first played.
  bool start() {
    try {
      worker_ = std::thread([this] { run(); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  void run() {
    for (;;) {
      std::weak_ptr<DecodedSound> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) return;
        job = jobs_.front();
        jobs_.pop_front();
      }
      // Out of memory, the sound is left for its first play to decode, on the player's
      // thread, where the failure can be reported.
      try {
        if (auto sound = job.lock()) sound->pcm();
      } catch (const std::bad_alloc&) {
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<DecodedSound>> jobs_;
  bool quit_ = false;
  std::thread worker_;
};
#else
// Without threads a sound is decoded when it is first played.
class DecodeQueue {
 public:
  void push(const std::shared_ptr<DecodedSound>&) {}
};
#endif

DecodeQueue& queue() {
  static DecodeQueue q;
  return q;
}

// Keeps `frames` frames from `skip` on, padding with silence past the end of the input.
void trim(PcmData& pcm, uint32_t skip, uint32_t frames) {
  const size_t ch = size_t(pcm.channels);
  const size_t from = std::min(pcm.samples.size(), size_t(skip) * ch);
  pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + long(from));
  pcm.samples.resize(size_t(frames) * ch, 0);
}

PcmData decodeMp3(const SoundAsset& asset, std::string* problem) {
  const size_t wanted = size_t(asset.seekSamples) + asset.sampleCount;
  PcmData pcm = Mp3Decoder::decode(asset.data.data(), asset.data.size(), false, wanted).pcm;
  const uint32_t available =
      pcm.frames() > asset.seekSamples ? pcm.frames() - asset.seekSamples : 0;
  if (available < asset.sampleCount && problem)
    *problem = "the MP3 stream ends " + std::to_string(asset.sampleCount - available) +
               " frames early; the rest plays as silence";
  trim(pcm, asset.seekSamples, asset.sampleCount);
  return pcm;
}

PcmData decodeLinear(const SoundAsset& asset) {
  PcmData pcm;
  pcm.rate = asset.rate;
  pcm.channels = asset.stereo ? 2 : 1;
  const size_t count = std::min(size_t(asset.sampleCount) * size_t(pcm.channels),
                                asset.data.size() / (asset.sixteenBit ? 2 : 1));
  pcm.samples.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (asset.sixteenBit)
      pcm.samples.push_back(int16_t(asset.data[2 * i] | (asset.data[2 * i + 1] << 8)));
    else  // 8-bit linear samples are unsigned
      pcm.samples.push_back(int16_t((int(asset.data[i]) - 128) << 8));
  }
  trim(pcm, 0, asset.sampleCount);
  return pcm;
}

}  // namespace

DecodedSound::DecodedSound(std::shared_ptr<const SoundAsset> asset) : asset_(std::move(asset)) {}

std::shared_ptr<DecodedSound> DecodedSound::of(const std::shared_ptr<const SoundAsset>& asset) {
  static std::mutex mutex;
  static std::map<const SoundAsset*, std::weak_ptr<DecodedSound>> known;
  std::lock_guard lock(mutex);
  // A live entry keeps its asset alive, so its address cannot have been reused.
  std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
  if (auto found = known[asset.get()].lock()) return found;
  auto sound = std::make_shared<DecodedSound>(asset);
  known[asset.get()] = sound;
  queue().push(sound);
  return sound;
}

std::shared_ptr<const PcmData> DecodedSound::pcm() {
  std::call_once(once_, [this] {
    std::string problem;
    pcm_ = std::make_shared<const PcmData>(decode(*asset_, &problem));
    std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
  });
  return pcm_;
}

std::string DecodedSound::takeProblem() {
  std::lock_guard lock(problemMutex_);
  return std::exchange(problem_, {});
}

PcmData DecodedSound::decode(const SoundAsset& asset, std::string* problem) {
  try {
    if (asset.format == 2) return decodeMp3(asset, problem);
    if (asset.format == 3) return decodeLinear(asset);
    throw std::runtime_error("format " + std::to_string(asset.format) + " is not supported");
  } catch (const std::exception& e) {
    if (problem) *problem = std::string(e.what()) + "; it plays as silence";
    PcmData silence;
    silence.rate = asset.rate;
    silence.channels = asset.stereo ? 2 : 1;
    silence.samples.assign(size_t(asset.sampleCount) * size_t(silence.channels), 0);
    return silence;
  }
}

}  // namespace rt
