#pragma once

#include <cstdint>
#include <vector>

#include "tools/video/StreamEncoder.h"
#include "tools/video/VideoFormat.h"

namespace video {

// The video stream: stage pictures enlarged by a whole number, each stage pixel a sharp
// square of scale × scale, coded with full-resolution colour (4:4:4, BT.709 limited range)
// so a red edge on black does not bleed. One picture per display frame, frameMs apart.
class PictureTrack {
 public:
  PictureTrack(ContainerFile& file, const VideoFormat& format, int width, int height, int scale,
               int frameMs);
  ~PictureTrack();
  PictureTrack(const PictureTrack&) = delete;
  PictureTrack& operator=(const PictureTrack&) = delete;

  void open();
  // width × height opaque pixels 0xAARRGGBB, row after row.
  void add(const uint32_t* pixels);
  void finish();
  int64_t pictures() const { return next_; }

 private:
  void configure(const VideoFormat& format, int frameMs);
  void fill(const uint32_t* pixels);
  void fillRow(const uint32_t* in, int y);

  StreamEncoder encoder_;
  int width_;
  int height_;
  int scale_;
  struct AVFrame* frame_ = nullptr;
  int64_t next_ = 0;
  std::vector<uint32_t> previous_;  // the stage of the last picture
};

}  // namespace video
