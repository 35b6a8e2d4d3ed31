/*
 * Streams 16-bit samples to disk behind a header whose sizes are known only at the end. The
 * constructor writes that header with a data size of zero, write() appends samples and counts
 * their bytes, and close(), which the destructor also calls, goes back and writes the header again
 * with the final count.
 */
#include "runtime/sound/WavWriter.h"

#include <algorithm>
#include <limits>

namespace rt {
namespace {

// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, uint32_t v) {
  const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int rate, int channels)
    : out_(path, std::ios::binary | std::ios::trunc), rate_(rate), channels_(channels) {
  if (out_) header(0);
}

WavWriter::~WavWriter() {
  close();
}

void WavWriter::header(uint32_t dataBytes) {
  out_.write("RIFF", 4);
  put32(out_, 36 + dataBytes);
  out_.write("WAVEfmt ", 8);
  put32(out_, 16);
  put16(out_, 1);  // integer PCM
  put16(out_, uint32_t(channels_));
  put32(out_, uint32_t(rate_));
  put32(out_, uint32_t(rate_ * channels_ * 2));
  put16(out_, uint32_t(channels_ * 2));
  put16(out_, 16);
  out_.write("data", 4);
  put32(out_, dataBytes);
}

void WavWriter::write(const int16_t* samples, size_t frames) {
  if (!out_ || closed_) return;
  const size_t count = frames * size_t(channels_);
  for (size_t i = 0; i < count; ++i) put16(out_, uint16_t(samples[i]));
  dataBytes_ += count * 2;
}

bool WavWriter::close() {
  if (closed_) return out_.good();
  closed_ = true;
  if (!out_) return false;
  // A WAV file cannot say more than 4 GiB; the header then claims the most it can.
  const uint64_t limit = std::numeric_limits<uint32_t>::max() - 36;
  // The header has a fixed length, so rewriting it leaves the samples untouched.
  out_.seekp(0);
  header(uint32_t(std::min(dataBytes_, limit)));
  out_.close();
  return !out_.fail();
}

}  // namespace rt
