#include "tools/video/ContainerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/video/VideoError.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace video {

ContainerFile::ContainerFile(const std::string& path, const char* container) : path_(path) {
  // A failure is told once, by whoever writes the video; the libraries' notes would only
  // add lines to it.
  av_log_set_level(AV_LOG_QUIET);
  // Renaming over a device or a pipe would replace it with a plain file.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw VideoError("not a regular file");
  openTemporary();
  if (avformat_alloc_output_context2(&context_, nullptr, container, temporary_.c_str()) < 0)
    throw VideoError(std::string("no ") + container + " writer in this FFmpeg");
  check(avio_open(&context_->pb, temporary_.c_str(), AVIO_FLAG_WRITE));
}

ContainerFile::~ContainerFile() {
  if (context_) {
    avio_closep(&context_->pb);
    avformat_free_context(context_);
  }
  if (!committed_ && !temporary_.empty()) std::remove(temporary_.c_str());
}

// A name of its own in the same folder, so the final rename stays on one file system.
void ContainerFile::openTemporary() {
  std::string name = path_ + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw VideoError(std::strerror(errno));
  temporary_ = name;
  ::fchmod(fd, 0644);
  ::close(fd);
}

void ContainerFile::check(int result) const {
  if (result < 0) throw VideoError(VideoError::describe(result));
}

AVStream* ContainerFile::addStream() {
  AVStream* stream = avformat_new_stream(context_, nullptr);
  if (!stream) throw VideoError("out of memory");
  return stream;
}

void ContainerFile::begin() {
  AVDictionary* options = nullptr;
  // An MP4 is playable while it is still being downloaded when its index comes first.
  if (std::strcmp(context_->oformat->name, "mp4") == 0)
    av_dict_set(&options, "movflags", "+faststart", 0);
  const int result = avformat_write_header(context_, &options);
  av_dict_free(&options);
  check(result);
}

void ContainerFile::write(AVPacket* packet) {
  check(av_interleaved_write_frame(context_, packet));
  check(context_->pb->error);
}

void ContainerFile::commit() {
  check(av_write_trailer(context_));
  avio_flush(context_->pb);
  check(context_->pb->error);
  check(avio_closep(&context_->pb));
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) throw VideoError(std::strerror(errno));
  committed_ = true;
}

}  // namespace video
