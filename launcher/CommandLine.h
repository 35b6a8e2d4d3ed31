#pragma once

#include <optional>
#include <ostream>

// The launcher's own two options, answered before any window, toolkit or display is
// touched: --help prints what the program is and how it is played, --version its version.
// Every other argument is left to the toolkit.
class CommandLine {
 public:
  // The exit code when an option was answered, else none: 0, or 1 with a line on `err` when
  // the answer could not be written to `out` in full.
  static std::optional<int> answer(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);
};
