#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace rt {

// A file that cannot be read or written, with the reason in words ("Permission denied", "it
// is a folder"). code() is the system's error number when there is one, else 0.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& reason, int code = 0)
      : std::runtime_error(reason), code_(code) {}
  int code() const { return code_; }
  // The system's error of that number, in its own words.
  static FileError ofSystem(int code) {
    return FileError(std::generic_category().message(code), code);
  }

 private:
  int code_;
};

}  // namespace rt
