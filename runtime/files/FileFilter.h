#pragma once

#include <string>

namespace rt {

// One entry of an open dialog's type list: a description and its patterns, separated by
// semicolons ("*.owr" or "*.jpg;*.png").
struct FileFilter {
  std::string description;
  std::string extension;
};

}  // namespace rt
