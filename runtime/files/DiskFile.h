#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Whole files on the local disk, read and replaced in one piece. Failures raise FileError.
class DiskFile {
 public:
  // The bytes of a regular file (through any links), refusing folders, devices and pipes,
  // and files of more than maxSize bytes. A missing file raises with code() ENOENT.
  static std::string read(const std::string& path, size_t maxSize);

  // Puts bytes in place of the file at path, or makes it, through an AtomicFile: a failure
  // at any step leaves the old file as it was and no temporary file.
  static void replace(const std::string& path, std::string_view bytes);

  // Makes the folder and any missing parents; those it makes are for their owner alone
  // (mode 0700), whatever the user's file mode mask.
  static void makeFolders(const std::string& path);

  // The last part of a path: "b.txt" for "/a/b.txt", "" for "/a/".
  static std::string fileName(const std::string& path);
};

}  // namespace rt
