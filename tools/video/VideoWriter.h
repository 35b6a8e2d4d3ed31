#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/video/VideoFormat.h"

namespace video {

class ContainerFile;
class PictureTrack;
class SoundTrack;

struct VideoSettings {
  int width = 0;  // of the stage, in pixels
  int height = 0;
  int scale = 2;  // each stage pixel becomes scale × scale video pixels
  int frameMs = 33;
  int soundRate = 44100;  // of the stereo 16-bit sound given
};

// Writes a run as a video of the format its file name's extension names: one picture per
// display frame, frameMs apart, and the run's sound beside them. Picture k shows the stage
// at clock time k × frameMs; the sound is given from clock time 0 on, so what was mixed
// before the first picture is left out and each sound is heard with the picture it starts
// in. The file appears only when finish() succeeds; after any failure every call does
// nothing, nothing is left on disk, and error() says why in a few words.
class VideoWriter {
 public:
  // The format must be known (VideoFormat::forPath).
  VideoWriter(const std::string& path, const VideoSettings& settings);
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // width × height opaque pixels 0xAARRGGBB, row after row.
  void addPicture(const uint32_t* pixels);
  // Interleaved stereo frames, in order.
  void addSound(const int16_t* samples, size_t frames);
  // Ends the sound with the last picture and completes the file.
  bool finish();

 private:
  void open(const std::string& path, const VideoFormat& format);
  template <class F>
  void guarded(F&& step);
  void padSound();
  void close();

  VideoSettings settings_;
  std::unique_ptr<ContainerFile> file_;
  std::unique_ptr<PictureTrack> pictures_;
  std::unique_ptr<SoundTrack> sound_;
  int64_t leadIn_ = 0;  // sound frames still to leave out
  std::string error_;
};

}  // namespace video
