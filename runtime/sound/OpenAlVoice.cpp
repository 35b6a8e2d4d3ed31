#include "runtime/sound/OpenAlVoice.h"

#include "runtime/sound/OpenAlSoundOutput.h"

namespace rt {

OpenAlVoice::OpenAlVoice(OpenAlSoundOutput& output, OpenAlSources sources, int64_t endFrame)
    : output_(output), al_(std::move(sources)), endFrame_(endFrame) {}

OpenAlVoice::~OpenAlVoice() {
  output_.makeCurrent();
  output_.forget(this);
  if (finishing_)
    output_.drain(std::move(al_));
  else
    OpenAlSoundOutput::release(al_);
}

void OpenAlVoice::setGains(double left, double right) {
  output_.makeCurrent();
  alSourcef(al_.sources[0], AL_GAIN, float(left));
  alSourcef(al_.sources[1], AL_GAIN, float(right));
  output_.changed();
}

void OpenAlVoice::finish() {
  // A looping source ends with the pass it is in; a one-shot ends by itself.
  output_.makeCurrent();
  for (ALuint s : al_.sources) alSourcei(s, AL_LOOPING, AL_FALSE);
  finishing_ = true;
}

void OpenAlVoice::halt() {
  output_.makeCurrent();
  alSourceStopv(2, al_.sources.data());
}

}  // namespace rt
