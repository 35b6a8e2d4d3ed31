#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace rt {

// Writes 16-bit PCM to a WAV file as it comes; close() fills in the sizes in the header.
class WavWriter {
 public:
  WavWriter(const std::string& path, int rate, int channels);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool ok() const { return out_.good(); }
  void write(const int16_t* samples, size_t frames);
  // False when the file could not be written in full.
  bool close();

 private:
  void header(uint32_t dataBytes);

  std::ofstream out_;
  int rate_;
  int channels_;
  uint64_t dataBytes_ = 0;
  bool closed_ = false;
};

}  // namespace rt
