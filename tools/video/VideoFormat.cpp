/*
 * A fixed table ties each file extension to its muxer, encoders and audio rates; forPath()
 * searches it by the path's ending and known() lists its extensions.
 */
#include "tools/video/VideoFormat.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace video {
namespace {

// VP9 and Opus play in every browser; H.264 and AAC on nearly every device.
constexpr VideoFormat kFormats[] = {
    {".webm", "webm", "libvpx-vp9", "libopus", 48000, 128000},
    {".mp4", "mp4", "libx264", "aac", 44100, 160000},
};

bool endsWith(const std::string& path, const std::string& suffix) {
  if (path.size() < suffix.size()) return false;
  // Only the path's character is lowered, so the suffix must already be lower case: "CLIP.MP4"
  // matches ".mp4".
  return std::equal(
      suffix.begin(), suffix.end(), path.end() - std::ptrdiff_t(suffix.size()),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

// The result points into the static table, so callers must not free it.
const VideoFormat* VideoFormat::forPath(const std::string& path) {
  for (const VideoFormat& f : kFormats)
    if (endsWith(path, f.extension)) return &f;
  return nullptr;
}

std::string VideoFormat::known() {
  std::string text;
  for (size_t i = 0; i < std::size(kFormats); ++i)
    text += std::string(i == 0                         ? ""
                        : i + 1 == std::size(kFormats) ? " or "
                                                       : ", ") +
            kFormats[i].extension;
  return text;
}

}  // namespace video
