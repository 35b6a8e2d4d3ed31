#pragma once

#include <string>
#include <vector>

namespace pack {

// The list of what goes into the content file: `document CLASS`, then one
// `CLASS KIND FILE` a line (KIND image, sound or font; FILE relative to the manifest).
struct ContentManifest {
  struct Entry {
    std::string className;
    std::string kind;
    std::string path;  // absolute
    int line = 0;
  };
  std::string documentClass;
  std::vector<Entry> entries;

  // Throws std::runtime_error naming the line of anything malformed.
  static ContentManifest read(const std::string& path);
};

}  // namespace pack
