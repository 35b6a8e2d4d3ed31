/*
 * Feeds the stage's pictures and the mixed sound to a video writer and shows the progress.
 * Failures while adding are not reported at once: the writer is asked after opening and again in
 * finish(), which must be called to complete the file.
 */
#include "tools/headless/VideoRecording.h"

#include "runtime/sound/LoopbackSoundOutput.h"

namespace headless {

std::unique_ptr<VideoRecording> VideoRecording::open(const HeadlessOptions& options, int width,
                                                     int height, std::ostream& err) {
  std::unique_ptr<VideoRecording> video(new VideoRecording(options, width, height, err));
  if (video->failed()) return nullptr;
  return video;
}

// The sound rate is the loopback mixer's, so samples go to the writer as they were mixed.
VideoRecording::VideoRecording(const HeadlessOptions& options, int width, int height,
                               std::ostream& err)
    : path_(options.videoPath),
      err_(err),
      writer_(options.videoPath,
              video::VideoSettings{width, height, options.videoScale, options.frameMs,
                                   rt::LoopbackSoundOutput::kRate}),
      progress_(err, "video frame", options.frames) {}

void VideoRecording::picture(const rt::BitmapData& stage, int frame) {
  writer_.addPicture(stage.data());
  progress_.update(frame);
}

void VideoRecording::sound(const int16_t* samples, size_t frames) {
  writer_.addSound(samples, frames);
}

bool VideoRecording::finish() {
  // The progress line is ended first, so that an error message starts on a line of its own.
  progress_.end();
  writer_.finish();
  return !failed();
}

// Also writes the reason to err, so each call after a failure prints it again.
bool VideoRecording::failed() {
  if (writer_.ok()) return false;
  err_ << "varnholt-headless: cannot write the video " << path_ << ": " << writer_.error() << "\n";
  return true;
}

}  // namespace headless
