// What the engine asks of a playing sound every frame: its channel's peak levels (the
// loudest samples of the frames about to play, for level meters and lip flaps).
//   build/perf/bin/sound_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/player/Clock.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"

namespace {

// A second of noise, 16-bit linear, mono or stereo.
std::shared_ptr<const rt::SoundAsset> noise(bool stereo) {
  auto a = std::make_shared<rt::SoundAsset>();
  a->format = 3;
  a->rate = 44100;
  a->stereo = stereo;
  a->sampleCount = 44100;
  uint32_t x = 12345;
  for (uint32_t i = 0; i < a->sampleCount * (stereo ? 2u : 1u); ++i) {
    x = x * 1664525u + 1013904223u;
    a->data.push_back(uint8_t(x >> 16));
    a->data.push_back(uint8_t(x >> 24));
  }
  return a;
}

// args: stereo (0 or 1).
void BM_ChannelPeaks(benchmark::State& state) {
  auto clock = std::make_shared<rt::VirtualClock>();
  auto out = rt::LoopbackSoundOutput::open([](const int16_t*, size_t) {});
  if (!out) {
    state.SkipWithError("OpenAL Soft has no loopback device");
    return;
  }
  rt::SoundMixer mixer(clock, std::move(out));
  rt::Sound sound(noise(state.range(0) != 0));
  const auto channel = sound.play();
  for (auto _ : state) {
    clock->advance(1);
    benchmark::DoNotOptimize(channel->peaks());
  }
  channel->stop();
}
BENCHMARK(BM_ChannelPeaks)->ArgName("stereo")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
