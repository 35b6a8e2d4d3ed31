#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// What a sound tag needs to know of an MP3 file: its rate and channels, how many sample
// frames it really lasts, and how many decoded frames come before the first real one
// (the encoder's delay plus the decoder's).
struct Mp3Info {
  int rate = 0;
  bool stereo = false;
  uint32_t sampleCount = 0;
  uint16_t seekSamples = 0;
  std::vector<uint8_t> bytes;

  // Throws std::runtime_error when the file cannot be read or decoded.
  static Mp3Info read(const std::string& path);
};

}  // namespace pack
