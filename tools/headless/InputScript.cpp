/*
 * Reads an input script into events, one for each line that holds words: a frame, an action and
 * the numbers that action takes. parse() strips comments and splits the words, and parseLine()
 * checks them against the table in shapes(). The first bad line throws, so a script is taken whole
 * or not at all. Events keep the order of the file and are not sorted by frame.
 */
#include "tools/headless/InputScript.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace headless {
namespace {

using Action = InputEvent::Action;

struct Shape {
  Action action;
  int numbers;  // how many numeric arguments follow the action
};

// The number of arguments also decides their kind in parseLine(): two are the coordinates x and y,
// one is a whole number stored in value.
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

// The whole word must be used up, so "12px" is refused. The decimal mark is a point in any locale.
bool toNumber(const std::string& s, double* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

bool toInt(const std::string& s, int* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

// Needs at least one word, because w[0] is read unchecked; parse() passes on no blank line.
InputEvent parseLine(const std::vector<std::string>& w, int line) {
  const auto fail = [line](const std::string& why) {
    return InputScriptError("input line " + std::to_string(line) + ": " + why);
  };
  InputEvent e;
  if (!toInt(w[0], &e.frame) || e.frame < 1) throw fail("the frame must be a number from 1");
  if (w.size() < 2) throw fail("an action must follow the frame");
  auto it = shapes().find(w[1]);
  if (it == shapes().end()) throw fail("unknown action \"" + w[1] + "\"");
  e.action = it->second.action;
  // The frame and the action count as words too: "5 click 10 20" has four, 2 + 2.
  if (int(w.size()) != 2 + it->second.numbers)
    throw fail("\"" + w[1] + "\" takes " + std::to_string(it->second.numbers) + " argument(s)");
  if (it->second.numbers == 2) {
    if (!toNumber(w[2], &e.x) || !toNumber(w[3], &e.y)) throw fail("X and Y must be numbers");
  } else if (it->second.numbers == 1) {
    if (!toInt(w[2], &e.value)) throw fail("the argument must be a whole number");
    // The wheel's number may be negative or large; the other actions with one number take key
    // codes.
    if (e.action != Action::Wheel && (e.value < 0 || e.value > 255))
      throw fail("a key code lies in 0..255");
  }
  return e;
}

}  // namespace

std::vector<InputEvent> InputScript::parse(const std::string& text) {
  std::vector<InputEvent> events;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment lines are counted as well, so the number in an error matches the file.
  for (int line = 1; std::getline(in, raw); ++line) {
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (!w.empty()) events.push_back(parseLine(w, line));
  }
  return events;
}

std::vector<InputEvent> InputScript::readFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw InputScriptError("cannot read the input file " + path);
  std::stringstream ss;
  // An empty file leaves ss empty, and parse() then returns no events.
  ss << in.rdbuf();
  return parse(ss.str());
}

}  // namespace headless
