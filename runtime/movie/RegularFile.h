#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// Reads a whole file that must be a regular one. Anything else (a FIFO, a device, a folder)
// is refused without waiting on it, and so is a file larger than the caller allows, before
// any of it is read.
class RegularFile {
 public:
  struct Contents {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when the bytes were read; otherwise one line naming the file
  };

  static Contents read(const std::string& path, size_t limit);
};

}  // namespace rt
