#pragma once

#include <optional>
#include <ostream>

// The launcher's own two options, answered before any window, toolkit or display is
// touched: --help prints what the program is and how it is played, --version its version.
// Every other argument is left to the toolkit.
class CommandLine {
 public:
  // The exit code when an option was answered, else none.
  static std::optional<int> answer(int argc, const char* const* argv, std::ostream& out);
};
