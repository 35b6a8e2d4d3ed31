/*
 * Feeds frames to an FFmpeg encoder and writes the packets it yields straight into the container
 * file. The constructor allocates the context and adds the stream, the caller fills in context(),
 * and open() starts the encoder. Each send() then drains whatever is ready, and a last
 * send(nullptr) flushes what the encoder held back.
 */
#include "tools/video/StreamEncoder.h"

#include <string>

#include "tools/video/ContainerFile.h"
#include "tools/video/VideoError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace video {
namespace {

void check(int result) {
  if (result < 0) throw VideoError(VideoError::describe(result));
}

}  // namespace

StreamEncoder::StreamEncoder(ContainerFile& file, const char* codecName) : file_(file) {
  codec_ = avcodec_find_encoder_by_name(codecName);
  if (!codec_) throw VideoError(std::string("no ") + codecName + " encoder in this FFmpeg");
  context_ = avcodec_alloc_context3(codec_);
  packet_ = av_packet_alloc();
  if (!context_ || !packet_) throw VideoError("out of memory");
  stream_ = file_.addStream();
  if (file_.context()->oformat->flags & AVFMT_GLOBALHEADER)
    context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

StreamEncoder::~StreamEncoder() {
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

void StreamEncoder::open(AVDictionary** options) {
  check(avcodec_open2(context_, codec_, options));
  // Copied only after opening, since opening is what completes the context's parameters.
  check(avcodec_parameters_from_context(stream_->codecpar, context_));
  stream_->time_base = context_->time_base;
  stream_->avg_frame_rate = context_->framerate;
}

void StreamEncoder::send(const AVFrame* frame) {
  check(avcodec_send_frame(context_, frame));
  drain();
}

void StreamEncoder::drain() {
  for (;;) {
    const int result = avcodec_receive_packet(context_, packet_);
    // EAGAIN means the encoder wants more input, EOF that the flush is complete.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
    check(result);
    // The two time bases can differ: 33 in 1/1000 becomes 2970 in 1/90000.
    av_packet_rescale_ts(packet_, context_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    file_.write(packet_);
  }
}

}  // namespace video
