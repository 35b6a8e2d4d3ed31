#include "tools/headless/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace headless {

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) fail();
}

OutputFile::~OutputFile() {
  close();
}

void OutputFile::fail() {
  if (error_.empty()) error_ = std::strerror(errno);
}

void OutputFile::write(std::string_view bytes) {
  while (ok() && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      fail();
      return;
    }
    bytes.remove_prefix(size_t(n));
  }
}

bool OutputFile::close() {
  if (fd_ >= 0) {
    // A file system may report a failed write only when the file is closed.
    if (::close(std::exchange(fd_, -1)) != 0) fail();
  }
  return ok();
}

std::string OutputFile::writeAll(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.write(bytes);
  file.close();
  return file.error();
}

}  // namespace headless
