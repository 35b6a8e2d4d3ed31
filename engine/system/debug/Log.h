#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The debugger overlay's log: keeps the last MAX_LOG_LINES lines and hands each line to the
// runtime's log sink as it arrives.
class Log {
 public:
  static constexpr size_t MAX_LOG_LINES = 200;

  void add(const std::string& text);
  const std::deque<std::string>& lines() const { return _lines; }

 private:
  std::deque<std::string> _lines;
};
