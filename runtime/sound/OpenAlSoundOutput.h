#pragma once

// Runtime-internal: the OpenAL Soft output for the sound device; the loopback output
// builds on it.

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <vector>

#include "runtime/sound/OpenAlVoice.h"
#include "runtime/sound/SoundOutput.h"

namespace rt {

// Mixes voices with OpenAL Soft. A voice is two mono sources, one hard left and one hard
// right, each with its own gain: that gives volume and pan exactly, for mono and stereo
// sounds alike. Sample buffers are made once per decoded sound and shared by its voices.
class OpenAlSoundOutput : public SoundOutput {
 public:
  // The default sound device, or none when the machine has no sound device.
  static std::unique_ptr<OpenAlSoundOutput> openDevice();
  ~OpenAlSoundOutput() override;

  std::unique_ptr<SoundVoice> start(const Request& request) override;
  void advanceTo(int64_t ms) override;

 protected:
  // Takes the device; ready() tells whether a context could be made on it.
  OpenAlSoundOutput(ALCdevice* device, const ALCint* attributes);
  bool ready() const { return context_ != nullptr; }
  void makeCurrent();
  ALCdevice* device() const { return device_; }
  const std::vector<OpenAlVoice*>& voices() const { return voices_; }
  // Output frame at which a voice started now ends; unknown (-1) on a device.
  virtual int64_t endFrameOf(const Request& request) const;
  // A voice started or changed its gains since the last mix.
  virtual void changed() {}

 private:
  friend class OpenAlVoice;
  struct SharedBuffers {
    std::weak_ptr<const PcmData> pcm;
    std::array<ALuint, 2> buffers{};  // left, right (the same buffer for a mono sound)
  };

  std::array<ALuint, 2> sharedBuffers(const std::shared_ptr<const PcmData>& pcm);
  void dropUnusedBuffers();
  void dropFinished();
  void forget(OpenAlVoice* voice);
  void drain(OpenAlSources sources);
  static void release(OpenAlSources& sources);

  ALCdevice* device_;
  ALCcontext* context_ = nullptr;
  std::map<const PcmData*, SharedBuffers> buffers_;
  std::vector<OpenAlVoice*> voices_;
  std::vector<OpenAlSources> draining_;  // finished voices still playing out
};

}  // namespace rt
