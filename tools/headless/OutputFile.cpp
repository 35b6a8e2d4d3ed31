#include "tools/headless/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/files/FileError.h"

namespace headless {
namespace {

// Something that is neither a file nor a folder: written as it stands, never replaced.
bool isDevice(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

OutputFile::OutputFile(const std::string& path) {
  if (isDevice(path)) {
    device_.reset(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (device_.get() < 0) failWithErrno();
    return;
  }
  try {
    file_ = std::make_unique<rt::AtomicFile>(path);
  } catch (const rt::FileError& e) {
    fail(e.what());
  }
}

// A file never closed stays unwritten: its temporary goes, the older file stays.
OutputFile::~OutputFile() = default;

void OutputFile::fail(const std::string& reason) {
  if (error_.empty()) error_ = reason;
}

void OutputFile::failWithErrno() {
  fail(std::strerror(errno));
}

void OutputFile::write(std::string_view bytes) {
  if (!ok()) return;
  if (file_) {
    try {
      file_->write(bytes);
    } catch (const rt::FileError& e) {
      fail(e.what());
    }
    return;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(device_.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      failWithErrno();
      return;
    }
    bytes.remove_prefix(size_t(n));
  }
}

bool OutputFile::close() {
  if (file_ && ok()) {
    try {
      file_->commit();
    } catch (const rt::FileError& e) {
      fail(e.what());
    }
  }
  file_.reset();
  // A file system may report a failed write only when the file is closed.
  if (device_.get() >= 0 && !device_.close()) failWithErrno();
  return ok();
}

std::string OutputFile::writeAll(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.write(bytes);
  file.close();
  return file.error();
}

}  // namespace headless
