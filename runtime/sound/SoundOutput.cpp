/*
 * Chooses where sound goes: the real device or the loopback renderer, each falling back to a
 * silent output, so callers get a usable output either way.
 */
#include "runtime/sound/SoundOutput.h"

#include <cstdio>

#ifndef VARNHOLT_NO_LOOPBACK_SOUND
#include "runtime/sound/LoopbackSoundOutput.h"
#endif
#include "runtime/sound/OpenAlSoundOutput.h"

namespace rt {
namespace {

// A real object rather than null, since the mixer takes a null voice as a refusal and a channel
// counts as playing only while it has one.
class SilentVoice : public SoundVoice {
 public:
  void setGains(double, double) override {}
};

}  // namespace

std::unique_ptr<SoundVoice> SilentSoundOutput::start(const Request&) {
  return std::make_unique<SilentVoice>();
}

std::unique_ptr<SoundOutput> SoundOutput::forDevice() {
  if (auto device = OpenAlSoundOutput::openDevice()) return device;
  std::fputs("Varnholt: no sound device could be opened; the game runs silent\n", stderr);
  return std::make_unique<SilentSoundOutput>();
}

std::unique_ptr<SoundOutput> SoundOutput::forClock() {
#ifndef VARNHOLT_NO_LOOPBACK_SOUND
  if (auto loopback = LoopbackSoundOutput::open()) return loopback;
#endif
  return std::make_unique<SilentSoundOutput>();
}

}  // namespace rt
