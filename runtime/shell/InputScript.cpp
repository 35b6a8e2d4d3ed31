/*
 * Turns script text into a list of events, stopping with an exception at the first bad line.
 * Parsing cuts the text into lines, strips comments and splits the remainder into words; a table
 * of actions then says how many numbers must follow, and the event is filled from them. Events
 * keep file order whatever their frame numbers. Reading a file only loads its bytes and passes
 * them to the same parser.
 */
#include "runtime/shell/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <locale>
#include <map>
#include <sstream>
#include <string_view>

#include "runtime/movie/RegularFile.h"

namespace rt {
namespace {

using Action = InputEvent::Action;

struct Shape {
  Action action;
  int numbers;  // how many numeric arguments follow the action
};

const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> map = {
      {"move", {Action::Move, 2}},
      {"down", {Action::Down, 0}},
      {"up", {Action::Up, 0}},
      {"click", {Action::Click, 2}},
      {"wheel", {Action::Wheel, 1}},
      {"keydown", {Action::KeyDown, 1}},
      {"keyup", {Action::KeyUp, 1}},
      {"key", {Action::Key, 1}},
      {"deactivate", {Action::Deactivate, 0}},
      {"activate", {Action::Activate, 0}},
  };
  return map;
}

bool toNumber(const std::string& s, double* out) {
#if defined(__cpp_lib_to_chars)
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  // The whole word must be used up: "12px" stops at the p and is refused.
  return ec == std::errc() && p == end;
#else
  // A library without floating-point from_chars (the web build's): the same reading,
  // independent of the process's locale.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double value = 0;
  if (!(in >> value) || in.peek() != std::char_traits<char>::eof()) return false;
  *out = value;
  return true;
#endif
}

bool toInt(const std::string& s, int* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

InputEvent parseLine(const std::vector<std::string>& w, int line) {
  const auto fail = [line](const std::string& why) {
    return InputScriptError("input line " + std::to_string(line) + ": " + why);
  };
  InputEvent e;
  // The first word can be read before the count is checked, because parse passes on no empty list.
  if (!toInt(w[0], &e.frame) || e.frame < 1) throw fail("the frame must be a number from 1");
  if (w.size() < 2) throw fail("an action must follow the frame");
  auto it = shapes().find(w[1]);
  if (it == shapes().end()) throw fail("unknown action \"" + w[1] + "\"");
  e.action = it->second.action;
  // The count is exact, frame and action included: "10 click 5 7" has 2 + 2 words, and a fifth
  // would be refused.
  if (int(w.size()) != 2 + it->second.numbers)
    throw fail("\"" + w[1] + "\" takes " + std::to_string(it->second.numbers) + " argument(s)");
  if (it->second.numbers == 2) {
    if (!toNumber(w[2], &e.x) || !toNumber(w[3], &e.y)) throw fail("X and Y must be numbers");
  } else if (it->second.numbers == 1) {
    if (!toInt(w[2], &e.value)) throw fail("the argument must be a whole number");
    // A wheel delta may be negative or large, so only key codes are held to the range.
    if (e.action != Action::Wheel && (e.value < 0 || e.value > 255))
      throw fail("a key code lies in 0..255");
  }
  return e;
}

}  // namespace

std::vector<InputEvent> InputScript::parse(const std::string& text) {
  std::vector<InputEvent> events;
  std::string_view rest = text;
  for (int line = 1; !rest.empty(); ++line) {
    // On a last line with no newline, find gives npos, which min turns into the length of what is
    // left.
    const size_t end = std::min(rest.find('\n'), rest.size());
    // Measured before the comment is cut off, so comment text counts towards the limit.
    if (end > kMaxLineLength)
      throw InputScriptError("input line " + std::to_string(line) + ": longer than " +
                             std::to_string(kMaxLineLength) + " characters");
    std::string raw(rest.substr(0, end));
    // Steps over the newline as well; the clamp covers a last line without one.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Splitting on whitespace also drops the carriage return of a CRLF line end.
    for (std::string s; words >> s;) w.push_back(s);
    if (!w.empty()) events.push_back(parseLine(w, line));
  }
  return events;
}

std::vector<InputEvent> InputScript::readFile(const std::string& path) {
  const RegularFile::Contents file = RegularFile::read(path, kMaxBytes);
  if (!file.error.empty()) throw InputScriptError("the input script: " + file.error);
  return parse(std::string(file.bytes.begin(), file.bytes.end()));
}

}  // namespace rt
