#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/sound/PcmData.h"

namespace rt {

// Decodes a whole MP3 stream held in memory with libmpg123, to 16-bit samples at the
// stream's own rate (44100, 22050 or 11025 Hz) and channel count.
class Mp3Decoder {
 public:
  struct Result {
    PcmData pcm;
    long encoderDelay = -1;  // from the encoder's info tag; -1 when the stream has none
  };

  // Without gapless trimming the output starts with the encoder's and the decoder's delay
  // and ends with the encoder's padding; with it, those are cut as the info tag says.
  // Decoding stops once maxFrames sample frames are out; a stream of many tiny frames
  // could otherwise decode to far more than the sound is declared to last.
  // Throws std::runtime_error when the bytes hold no decodable MP3 audio.
  static Result decode(const uint8_t* data, size_t size, bool gapless, size_t maxFrames = SIZE_MAX);
};

}  // namespace rt
