#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace headless {

// A line on standard error that tells how far a long piece of work has come, rewritten in
// place. Work done within a few seconds shows nothing, and so does a standard error that is
// not a terminal (a log, a test), which would keep every rewrite.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, std::string what, int total);
  void update(int done);
  // Ends the line, if one was shown.
  void end();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  std::string what_;
  int total_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point shown_{};
  bool showing_ = false;
  bool terminal_;
};

}  // namespace headless
