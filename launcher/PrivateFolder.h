#pragma once

#include <string>

// Folders this user's files go in, made as the XDG rules ask: each one that is missing is
// made with mode 0700 whatever the file mode mask says; folders already there are left as
// they are.
class PrivateFolder {
 public:
  // Makes the folder (an absolute path, as bytes) and its missing parents. True when it is a
  // folder afterwards.
  static bool make(const std::string& path);
};
