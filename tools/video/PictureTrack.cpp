#include "tools/video/PictureTrack.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tools/video/VideoError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace video {
namespace {

// RGB to BT.709 Y'CbCr in limited range, 16-bit fixed point.
constexpr double kKr = 0.2126, kKb = 0.0722, kKg = 1 - kKr - kKb;
constexpr double kY = 219.0 / 255.0, kC = 224.0 / 255.0;
constexpr int fixed(double v) {
  return int(v * 65536.0 + (v < 0 ? -0.5 : 0.5));
}
constexpr int kYr = fixed(kKr * kY), kYg = fixed(kKg * kY), kYb = fixed(kKb * kY);
constexpr int kUr = fixed(-kKr / (2 * (1 - kKb)) * kC), kUg = fixed(-kKg / (2 * (1 - kKb)) * kC),
              kUb = fixed(0.5 * kC);
constexpr int kVr = fixed(0.5 * kC), kVg = fixed(-kKg / (2 * (1 - kKr)) * kC),
              kVb = fixed(-kKb / (2 * (1 - kKr)) * kC);

uint8_t channel(int offset, int r, int g, int b, int kr, int kg, int kb) {
  return uint8_t(offset + ((kr * r + kg * g + kb * b + 32768) >> 16));
}

// A key picture every few seconds lets a player seek without decoding from the start.
int keyInterval(int frameMs) {
  return std::max(1, 5000 / frameMs);
}

void set(AVCodecContext* c, const char* name, const std::string& value) {
  av_opt_set(c->priv_data, name, value.c_str(), 0);
}

// Settings that encode faster than the game plays on two cores and still keep flat
// areas and sharp pixel edges clean.
void tune(AVCodecContext* c, const char* codec) {
  c->thread_count = 2;
  if (std::strcmp(codec, "libvpx-vp9") == 0) {
    c->bit_rate = 0;  // constant quality
    set(c, "crf", "30");
    set(c, "deadline", "realtime");
    set(c, "cpu-used", "8");
    set(c, "row-mt", "1");
    set(c, "tile-columns", "2");
  } else if (std::strcmp(codec, "libx264") == 0) {
    set(c, "preset", "veryfast");
    set(c, "crf", "20");
  }
}

}  // namespace

PictureTrack::PictureTrack(ContainerFile& file, const VideoFormat& format, int width, int height,
                           int scale, int frameMs)
    : encoder_(file, format.videoCodec), width_(width), height_(height), scale_(scale) {
  configure(format, frameMs);
}

PictureTrack::~PictureTrack() {
  av_frame_free(&frame_);
}

void PictureTrack::configure(const VideoFormat& format, int frameMs) {
  AVCodecContext* c = encoder_.context();
  c->width = width_ * scale_;
  c->height = height_ * scale_;
  c->pix_fmt = AV_PIX_FMT_YUV444P;
  c->color_range = AVCOL_RANGE_MPEG;
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  c->time_base = AVRational{frameMs, 1000};
  c->framerate = AVRational{1000, frameMs};
  c->gop_size = keyInterval(frameMs);
  tune(c, format.videoCodec);
}

void PictureTrack::open() {
  encoder_.open(nullptr);
  frame_ = av_frame_alloc();
  if (!frame_) throw VideoError("out of memory");
  const AVCodecContext* c = encoder_.context();
  frame_->format = c->pix_fmt;
  frame_->width = c->width;
  frame_->height = c->height;
  if (av_frame_get_buffer(frame_, 0) < 0) throw VideoError("out of memory");
}

void PictureTrack::add(const uint32_t* pixels) {
  if (av_frame_make_writable(frame_) < 0) throw VideoError("out of memory");
  fill(pixels);
  frame_->pts = next_++;
  encoder_.send(frame_);
}

// Each stage row becomes one row per plane at the video's width, copied scale times. Rows
// that did not change since the last picture keep what the frame holds (making the frame
// writable copies it): a still screen costs a comparison.
void PictureTrack::fill(const uint32_t* pixels) {
  const size_t rowPixels = size_t(width_);
  const bool first = previous_.empty();
  if (first) previous_.resize(rowPixels * size_t(height_));
  for (int y = 0; y < height_; ++y) {
    const uint32_t* in = pixels + size_t(y) * rowPixels;
    uint32_t* before = previous_.data() + size_t(y) * rowPixels;
    if (!first && std::memcmp(in, before, rowPixels * 4) == 0) continue;
    std::memcpy(before, in, rowPixels * 4);
    fillRow(in, y);
  }
}

void PictureTrack::fillRow(const uint32_t* in, int y) {
  uint8_t* rows[3];
  for (int p = 0; p < 3; ++p)
    rows[p] = frame_->data[p] + size_t(y * scale_) * size_t(frame_->linesize[p]);
  for (int x = 0; x < width_; ++x) {
    const int r = int(in[x] >> 16 & 0xFF), g = int(in[x] >> 8 & 0xFF), b = int(in[x] & 0xFF);
    const uint8_t yuv[3] = {channel(16, r, g, b, kYr, kYg, kYb),
                            channel(128, r, g, b, kUr, kUg, kUb),
                            channel(128, r, g, b, kVr, kVg, kVb)};
    for (int p = 0; p < 3; ++p)
      for (int i = 0; i < scale_; ++i) rows[p][x * scale_ + i] = yuv[p];
  }
  const size_t bytes = size_t(width_ * scale_);
  for (int p = 0; p < 3; ++p)
    for (int i = 1; i < scale_; ++i)
      std::memcpy(rows[p] + size_t(i) * size_t(frame_->linesize[p]), rows[p], bytes);
}

void PictureTrack::finish() {
  encoder_.send(nullptr);
}

}  // namespace video
