#include "engine/system/replay/OrbReplay.h"

#include <cmath>
#include <cstdlib>
#include <new>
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

// Hands each line of the text to take, in order, while it says yes; false when it said no.
template <class Take>
bool eachLine(std::string_view text, Take take) {
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    if (!take(text.substr(start, end - start))) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

void OrbReplay::create(double startSeed) {
  clearStore();
  seed = startSeed;
  rewind();
}

void OrbReplay::clearStore() {
  _frames = {};  // gives the memory of earlier records back
  _capacity = kStartCapacity;
  _frames.reserve(size_t(_capacity));
  frameCount = 0;
}

void OrbReplay::append(FrameRecord record) {
  _frames.push_back(std::move(record));
  ++frameCount;
  // Only counted: the store grows by itself, and a load gives it its room in one piece.
  if (frameCount >= _capacity) _capacity *= 2;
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

bool OrbReplay::load(std::string_view text) {
  clearStore();
  seed = 0;
  bool taken = false;
  try {
    taken = text.size() <= MAX_TEXT_LENGTH && readRecords(text);
  } catch (const std::bad_alloc&) {
    // A text may hold more records than the memory does: refused like one too long.
  }
  if (!taken) {
    clearStore();
    seed = 0;
  }
  rewind();
  return taken;
}

bool OrbReplay::readRecords(std::string_view text) {
  // Measured first: a line too long refuses the text before anything is kept, and the
  // records get their room at once rather than in ever larger copies.
  size_t candidates = 0;
  const bool fits = eachLine(text, [&candidates](std::string_view line) {
    candidates += line.size() > kShortestLine ? 1 : 0;
    return line.size() <= MAX_LINE_LENGTH;
  });
  if (!fits) return false;
  _frames.reserve(candidates);
  bool first = true;
  eachLine(text, [this, &first](std::string_view line) {
    FrameRecord record;
    if (first)
      seed = readSeed(std::string(line));
    else if (line.size() > kShortestLine && record.load(line))
      append(std::move(record));
    first = false;
    return true;
  });
  return true;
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
