#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace headless {

class RecordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A gameplay record as the debugger overlay's recorder saves and opens it: the runner plays
// one (--replay) or writes one (--record).
class RecordFile {
 public:
  // A whole game is some thousands of short lines.
  static constexpr size_t kMaxBytes = size_t(64) << 20;

  // The record's text. Throws RecordFileError naming the file when it cannot be read, or when
  // it is empty or does not begin with a seed, as every record does.
  static std::string read(const std::string& path);
  // Puts the text in place of the file in one piece; "" when written, else the reason.
  static std::string write(const std::string& path, const std::string& text);
};

}  // namespace headless
