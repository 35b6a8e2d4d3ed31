#pragma once

#include <string>
#include <string_view>

namespace headless {

// A file the runner writes, unbuffered. Every write is checked, and so is the close:
// close() is false if any byte did not reach the file, and error() then says why.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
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
  void fail();

  std::string path_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace headless
