#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/files/Descriptor.h"

namespace rt {

// A file written in full before it takes the place of the old one. The bytes go to a
// temporary file beside the target ("<name>.XXXXXX.tmp"), locked while it is written;
// commit() checks that it holds every byte, syncs it and renames it over the target. A
// temporary that is never committed is removed, and those a killed writer left behind are
// removed by the next writer of the same target once no writer holds their lock.
// A target that is a link has its final file replaced and the link kept, but only when that
// file exists and is a regular file; a replaced file keeps its permissions. Failures raise
// FileError and leave the target as it was.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);
  void commit();

  // Whether a name in the target's folder is one of this target's temporaries.
  static bool isTemporaryOf(const std::string& name, const std::string& targetName);

 private:
  void createTemporary();

  std::string target_;
  std::string temporary_;
  Descriptor file_{-1};
  Descriptor lock_{-1};
  mode_t mode_ = 0;
  size_t written_ = 0;
  bool committed_ = false;
};

}  // namespace rt
