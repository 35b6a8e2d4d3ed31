#pragma once

#include <stdexcept>
#include <string>

namespace video {

// Something the encoder or the file could not do, told in words a user can act on.
class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // The library's text for an FFmpeg error code.
  static std::string describe(int code);
};

}  // namespace video
