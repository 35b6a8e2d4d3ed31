/*
 * Demuxes a file with FFmpeg, decodes its best video and audio streams and gathers what it finds
 * in a DecodedVideo. Reader opens the file, sets up one Decoder for each stream, copies the stream
 * properties and then sends every packet to the decoder of its stream. Decoded frames end in
 * picture() or sound(), which update the counts and times in the result. Both decoders are drained
 * after the last packet.
 */
#include "tests/tools/DecodedVideo.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

struct Decoder {
  int stream = -1;
  AVCodecContext* context = nullptr;
  // Freeing a null context does nothing, so a decoder that was never opened can be destroyed too.
  ~Decoder() { avcodec_free_context(&context); }
};

bool openDecoder(AVFormatContext* f, AVMediaType type, Decoder& d) {
  d.stream = av_find_best_stream(f, type, -1, -1, nullptr, 0);
  if (d.stream < 0) return false;
  const AVCodecParameters* p = f->streams[d.stream]->codecpar;
  d.context = avcodec_alloc_context3(avcodec_find_decoder(p->codec_id));
  return avcodec_parameters_to_context(d.context, p) >= 0 &&
         avcodec_open2(d.context, nullptr, nullptr) >= 0;
}

uint8_t clamp(double v) {
  // Rounds before limiting, so -3.2 gives 0 and 260.7 gives 255. The bounds are long because
  // lround returns long.
  return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// BT.709, limited range, 4:4:4 only.
QImage toRgb(const AVFrame* f) {
  QImage image(f->width, f->height, QImage::Format_RGB32);
  for (int y = 0; y < f->height; ++y) {
    // Rows are found through linesize, as FFmpeg may pad them beyond the picture's width.
    const uint8_t* py = f->data[0] + y * f->linesize[0];
    const uint8_t* pu = f->data[1] + y * f->linesize[1];
    const uint8_t* pv = f->data[2] + y * f->linesize[2];
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < f->width; ++x) {
      // Limited-range luma runs from 16 to 235: 16 becomes 0 and 235 becomes 255. Chroma is
      // centred on 128, so grey has u = v = 0.
      const double l = 1.164384 * (py[x] - 16), u = pu[x] - 128.0, v = pv[x] - 128.0;
      out[x] = qRgb(clamp(l + 1.792741 * v), clamp(l - 0.213249 * u - 0.532909 * v),
                    clamp(l + 2.112402 * u));
    }
  }
  return image;
}

float sampleAt(const AVFrame* f, int i) {
  const auto fmt = AVSampleFormat(f->format);
  // Only the first channel is read. Planar data has it alone in data[0]; packed stereo interleaves
  // the channels, so sample 3 is at index 6.
  const int step = av_sample_fmt_is_planar(fmt) ? 1 : f->ch_layout.nb_channels;
  switch (av_get_packed_sample_fmt(fmt)) {
    case AV_SAMPLE_FMT_FLT:
      return reinterpret_cast<const float*>(f->data[0])[i * step];
    case AV_SAMPLE_FMT_S16:
      return reinterpret_cast<const int16_t*>(f->data[0])[i * step] / 32768.0f;
    default:
      return 0;
  }
}

class Reader {
 public:
  Reader(DecodedVideo& out, int keep, float loud) : out_(out), keep_(keep), loud_(loud) {}
  // The codec contexts are freed after this body, when the Decoder members are destroyed. The
  // calls here accept null pointers, which is what an early failure leaves.
  ~Reader() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avformat_close_input(&file_);
  }

  void read(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&file_, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(file_, nullptr) < 0)
      return fail("cannot open");
    if (!openDecoder(file_, AVMEDIA_TYPE_VIDEO, video_) ||
        !openDecoder(file_, AVMEDIA_TYPE_AUDIO, audio_))
      return fail("a stream is missing or cannot be decoded");
    describe();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    while (av_read_frame(file_, packet_) >= 0) {
      const int s = packet_->stream_index;
      if (s == video_.stream) decode(video_, packet_);
      if (s == audio_.stream) decode(audio_, packet_);
      av_packet_unref(packet_);
    }
    // A null packet starts draining: decoders hold back frames, and without this the last pictures
    // and sound would be missing.
    decode(video_, nullptr);
    decode(audio_, nullptr);
  }

 private:
  void fail(const char* why) { out_.error = why; }

  void describe() {
    const AVStream* v = file_->streams[video_.stream];
    out_.videoCodec = avcodec_get_name(v->codecpar->codec_id);
    out_.pixelFormat = av_get_pix_fmt_name(AVPixelFormat(v->codecpar->format));
    out_.width = v->codecpar->width;
    out_.height = v->codecpar->height;
    out_.frameRateNum = v->avg_frame_rate.num;
    out_.frameRateDen = v->avg_frame_rate.den;
    const AVStream* a = file_->streams[audio_.stream];
    out_.audioCodec = avcodec_get_name(a->codecpar->codec_id);
    out_.audioRate = a->codecpar->sample_rate;
  }

  void decode(Decoder& d, const AVPacket* packet) {
    // A refused packet sets the error but does not stop read(), which goes on with the next one.
    if (avcodec_send_packet(d.context, packet) < 0) return fail("a packet cannot be decoded");
    while (avcodec_receive_frame(d.context, frame_) >= 0) {
      const AVRational base = file_->streams[d.stream]->time_base;
      // Timestamps count in the stream's time base: 40 at 1/1000 is 0.04 seconds.
      const double at = double(frame_->best_effort_timestamp) * av_q2d(base);
      if (&d == &video_)
        picture(at);
      else
        sound(at);
      av_frame_unref(frame_);
    }
  }

  void picture(double at) {
    // Compared before the count goes up, so keep is zero-based; an index past the end leaves the
    // picture null.
    if (out_.pictures == keep_) out_.picture = toRgb(frame_);
    ++out_.pictures;
    if (out_.firstPicture < 0) out_.firstPicture = at;
    out_.lastPicture = std::max(out_.lastPicture, at);
  }

  void sound(double at) {
    // The scan stops at the first loud sample and is skipped for later frames. Sample 480 of a
    // 48000 Hz frame adds 0.01 seconds to the frame's time.
    for (int i = 0; out_.firstSound < 0 && i < frame_->nb_samples; ++i)
      if (std::fabs(sampleAt(frame_, i)) > loud_)
        out_.firstSound = at + double(i) / frame_->sample_rate;
    out_.soundEnd = std::max(out_.soundEnd, at + double(frame_->nb_samples) / frame_->sample_rate);
  }

  DecodedVideo& out_;
  int keep_;
  float loud_;
  AVFormatContext* file_ = nullptr;
  Decoder video_, audio_;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
};

}  // namespace

DecodedVideo DecodedVideo::read(const std::string& path, int keep, float loud) {
  DecodedVideo out;
  Reader(out, keep, loud).read(path);
  return out;
}
