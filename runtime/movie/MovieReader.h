#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/movie/Movie.h"
#include "runtime/movie/MovieError.h"

namespace rt {

// Reads a movie file. Every length in the file is checked before it is used: a bad
// signature, a wrong declared length, a corrupt or short zlib stream, a tag running past
// the end, short image data or a symbol naming no tag all throw MovieError. What a file
// may ask for is bounded before any of it is allocated: the file itself, each picture and
// the stage (a side of at most kMaxSide pixels, at most kMaxPixels in all), and the
// pictures and sounds together once decoded.
class MovieReader {
 public:
  static constexpr uint32_t kMaxFileLength = 256u << 20;
  static constexpr int kMaxSide = 8191;
  static constexpr int64_t kMaxPixels = 16'777'215;
  // Pictures at four bytes a pixel, sounds at four bytes a sample frame (16-bit stereo).
  static constexpr uint64_t kMaxDecodedBytes = uint64_t(256) << 20;

  static Movie read(const std::vector<uint8_t>& file);
  // The file must be a regular file (a FIFO or a device is refused without waiting on it).
  static Movie readFile(const std::string& path);
};

}  // namespace rt
