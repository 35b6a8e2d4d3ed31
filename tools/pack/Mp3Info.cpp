#include "tools/pack/Mp3Info.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pack {
namespace {

// The decoder's own delay for layer III, in sample frames.
constexpr uint32_t kDecoderDelay = 529;

// Decoded sample frames, with or without the gapless trimming of the LAME tag.
uint32_t decodedFrames(const std::vector<uint8_t>& bytes, bool gapless, int* rate, int* channels) {
  static const bool ready = mpg123_init() == MPG123_OK;
  mpg123_handle* h = ready ? mpg123_new(nullptr, nullptr) : nullptr;
  if (h == nullptr) throw std::runtime_error("cannot start the MP3 decoder");
  mpg123_param(h, MPG123_FLAGS, gapless ? MPG123_GAPLESS : 0, 0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h);
  mpg123_format(h, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_format(h, 22050, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_format(h, 11025, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_open_feed(h);
  mpg123_feed(h, bytes.data(), bytes.size());
  uint64_t total = 0;
  std::vector<unsigned char> buf(1 << 16);
  long r = 0;
  int ch = 0, enc = 0;
  for (;;) {
    size_t done = 0;
    const int rc = mpg123_read(h, buf.data(), buf.size(), &done);
    if (rc == MPG123_NEW_FORMAT) mpg123_getformat(h, &r, &ch, &enc);
    total += done;
    if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
      mpg123_delete(h);
      throw std::runtime_error("the MP3 data cannot be decoded");
    }
  }
  mpg123_delete(h);
  if (ch == 0) throw std::runtime_error("the file holds no MP3 audio");
  *rate = int(r);
  *channels = ch;
  return uint32_t(total / (2u * uint32_t(ch)));
}

// The encoder delay from a LAME or Lavc info tag in the first frame, or 0 without one.
uint32_t encoderDelay(const std::vector<uint8_t>& bytes) {
  const size_t limit = std::min<size_t>(bytes.size(), 2048);
  for (const char* tag : {"LAME", "Lavc", "Lavf"}) {
    auto it = std::search(bytes.begin(), bytes.begin() + long(limit), tag, tag + 4);
    const size_t pos = size_t(it - bytes.begin());
    if (it == bytes.begin() + long(limit) || pos + 24 > bytes.size()) continue;
    return (uint32_t(bytes[pos + 21]) << 4) | (bytes[pos + 22] >> 4);
  }
  return 0;
}

}  // namespace

Mp3Info Mp3Info::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  Mp3Info info;
  info.bytes.assign(std::istreambuf_iterator<char>(in), {});
  int channels = 0;
  try {
    info.sampleCount = decodedFrames(info.bytes, true, &info.rate, &channels);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  info.stereo = channels == 2;
  const uint32_t delay = encoderDelay(info.bytes);
  info.seekSamples = uint16_t(delay == 0 ? 0 : delay + kDecoderDelay);
  return info;
}

}  // namespace pack
