#pragma once

#include <stdexcept>

namespace rt {

// A stored record that cannot be read or written: a bad name, a corrupt or unreadable file,
// a folder that takes no writing. The stored file is left as it was.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt
