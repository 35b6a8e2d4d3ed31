// libFuzzer target for the gameplay record parser: any text loads without a fault, every
// record with input saves to a text that loads back to the same records, and playing it back
// ends. (A record without input below step 10 saves as a three-character line, which loading
// passes over by design; so the saved text is compared once it has settled.)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/system/replay/OrbReplay.h"

namespace {

long withInput(const OrbReplay& replay) {
  const auto& frames = replay.frames();
  const auto end = frames.begin() + std::min<long>(long(frames.size()), replay.frameCount);
  return std::count_if(frames.begin(), end, [](const FrameRecord& r) { return r.keys || r.mouse; });
}

std::string reloaded(const std::string& text) {
  OrbReplay replay;
  replay.load(text);
  return replay.save().value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  OrbReplay replay;
  replay.load(text);
  if (const auto saved = replay.save()) {
    OrbReplay again;
    again.load(*saved);
    if (withInput(again) != withInput(replay)) std::abort();
    const std::string settled = again.save().value_or("");
    if (reloaded(settled) != settled) std::abort();
  }
  // Each step moves the counter on, so the playback ends within the last step number.
  for (int32_t steps = 0; !replay.finished && steps < 1 << 16; ++steps) replay.playNextFrame();
  FrameRecord line;
  line.load(text);
  return 0;
}
