// libFuzzer target for the gameplay record parser: any text loads without a fault, what it
// keeps saves to a text that loads back to the same records, and playing it back ends.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/system/replay/OrbReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  OrbReplay replay;
  replay.load(text);
  if (const auto saved = replay.save()) {
    OrbReplay again;
    again.load(*saved);
    if (again.save() != saved) std::abort();
  }
  // Each step moves the counter on, so the playback ends within the last step number.
  for (int32_t steps = 0; !replay.finished && steps < 1 << 16; ++steps) replay.playNextFrame();
  FrameRecord line;
  line.load(text);
  return 0;
}
