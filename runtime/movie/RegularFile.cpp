/*
 * Opens a path once and does the checks and the reading on that one descriptor, so they concern
 * the same file even if the path is replaced meanwhile. The limit is tested against the reported
 * size and again against the bytes that arrive; failures come back as text with no bytes.
 */
#include "runtime/movie/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/files/Descriptor.h"

namespace rt {
namespace {

std::string sizeText(size_t bytes) {
  constexpr size_t kMiB = size_t(1) << 20;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

RegularFile::Contents RegularFile::read(const std::string& path, size_t limit) {
  Contents c;
  const auto failed = [&](const std::string& what) {
    // errno is read here, so this must be called before another system call can change it.
    c.error = what + " " + path + ": " + std::strerror(errno);
    c.bytes.clear();
    return c;
  };
  // Without O_NONBLOCK, opening a FIFO nobody writes to would wait for ever.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return failed("cannot open");
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed("cannot read");
  if (!S_ISREG(st.st_mode)) {
    c.error = path + " is not a regular file";
    return c;
  }
  const auto tooLarge = [&] {
    c.error = path + " is larger than " + sizeText(limit);
    c.bytes.clear();
    return c;
  };
  if (uint64_t(st.st_size) > limit) return tooLarge();
  // The file may grow while it is read: one byte more than allowed tells.
  c.bytes.resize(size_t(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == c.bytes.size()) {
      if (got > limit) return tooLarge();
      // With a limit of 100, a 60-byte file starts with a 61-byte buffer; if growth fills it, the
      // next size is min(101, 122) = 101, and filling that proves the file too large.
      c.bytes.resize(std::min(limit + 1, got * 2));
    }
    const ssize_t n = ::read(fd.get(), c.bytes.data() + got, c.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed("cannot read");
    if (n == 0) break;
    got += size_t(n);
  }
  if (got > limit) return tooLarge();
  c.bytes.resize(got);
  return c;
}

}  // namespace rt
