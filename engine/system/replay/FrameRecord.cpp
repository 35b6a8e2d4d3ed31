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

std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<std::vector<KeyRecord>> readKeys(std::string_view part) {
  if (part.empty()) return std::nullopt;
  std::vector<KeyRecord> keys;
  for (const auto piece : split(part, ',')) {
    const auto pair = split(piece, ':');
    if (pair.size() != 2) continue;
    const auto code = readInt(pair[0]);
    const auto value = readInt(pair[1]);
    if (code && value) keys.push_back({*code, *value});
  }
  if (keys.empty()) return std::nullopt;
  return keys;
}

std::optional<MouseRecord> readMouse(std::string_view part) {
  if (part.empty()) return std::nullopt;
  const auto pieces = split(part, ',');
  if (pieces.size() < 4) return std::nullopt;
  int32_t numbers[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    const auto n = readInt(pieces[i]);
    if (!n) return std::nullopt;
    numbers[i] = *n;
  }
  MouseRecord mouse{numbers[0], numbers[1], numbers[2], numbers[3], ""};
  if (pieces.size() > 4 && pieces[4].find_first_not_of("du") == std::string_view::npos)
    mouse.events = pieces[4];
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

bool FrameRecord::load(const std::string& line) {
  destroy();
  const auto atK = split(line, 'k');
  if (atK.size() < 2) return false;
  const auto step = readInt(atK[0]);
  const auto atM = split(atK[1], 'm');
  if (!step || atM.size() < 2) return false;
  frame = *step;
  keys = readKeys(trim(atM[0]));
  mouse = readMouse(trim(atM[1]));
  // A step without input plays nothing, but it is kept: it holds the replay to its length.
  return true;
}

void FrameRecord::destroy() {
  frame = 0;
  keys.reset();
  mouse.reset();
}
