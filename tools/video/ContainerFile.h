#pragma once

#include <string>

struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace video {

// A video file being written: the muxer writes a temporary file beside the named one, which
// takes the name only once the file is complete (commit()); destroyed before that, it
// removes the temporary, so a failed run leaves no part of a video behind. Every failure
// throws VideoError.
class ContainerFile {
 public:
  ContainerFile(const std::string& path, const char* container);
  ~ContainerFile();
  ContainerFile(const ContainerFile&) = delete;
  ContainerFile& operator=(const ContainerFile&) = delete;

  AVFormatContext* context() const { return context_; }
  AVStream* addStream();
  // Once every stream is added and its encoder opened.
  void begin();
  // Takes the packet's data; its stream index and time stamps must be set.
  void write(AVPacket* packet);
  void commit();

 private:
  void openTemporary();
  void check(int result) const;

  std::string path_;
  std::string temporary_;
  AVFormatContext* context_ = nullptr;
  bool committed_ = false;
};

}  // namespace video
