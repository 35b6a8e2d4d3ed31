#include "engine/system/replay/OrbReplay.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/OrbG.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/values/NumberText.h"

namespace {

constexpr int32_t kStartCapacity = 100;
// A record line is at least a step number, "k" and "m".
constexpr size_t kShortestLine = 3;

// A seed that is not a number would stall the engine's random source on NaN.
double readSeed(const std::string& line) {
  char* end = nullptr;
  const double seed = std::strtod(line.c_str(), &end);
  if (end == line.c_str() || !std::isfinite(seed)) return 0;
  return seed;
}

}  // namespace

void OrbReplay::create(double startSeed) {
  clearStore();
  seed = startSeed;
  rewind();
}

void OrbReplay::clearStore() {
  _frames.clear();
  _capacity = kStartCapacity;
  _frames.reserve(size_t(_capacity));
  frameCount = 0;
}

void OrbReplay::append(FrameRecord record) {
  _frames.push_back(std::move(record));
  ++frameCount;
  if (frameCount >= _capacity) {
    _capacity *= 2;
    _frames.reserve(size_t(_capacity));
  }
}

void OrbReplay::recordFrame() {
  auto keys = OrbG::keys ? OrbG::keys->record() : std::nullopt;
  auto mouse = OrbG::mouse ? OrbG::mouse->record() : std::nullopt;
  if (keys || mouse) append(FrameRecord().create(frame, std::move(keys), mouse));
  ++frame;
}

std::optional<std::string> OrbReplay::save() const {
  if (frameCount == 0) return std::nullopt;
  std::string text = rt::numberToString(seed) + "\n";
  for (const auto& record : _frames) text += record.save() + "\n";
  return text;
}

void OrbReplay::load(const std::string& text) {
  clearStore();
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (first) {
      seed = readSeed(line);
      first = false;
      continue;
    }
    FrameRecord record;
    if (line.size() > kShortestLine && record.load(line)) append(std::move(record));
  }
  rewind();
}

void OrbReplay::rewind() {
  _marker = 0;
  frame = 0;
  finished = false;
}

void OrbReplay::playNextFrame() {
  OrbG::resetInput();
  if (_marker >= frameCount) {
    finished = true;
    return;
  }
  // A record behind the counter (a record out of order) could never be played and would hold
  // the playback forever; it is passed over.
  while (_marker < frameCount && _frames[size_t(_marker)].frame < frame) ++_marker;
  if (_marker >= frameCount) {
    ++frame;
    return;
  }
  const FrameRecord& record = _frames[size_t(_marker)];
  if (record.frame == frame) {
    if (record.keys && OrbG::keys) OrbG::keys->playback(*record.keys);
    if (record.mouse && OrbG::mouse) OrbG::mouse->playback(*record.mouse);
    ++_marker;
  }
  ++frame;
}

void OrbReplay::destroy() {
  _frames.clear();
  frameCount = 0;
  _marker = 0;
}
