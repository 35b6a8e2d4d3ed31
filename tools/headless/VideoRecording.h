#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>

#include "runtime/bitmap/BitmapData.h"
#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/ProgressLine.h"
#include "tools/video/VideoWriter.h"

namespace headless {

// The run's video (--video): every display frame's picture and the sound mixed up to it,
// with a progress line while it is being made. A failure is told once, in one line naming
// the file, and leaves no file.
class VideoRecording {
 public:
  // Opens the file for a stage of this size; nullptr (the reason told) when it cannot be.
  static std::unique_ptr<VideoRecording> open(const HeadlessOptions& options, int width, int height,
                                              std::ostream& err);

  // Display frame number frame of the run.
  void picture(const rt::BitmapData& stage, int frame);
  void sound(const int16_t* samples, size_t frames);
  // Completes the file; false (told) when it could not be written.
  bool finish();

 private:
  VideoRecording(const HeadlessOptions& options, int width, int height, std::ostream& err);
  bool failed();

  std::string path_;
  std::ostream& err_;
  video::VideoWriter writer_;
  ProgressLine progress_;
};

}  // namespace headless
