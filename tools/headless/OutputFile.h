#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/files/AtomicFile.h"
#include "runtime/files/Descriptor.h"

namespace headless {

// A file the runner writes, unbuffered. A regular file, or a new one, is written beside its
// place (an rt::AtomicFile) and takes the place of any older file of that name only when
// close() finds every byte written: a failed run leaves the older file as it was. A device or
// a pipe (/dev/stdout, a FIFO) is written directly. Every write is checked, and so is the
// close: close() is false if any byte did not reach the file, and error() then says why.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once anything has failed; later writes are dropped.
  bool ok() const { return error_.empty(); }
  void write(std::string_view bytes);
  bool close();
  const std::string& error() const { return error_; }

  // The whole file in one go: open, write, close; the error, or "" when it was written.
  static std::string writeAll(const std::string& path, std::string_view bytes);

 private:
  void fail(const std::string& reason);
  void failWithErrno();

  std::unique_ptr<rt::AtomicFile> file_;
  rt::Descriptor device_{-1};
  std::string error_;
};

}  // namespace headless
