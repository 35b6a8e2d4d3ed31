/*
 * Controls one pair of OpenAL sources after OpenAlSoundOutput has started them. Each operation
 * that reaches OpenAL first makes the output's context current, and the destructor decides whether
 * the pair is cut off or left to play out.
 */
#include "runtime/sound/OpenAlVoice.h"

#include "runtime/sound/OpenAlSoundOutput.h"

namespace rt {

OpenAlVoice::OpenAlVoice(OpenAlSoundOutput& output, OpenAlSources sources, int64_t endFrame)
    : output_(output), al_(std::move(sources)), endFrame_(endFrame) {}

OpenAlVoice::~OpenAlVoice() {
  output_.makeCurrent();
  output_.forget(this);
  // After finish() the sources may still be sounding, so the output keeps them until they stop;
  // without it they are stopped and deleted here.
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

void OpenAlVoice::skip(int64_t outputFrames, int outputRate) {
  output_.makeCurrent();
  // Converts to the sound's own rate, rounding down: 441 output frames at 44100 Hz are 220 frames
  // of a 22050 Hz sound.
  const int64_t frames = outputFrames * al_.pcm->rate / outputRate;
  for (ALuint s : al_.sources) {
    ALint offset = 0, buffer = 0, bytes = 0, looping = AL_FALSE;
    alGetSourcei(s, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(s, AL_BUFFER, &buffer);
    alGetSourcei(s, AL_LOOPING, &looping);
    alGetBufferi(ALuint(buffer), AL_SIZE, &bytes);
    const int64_t length = bytes / int64_t(sizeof(int16_t));  // mono 16-bit buffers
    int64_t next = offset + frames;
    if (looping && length > 0) {
      // With 1000 frames in the buffer, offset 900 and 300 to skip, a looping source goes on at
      // 200; a one-shot would stop.
      next %= length;
    } else if (next >= length) {
      alSourceStop(s);
      continue;
    }
    alSourcei(s, AL_SAMPLE_OFFSET, ALint(next));
  }
}

}  // namespace rt
