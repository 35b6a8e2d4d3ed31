#include "runtime/sound/LoopbackSoundOutput.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rt {
namespace {

LPALCLOOPBACKOPENDEVICESOFT openLoopback() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

LPALCRENDERSAMPLESSOFT renderSamples() {
  static const auto fn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return fn;
}

int16_t toShort(float x) {
  return int16_t(std::clamp(std::lrint(double(x) * 32768.0), -32768L, 32767L));
}

}  // namespace

std::unique_ptr<LoopbackSoundOutput> LoopbackSoundOutput::open(Sink sink) {
  auto open = openLoopback();
  if (open == nullptr || renderSamples() == nullptr) return nullptr;
  ALCdevice* device = open(nullptr);
  if (device == nullptr) return nullptr;
  // Float output: integer output would be dithered. No limiter: it delays and reshapes
  // the mix; the conversion to 16 bits clips instead.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  std::unique_ptr<LoopbackSoundOutput> out(
      new LoopbackSoundOutput(device, attributes, std::move(sink)));
  if (!out->ready()) return nullptr;
  return out;
}

LoopbackSoundOutput::LoopbackSoundOutput(ALCdevice* device, const ALCint* attributes, Sink sink)
    : OpenAlSoundOutput(device, attributes), sink_(std::move(sink)) {}

int64_t LoopbackSoundOutput::endFrameOf(const Request& r) const {
  const int64_t frames = int64_t(r.pcm->frames()) - int64_t(r.from);
  const int64_t out = (frames * kRate + r.pcm->rate - 1) / r.pcm->rate;
  return rendered_ + int64_t(std::max(r.loops, 1)) * out;
}

void LoopbackSoundOutput::advanceTo(int64_t ms) {
  makeCurrent();
  const int64_t target = ms * kRate / 1000;
  if (target - rendered_ > kMaxCatchUpFrames) skipTo(target - kMaxCatchUpFrames);
  while (rendered_ < target) {
    // Render up to the next voice's end, stop it there, go on.
    int64_t next = target;
    for (const OpenAlVoice* v : voices())
      if (v->endFrame() > rendered_ && v->endFrame() < next) next = v->endFrame();
    render(next - rendered_);
    rendered_ = next;
    for (OpenAlVoice* v : voices())
      if (v->endFrame() == rendered_) v->halt();
  }
  OpenAlSoundOutput::advanceTo(ms);
}

void LoopbackSoundOutput::skipTo(int64_t frame) {
  for (OpenAlVoice* v : voices()) {
    if (v->endFrame() <= frame)
      v->halt();
    else
      v->skip(frame - rendered_, kRate);
  }
  rendered_ = frame;
}

void LoopbackSoundOutput::render(int64_t frames) {
  constexpr int64_t kChunk = 4096;
  std::vector<float> mix(size_t(2 * std::min(frames, kChunk)));
  std::vector<int16_t> pcm(mix.size());
  for (int64_t done = 0; done < frames;) {
    // OpenAL Soft fades a new gain in across the whole mix it is applied in: keep that mix
    // short, so the change is complete a moment after it was made, still without a click.
    const int64_t n =
        std::min(frames - done, std::exchange(changed_, false) ? kSettleFrames : kChunk);
    renderSamples()(device(), mix.data(), ALCsizei(n));
    if (sink_) {
      std::transform(mix.begin(), mix.begin() + 2 * n, pcm.begin(), toShort);
      sink_(pcm.data(), size_t(n));
    }
    done += n;
  }
}

}  // namespace rt
