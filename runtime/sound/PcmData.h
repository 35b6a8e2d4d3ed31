#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// A decoded sound: 16-bit samples, interleaved when there are two channels.
struct PcmData {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  uint32_t frames() const { return uint32_t(samples.size() / size_t(channels)); }
  int16_t at(uint32_t frame, int channel) const {
    return samples[size_t(frame) * size_t(channels) + size_t(channels == 1 ? 0 : channel)];
  }
};

}  // namespace rt
