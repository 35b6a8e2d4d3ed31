/*
 * Turns an FFmpeg error code into text through a zeroed, fixed-size buffer.
 */
#include "tools/video/VideoError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace video {

std::string VideoError::describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace video
