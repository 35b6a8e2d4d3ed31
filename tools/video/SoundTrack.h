#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/video/StreamEncoder.h"
#include "tools/video/VideoFormat.h"

struct AVAudioFifo;
struct SwrContext;

namespace video {

// The audio stream: 16-bit stereo at the mix's rate, converted to what the encoder takes and
// handed to it in frames of the size it wants, time-stamped by the samples before them, so
// the sound keeps its place against the pictures however long the run.
class SoundTrack {
 public:
  SoundTrack(ContainerFile& file, const VideoFormat& format, int inputRate);
  ~SoundTrack();
  SoundTrack(const SoundTrack&) = delete;
  SoundTrack& operator=(const SoundTrack&) = delete;

  void open();
  // Interleaved stereo frames.
  void add(const int16_t* samples, size_t frames);
  void finish();
  int64_t received() const { return received_; }

 private:
  void convert(const uint8_t** in, int frames);
  void encode(int frames);

  StreamEncoder encoder_;
  int inputRate_;
  int frameSize_ = 0;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  struct AVFrame* frame_ = nullptr;
  int64_t next_ = 0;
  int64_t received_ = 0;
};

}  // namespace video
