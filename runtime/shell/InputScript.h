#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// Scripted input: one event a line, `FRAME ACTION ARGS`, delivered between frame FRAME-1 and
// frame FRAME in file order. Blank lines and `#` comments are skipped.
struct InputEvent {
  enum class Action { Move, Down, Up, Click, Wheel, KeyDown, KeyUp, Key, Deactivate, Activate };
  int frame = 0;
  Action action = Action::Move;
  double x = 0;
  double y = 0;
  int value = 0;  // wheel delta or key code
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  // A whole game's input is a few thousand short lines; a soak run of a thousand games
  // fits too.
  static constexpr size_t kMaxBytes = size_t(64) << 20;
  static constexpr size_t kMaxLineLength = 1024;

  // Throws InputScriptError naming the line of the first malformed event or overlong line.
  static std::vector<InputEvent> parse(const std::string& text);
  // The file must be a regular file of at most kMaxBytes; anything else throws
  // InputScriptError naming it (a FIFO is refused without waiting on it).
  static std::vector<InputEvent> readFile(const std::string& path);
};

}  // namespace rt
