#include "tools/video/VideoWriter.h"

#include <algorithm>
#include <new>
#include <vector>

#include "tools/video/ContainerFile.h"
#include "tools/video/PictureTrack.h"
#include "tools/video/SoundTrack.h"
#include "tools/video/VideoError.h"

namespace video {

VideoWriter::VideoWriter(const std::string& path, const VideoSettings& settings)
    : settings_(settings), leadIn_(int64_t(settings.frameMs) * settings.soundRate / 1000) {
  const VideoFormat* format = VideoFormat::forPath(path);
  if (!format) {
    error_ = "not a " + VideoFormat::known() + " file";
    return;
  }
  guarded([&] { open(path, *format); });
}

VideoWriter::~VideoWriter() {
  close();
}

// The tracks write into the file: they go first. A file not committed removes itself.
void VideoWriter::close() {
  sound_.reset();
  pictures_.reset();
  file_.reset();
}

void VideoWriter::open(const std::string& path, const VideoFormat& format) {
  file_ = std::make_unique<ContainerFile>(path, format.container);
  pictures_ = std::make_unique<PictureTrack>(*file_, format, settings_.width, settings_.height,
                                             settings_.scale, settings_.frameMs);
  sound_ = std::make_unique<SoundTrack>(*file_, format, settings_.soundRate);
  pictures_->open();
  sound_->open();
  file_->begin();
}

// Runs one step; a failure ends the video and removes what was written of it.
template <class F>
void VideoWriter::guarded(F&& step) {
  if (!ok()) return;
  try {
    step();
  } catch (const VideoError& e) {
    error_ = e.what();
  } catch (const std::bad_alloc&) {
    error_ = "out of memory";
  }
  if (ok()) return;
  close();
}

void VideoWriter::addPicture(const uint32_t* pixels) {
  if (file_) guarded([&] { pictures_->add(pixels); });
}

void VideoWriter::addSound(const int16_t* samples, size_t frames) {
  const size_t skipped = size_t(std::min<int64_t>(leadIn_, int64_t(frames)));
  leadIn_ -= int64_t(skipped);
  if (skipped == frames || !file_) return;
  guarded([&] { sound_->add(samples + 2 * skipped, frames - skipped); });
}

// Silence up to the end of the last picture, so both streams last as long as the run.
void VideoWriter::padSound() {
  const int64_t end = pictures_->pictures() * settings_.frameMs * settings_.soundRate / 1000;
  const std::vector<int16_t> silence(size_t(2 * settings_.soundRate));
  for (int64_t missing = end - sound_->received(); missing > 0;) {
    const int64_t n = std::min<int64_t>(missing, settings_.soundRate);
    sound_->add(silence.data(), size_t(n));
    missing -= n;
  }
}

bool VideoWriter::finish() {
  if (!file_) return ok();
  guarded([&] {
    padSound();
    pictures_->finish();
    sound_->finish();
    file_->commit();
  });
  close();
  return ok();
}

}  // namespace video
