#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// A movie file that cannot be read; the message says what is wrong in one line.
class MovieError : public std::runtime_error {
 public:
  explicit MovieError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rt
