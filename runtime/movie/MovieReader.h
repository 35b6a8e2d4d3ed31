#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/movie/Movie.h"
#include "runtime/movie/MovieError.h"

namespace rt {

// Reads a movie file. Every length in the file is checked before it is used: a bad
// signature, a wrong declared length, a corrupt or short zlib stream, a tag running past
// the end, short image data or a symbol naming no tag all throw MovieError.
class MovieReader {
 public:
  static constexpr uint32_t kMaxFileLength = 256u << 20;

  static Movie read(const std::vector<uint8_t>& file);
  static Movie readFile(const std::string& path);
};

}  // namespace rt
