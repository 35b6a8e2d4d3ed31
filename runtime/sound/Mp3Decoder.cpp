/*
 * Turns a whole MP3 stream in memory into 16-bit PCM through libmpg123's feed interface. A handle
 * is opened with a fixed set of output formats, given all the bytes in one call, then read in 64
 * KiB pieces until the input runs out, the stream ends or the frame cap is reached. Each call to
 * decode() has its own handle, which is freed on the throwing paths too.
 */
#include "runtime/sound/Mp3Decoder.h"

#include <mpg123.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace rt {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openDecoder(bool gapless) {
  // Library start-up runs once, on the first call; a static local is initialised by exactly one
  // thread even when several decode at the same time.
  static const bool ready = mpg123_init() == MPG123_OK;
  Handle h(ready ? mpg123_new(nullptr, nullptr) : nullptr);
  if (!h) throw std::runtime_error("cannot start the MP3 decoder");
  mpg123_param(h.get(), MPG123_FLAGS, (gapless ? MPG123_GAPLESS : 0) | MPG123_QUIET, 0);
  // Only the rates a movie's sound can have, in 16 bits, so nothing is converted.
  mpg123_format_none(h.get());
  for (long rate : {44100L, 22050L, 11025L})
    mpg123_format(h.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(h.get()) != MPG123_OK)
    throw std::runtime_error("cannot start the MP3 decoder");
  return h;
}

}  // namespace

Mp3Decoder::Result Mp3Decoder::decode(const uint8_t* data, size_t size, bool gapless,
                                      size_t maxFrames) {
  Handle h = openDecoder(gapless);
  // Feeding everything at once lets the decoder see the end of the stream, so the last
  // frame comes out too.
  if (size > 0 && mpg123_feed(h.get(), data, size) != MPG123_OK)
    throw std::runtime_error("the MP3 data cannot be read");
  Result out;
  std::vector<unsigned char> buf(1 << 16);
  long rate = 0;
  int channels = 0, encoding = 0;
  for (;;) {
    size_t done = 0;
    const int rc = mpg123_read(h.get(), buf.data(), buf.size(), &done);
    if (rc == MPG123_NEW_FORMAT) mpg123_getformat(h.get(), &rate, &channels, &encoding);
    const auto* first = reinterpret_cast<const int16_t*>(buf.data());
    // Samples are appended before rc is judged, because a read that reports the end can still have
    // delivered bytes. done counts bytes: 4608 of them are 2304 samples, or 1152 stereo frames.
    out.pcm.samples.insert(out.pcm.samples.end(), first, first + done / 2);
    // Dividing here, rather than multiplying maxFrames, keeps the default cap of SIZE_MAX from
    // overflowing.
    if (channels > 0 && out.pcm.samples.size() / size_t(channels) >= maxFrames) {
      out.pcm.samples.resize(maxFrames * size_t(channels));
      break;
    }
    if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)
      throw std::runtime_error(std::string("the MP3 data cannot be decoded: ") +
                               mpg123_strerror(h.get()));
  }
  if (channels == 0) throw std::runtime_error("the data holds no MP3 audio");
  out.pcm.rate = int(rate);
  out.pcm.channels = channels;
  long delay = -1;
  double unused = 0;
  if (mpg123_getstate(h.get(), MPG123_ENC_DELAY, &delay, &unused) != MPG123_OK) delay = -1;
  out.encoderDelay = delay;
  return out;
}

}  // namespace rt
