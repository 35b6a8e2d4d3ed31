/*
 * Carries 16-bit stereo from the mix to the audio encoder. add() resamples each block into a FIFO,
 * and encode() takes full encoder frames from it, so block sizes need not match the encoder's.
 * open() must come before the first add(), and finish() comes last to push out what the resampler,
 * the FIFO and the encoder still hold.
 */
#include "tools/video/SoundTrack.h"

#include <algorithm>
#include <vector>

#include "tools/video/VideoError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace video {
namespace {

void check(int result) {
  if (result < 0) throw VideoError(VideoError::describe(result));
}

// The encoder's first sample format it takes; Opus and AAC both take float in some layout.
AVSampleFormat sampleFormat(const AVCodec* codec) {
  // The list ends with AV_SAMPLE_FMT_NONE and may be null, in which case planar float is assumed.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_FLTP) return *f;
  return codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
}

}  // namespace

SoundTrack::SoundTrack(ContainerFile& file, const VideoFormat& format, int inputRate)
    : encoder_(file, format.audioCodec), inputRate_(inputRate) {
  AVCodecContext* c = encoder_.context();
  c->sample_rate = format.audioRate;
  c->sample_fmt = sampleFormat(c->codec);
  c->bit_rate = format.audioBitRate;
  // One tick is one output sample, which lets encode() use a plain sample count as the time stamp.
  c->time_base = AVRational{1, format.audioRate};
  av_channel_layout_default(&c->ch_layout, 2);
}

SoundTrack::~SoundTrack() {
  av_frame_free(&frame_);
  if (fifo_) av_audio_fifo_free(fifo_);
  swr_free(&resampler_);
}

void SoundTrack::open() {
  // The encoder is opened first because its frame_size is known only afterwards; 0 means it sets
  // no fixed size, and 1024 is used.
  encoder_.open(nullptr);
  const AVCodecContext* c = encoder_.context();
  AVChannelLayout stereo{};
  av_channel_layout_default(&stereo, 2);
  check(swr_alloc_set_opts2(&resampler_, &stereo, c->sample_fmt, c->sample_rate, &stereo,
                            AV_SAMPLE_FMT_S16, inputRate_, 0, nullptr));
  check(swr_init(resampler_));
  frameSize_ = c->frame_size > 0 ? c->frame_size : 1024;
  fifo_ = av_audio_fifo_alloc(c->sample_fmt, 2, frameSize_);
  frame_ = av_frame_alloc();
  if (!fifo_ || !frame_) throw VideoError("out of memory");
  frame_->format = c->sample_fmt;
  frame_->sample_rate = c->sample_rate;
  frame_->nb_samples = frameSize_;
  check(av_channel_layout_copy(&frame_->ch_layout, &c->ch_layout));
  check(av_frame_get_buffer(frame_, 0));
}

// With a frame size of 960, 2000 queued samples give two frames, and 80 wait for the next call.
// received_ counts input frames, before resampling.
void SoundTrack::add(const int16_t* samples, size_t frames) {
  const uint8_t* in[] = {reinterpret_cast<const uint8_t*>(samples)};
  convert(in, int(frames));
  received_ += int64_t(frames);
  while (av_audio_fifo_size(fifo_) >= frameSize_) encode(frameSize_);
}

// No input drains what the resampler holds back.
void SoundTrack::convert(const uint8_t** in, int frames) {
  // An upper bound that includes samples still held in the resampler, so swr_convert has room for
  // all it can give.
  const int room = swr_get_out_samples(resampler_, frames);
  if (room <= 0) return;
  uint8_t** out = nullptr;
  check(av_samples_alloc_array_and_samples(&out, nullptr, 2, room, encoder_.context()->sample_fmt,
                                           0));
  const int made = swr_convert(resampler_, out, room, in, frames);
  const int written =
      made > 0 ? av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out), made) : made;
  // out[0] owns the samples of both channels, and out is the pointer array. Both are freed before
  // check() so that a throw leaks neither.
  av_freep(&out[0]);
  av_freep(&out);
  check(written);
}

void SoundTrack::encode(int frames) {
  // The encoder may still hold a reference to the last frame's buffer, so it must not be
  // overwritten in place.
  check(av_frame_make_writable(frame_));
  frame_->nb_samples = frames;
  av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), frames);
  frame_->pts = next_;
  next_ += frames;
  encoder_.send(frame_);
}

void SoundTrack::finish() {
  // Order matters: the resampler's remainder enters the FIFO first, then the FIFO is emptied,
  // where the last frame may be short, and the null frame ends the stream.
  convert(nullptr, 0);
  while (av_audio_fifo_size(fifo_) > 0) encode(std::min(av_audio_fifo_size(fifo_), frameSize_));
  encoder_.send(nullptr);
}

}  // namespace video
