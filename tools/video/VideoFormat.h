#pragma once

#include <string>

namespace video {

// What a video file is made of, chosen by its name's extension.
struct VideoFormat {
  const char* extension;   // with its dot, lower case
  const char* container;   // the muxer's name
  const char* videoCodec;  // encoder names
  const char* audioCodec;
  int audioRate;     // samples per second the audio encoder takes
  int audioBitRate;  // bits per second

  // None for an extension no format has (case is ignored).
  static const VideoFormat* forPath(const std::string& path);
  // The extensions there are, for messages: ".webm or .mp4".
  static std::string known();
};

}  // namespace video
