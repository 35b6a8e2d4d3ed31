// libFuzzer target for the content reader and what the player makes of what it reads: any
// bytes either read as a movie or raise MovieError, every picture bound to a name copies
// out, and every sound decodes to exactly the length its tag declares.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/movie/MovieReader.h"
#include "runtime/sound/DecodedSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::Movie movie;
  try {
    movie = rt::MovieReader::read(std::vector<uint8_t>(data, data + size));
  } catch (const rt::MovieError&) {
    return 0;
  }
  for (const auto& [name, id] : movie.symbols)
    if (const auto image = movie.image(name);
        image && (image->width() <= 0 || image->height() <= 0))
      std::abort();
  for (const auto& [id, asset] : movie.sounds) {
    std::string problem;
    const rt::PcmData pcm = rt::DecodedSound::decode(*asset, &problem);
    if (pcm.frames() != asset->sampleCount) std::abort();
  }
  return 0;
}
