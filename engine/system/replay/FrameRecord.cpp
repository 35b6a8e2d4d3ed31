#include "engine/system/replay/FrameRecord.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

std::string_view trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A whole decimal number that fits 32 bits, or none: records come from files, so anything
// else in a number's place is treated as missing rather than guessed at.
std::optional<int32_t> readInt(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// Takes the piece before the next separator off the front of rest, which becomes none after
// its last piece; none once rest is used up. Records come from files of any size: they are
// walked in place, never split into copies.
std::optional<std::string_view> nextPiece(std::optional<std::string_view>& rest, char separator) {
  if (!rest) return std::nullopt;
  const size_t at = rest->find(separator);
  const std::string_view piece = rest->substr(0, at);
  if (at == std::string_view::npos)
    rest.reset();
  else
    rest->remove_prefix(at + 1);
  return piece;
}

std::optional<KeyRecord> readKey(std::string_view piece) {
  std::optional<std::string_view> rest = piece;
  const auto code = readInt(*nextPiece(rest, ':'));
  const auto value = nextPiece(rest, ':');
  // Exactly two parts, both numbers.
  if (!code || !value || rest) return std::nullopt;
  if (const auto n = readInt(*value)) return KeyRecord{*code, *n};
  return std::nullopt;
}

std::optional<std::vector<KeyRecord>> readKeys(std::string_view part) {
  if (part.empty()) return std::nullopt;
  std::vector<KeyRecord> keys;
  for (std::optional<std::string_view> rest = part; rest;)
    if (const auto key = readKey(*nextPiece(rest, ','))) keys.push_back(*key);
  if (keys.empty()) return std::nullopt;
  return keys;
}

std::optional<MouseRecord> readMouse(std::string_view part) {
  if (part.empty()) return std::nullopt;
  std::optional<std::string_view> rest = part;
  int32_t numbers[4] = {};
  for (int32_t& number : numbers) {
    const auto piece = nextPiece(rest, ',');
    const auto n = piece ? readInt(*piece) : std::nullopt;
    if (!n) return std::nullopt;
    number = *n;
  }
  MouseRecord mouse{numbers[0], numbers[1], numbers[2], numbers[3], ""};
  // A fifth piece, if any, lists the presses and releases heard before the step.
  if (const auto events = nextPiece(rest, ',');
      events && events->find_first_not_of("du") == std::string_view::npos)
    mouse.events = *events;
  return mouse;
}

}  // namespace

FrameRecord& FrameRecord::create(int32_t step, std::optional<std::vector<KeyRecord>> keyList,
                                 std::optional<MouseRecord> mouseRecord) {
  frame = step;
  keys = std::move(keyList);
  mouse = mouseRecord;
  return *this;
}

std::string FrameRecord::save() const {
  std::string line = std::to_string(frame) + "k";
  if (keys) {
    for (size_t i = 0; i < keys->size(); ++i) {
      if (i > 0) line += ",";
      line += std::to_string((*keys)[i].code) + ":" + std::to_string((*keys)[i].value);
    }
  }
  line += "m";
  if (mouse)
    line += std::to_string(mouse->x) + "," + std::to_string(mouse->y) + "," +
            std::to_string(mouse->button) + "," + std::to_string(mouse->wheel) +
            (mouse->events.empty() ? "" : "," + mouse->events);
  return line;
}

bool FrameRecord::load(std::string_view line) {
  destroy();
  std::optional<std::string_view> rest = line;
  const auto step = readInt(*nextPiece(rest, 'k'));
  // What lies between the first "k" and any second one.
  std::optional<std::string_view> input = nextPiece(rest, 'k');
  const auto keyPart = nextPiece(input, 'm');
  if (!step || !input) return false;
  frame = *step;
  keys = readKeys(trim(*keyPart));
  mouse = readMouse(trim(*nextPiece(input, 'm')));
  // A step without input plays nothing, but it is kept: it holds the replay to its length.
  return true;
}

void FrameRecord::destroy() {
  frame = 0;
  keys.reset();
  mouse.reset();
}
