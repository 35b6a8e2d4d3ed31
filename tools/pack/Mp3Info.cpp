#include "tools/pack/Mp3Info.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/sound/Mp3Decoder.h"

namespace pack {
namespace {

// The layer III decoder's own delay, in sample frames: the decoded signal lags the
// encoder's input by the encoder's delay plus this.
constexpr uint32_t kDecoderDelay = 529;

}  // namespace

Mp3Info Mp3Info::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  Mp3Info info;
  info.bytes.assign(std::istreambuf_iterator<char>(in), {});
  try {
    // Gapless decoding cuts the delays and the padding the encoder's info tag names, which
    // leaves exactly the frames that were encoded. The runtime decodes without it and skips
    // seekSamples frames instead, which comes to the same frames.
    const auto trimmed = rt::Mp3Decoder::decode(info.bytes.data(), info.bytes.size(), true);
    info.rate = trimmed.pcm.rate;
    info.stereo = trimmed.pcm.channels == 2;
    info.sampleCount = trimmed.pcm.frames();
    // The delay comes from the decoder's reading of the info tag, not from a search for the
    // encoder's name, which an ID3 text can fool. Without a tag nothing is trimmed.
    const long delay = trimmed.encoderDelay;
    if (delay >= 0 && delay + kDecoderDelay > 0xFFFF)
      throw std::runtime_error("the encoder delay " + std::to_string(delay) + " is too long");
    info.seekSamples = uint16_t(delay >= 0 ? uint32_t(delay) + kDecoderDelay : 0);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return info;
}

}  // namespace pack
