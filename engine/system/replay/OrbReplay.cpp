#include "engine/system/replay/OrbReplay.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string_view>

#include "engine/OrbG.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/values/NumberText.h"

namespace {

constexpr int32_t kStartCapacity = 100;
// A record line is at least a step number, "k" and "m".
constexpr size_t kShortestLine = 3;

constexpr char kNote = '#';

// A whole number that fits 32 bits and the words after it, or none.
std::optional<int32_t> readNumber(std::istringstream& in) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool fitsOneLine(const std::string& s) {
  return s.find_first_of("\r\n") == std::string::npos;
}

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
  length = 0;
  startPointer.reset();
  staticState.clear();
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
  length = frame;
}

std::optional<std::string> OrbReplay::save() const {
  if (frameCount == 0) return std::nullopt;
  return text();
}

std::string OrbReplay::text() const {
  std::string text = rt::numberToString(seed) + "\n" + notes();
  for (const auto& record : _frames) text += record.save() + "\n";
  return text;
}

std::string OrbReplay::notes() const {
  std::string text;
  if (length > 0) text += "#steps " + std::to_string(length) + "\n";
  if (startPointer)
    text += "#pointer " + std::to_string(startPointer->x) + " " + std::to_string(startPointer->y) +
            "\n";
  for (const auto& [name, value] : staticState)
    if (!name.empty() && name.find(' ') == std::string::npos && fitsOneLine(name) &&
        fitsOneLine(value))
      text += "#game " + name + " " + value + "\n";
  return text;
}

void OrbReplay::loadNote(const std::string& line) {
  std::string text = line.substr(1);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::istringstream in(text);
  std::string kind;
  in >> kind;
  if (kind == "steps") {
    if (const auto steps = readNumber(in); steps && *steps >= 0) length = *steps;
  } else if (kind == "pointer") {
    const auto x = readNumber(in);
    const auto y = readNumber(in);
    if (x && y) startPointer = MouseRecord{*x, *y, 0, 0, ""};
  } else if (kind == "game") {
    std::string name;
    std::string value;
    if (!(in >> name)) return;
    std::getline(in, value);
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    staticState.emplace_back(name, value);
  }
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
    else if (!line.empty() && line.front() == kNote)
      loadNote(std::string(line));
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
  if (_marker >= frameCount && frame >= length) {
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

std::optional<MouseRecord> OrbReplay::upcomingMouse() const {
  for (int32_t i = _marker; i < frameCount; ++i) {
    const FrameRecord& record = _frames[size_t(i)];
    if (record.frame == frame) return record.mouse;
    if (record.frame > frame) break;
  }
  return std::nullopt;
}

void OrbReplay::destroy() {
  _frames.clear();
  frameCount = 0;
  _marker = 0;
}
