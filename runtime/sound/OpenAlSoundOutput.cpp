/*
 * Plays each voice as a pair of OpenAL mono sources, and owns the device, the context and the
 * shared sample buffers. start() finds or makes the buffers, sets up both sources and hands them
 * to an OpenAlVoice, whose destructor gives them back: to release() at once, or to drain() when
 * its last samples are still to be heard. Drained pairs stay until dropFinished() finds them
 * silent. Voices must be gone before the output, since they call back into it.
 */
#include "runtime/sound/OpenAlSoundOutput.h"

// Emscripten's OpenAL on Web Audio has no extension header and no HRTF to turn off.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>

namespace rt {
namespace {

// One channel of the frames [from, end) as a mono buffer.
ALuint upload(const PcmData& pcm, int channel, uint32_t from) {
  std::vector<int16_t> mono;
  mono.reserve(pcm.frames() - from);
  for (uint32_t f = from; f < pcm.frames(); ++f) mono.push_back(pcm.at(f, channel));
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, mono.data(), ALsizei(mono.size() * sizeof(int16_t)),
               pcm.rate);
  return buffer;
}

std::array<ALuint, 2> uploadBoth(const PcmData& pcm, uint32_t from) {
  const ALuint left = upload(pcm, 0, from);
  // A mono sound gives the same buffer name twice, so whoever deletes the pair must compare the
  // two names first.
  return {left, pcm.channels == 1 ? left : upload(pcm, 1, from)};
}

void deleteBuffers(const std::array<ALuint, 2>& b) {
  alDeleteBuffers(1, &b[0]);
  if (b[1] != b[0]) alDeleteBuffers(1, &b[1]);
}

// The source sits one unit to the side of the listener and moves with it. With the rolloff at 0
// distance does not weaken it, so the gain alone sets the level. Looping has no count in OpenAL:
// with loops above 1 the source repeats until finish() or a stop ends it.
void setUpSource(ALuint source, ALuint buffer, float side, const SoundOutput::Request& r,
                 uint32_t offset, double gain) {
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, side, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  alSourcei(source, AL_LOOPING, r.loops > 1 ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, float(gain));
  alSourcei(source, AL_SAMPLE_OFFSET, ALint(offset));
}

}  // namespace

std::unique_ptr<OpenAlSoundOutput> OpenAlSoundOutput::openDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
#ifdef ALC_HRTF_SOFT
  // No HRTF: it would turn the hard left and right sources into positions in a room.
  const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
#else
  const ALCint attributes[] = {0};
#endif
  std::unique_ptr<OpenAlSoundOutput> out(new OpenAlSoundOutput(device, attributes));
  // When no context could be made, destroying out closes the device as well.
  if (!out->ready()) return nullptr;
  return out;
}

OpenAlSoundOutput::OpenAlSoundOutput(ALCdevice* device, const ALCint* attributes)
    : device_(device) {
  context_ = alcCreateContext(device_, attributes);
}

OpenAlSoundOutput::~OpenAlSoundOutput() {
  if (context_) {
    makeCurrent();
    // Sources go before the buffers they play, as OpenAL refuses to delete a buffer still attached
    // to a source. The context is then made non-current before it is destroyed, and the device
    // closes last.
    for (auto& d : draining_) release(d);
    for (auto& [pcm, shared] : buffers_) deleteBuffers(shared.buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  alcCloseDevice(device_);
}

void OpenAlSoundOutput::makeCurrent() {
  // Several players may be alive (tests): each output works in its own context.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::unique_ptr<SoundVoice> OpenAlSoundOutput::start(const Request& r) {
  makeCurrent();
  dropFinished();
  // Expired sounds must leave the map before sharedBuffers() looks in it: the key is a bare
  // address, and a new sound could sit where a freed one was and be given the old samples.
  dropUnusedBuffers();
  OpenAlSources al;
  al.pcm = r.pcm;
  std::array<ALuint, 2> buffers{};
  uint32_t offset = r.from;
  if (r.loops > 1 && r.from > 0) {
    // Every repeat starts at `from`: the looped buffer must begin there.
    buffers = uploadBoth(*r.pcm, r.from);
    // Lists a mono sound's single buffer once, so that release() does not delete the same name
    // twice.
    al.ownBuffers = {buffers.begin(),
                     buffers[1] == buffers[0] ? buffers.begin() + 1 : buffers.end()};
    offset = 0;
  } else {
    buffers = sharedBuffers(r.pcm);
  }
  // Clears any error left by earlier calls, so the check below speaks for alGenSources alone.
  alGetError();
  alGenSources(2, al.sources.data());
  if (alGetError() != AL_NO_ERROR) {
    // With the names zeroed, release() skips the sources and frees just the buffers made for this
    // voice. The null result tells the mixer that no voice could be had.
    al.sources = {};
    release(al);
    return nullptr;
  }
  setUpSource(al.sources[0], buffers[0], -1, r, offset, r.left);
  setUpSource(al.sources[1], buffers[1], 1, r, offset, r.right);
  // One call starts both sources together, which keeps left and right in step.
  alSourcePlayv(2, al.sources.data());
  changed();
  auto voice = std::make_unique<OpenAlVoice>(*this, std::move(al), endFrameOf(r));
  voices_.push_back(voice.get());
  return voice;
}

int64_t OpenAlSoundOutput::endFrameOf(const Request&) const {
  return -1;
}

void OpenAlSoundOutput::advanceTo(int64_t) {
  makeCurrent();
  dropFinished();
}

std::array<ALuint, 2> OpenAlSoundOutput::sharedBuffers(const std::shared_ptr<const PcmData>& pcm) {
  auto it = buffers_.find(pcm.get());
  if (it != buffers_.end()) return it->second.buffers;
  SharedBuffers shared{pcm, uploadBoth(*pcm, 0)};
  buffers_[pcm.get()] = shared;
  return shared.buffers;
}

void OpenAlSoundOutput::dropUnusedBuffers() {
  // Voices hold their sound, so an expired one has no source left using its buffers.
  std::erase_if(buffers_, [](const auto& entry) {
    if (!entry.second.pcm.expired()) return false;
    deleteBuffers(entry.second.buffers);
    return true;
  });
}

void OpenAlSoundOutput::dropFinished() {
  std::erase_if(draining_, [](OpenAlSources& d) {
    for (ALuint s : d.sources) {
      // Starting from AL_STOPPED means that a failed query counts as finished and cannot keep the
      // pair forever.
      ALint state = AL_STOPPED;
      alGetSourcei(s, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) return false;
    }
    release(d);
    return true;
  });
}

void OpenAlSoundOutput::forget(OpenAlVoice* voice) {
  std::erase(voices_, voice);
}

void OpenAlSoundOutput::drain(OpenAlSources sources) {
  draining_.push_back(std::move(sources));
}

void OpenAlSoundOutput::release(OpenAlSources& al) {
  if (al.sources[0] != 0) {
    alSourceStopv(2, al.sources.data());
    alDeleteSources(2, al.sources.data());
  }
  if (!al.ownBuffers.empty()) alDeleteBuffers(ALsizei(al.ownBuffers.size()), al.ownBuffers.data());
  // Emptying the struct also drops its hold on the sound, which lets dropUnusedBuffers() free the
  // shared buffers once no other holder is left.
  al = {};
}

}  // namespace rt
