#include "runtime/files/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "runtime/files/AtomicFile.h"
#include "runtime/files/Descriptor.h"
#include "runtime/files/FileError.h"

namespace rt {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr size_t kReadChunk = 64 * 1024;

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string DiskFile::read(const std::string& path, size_t maxSize) {
  // Not blocking: a pipe given as a file must be refused, not waited on.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) throw FileError::ofSystem(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw FileError::ofSystem(errno);
  if (S_ISDIR(info.st_mode)) throw FileError("it is a folder", EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("it is not a regular file");
  if (uint64_t(info.st_size) > maxSize) throw FileError("it is too large", EFBIG);
  std::string bytes;
  bytes.reserve(size_t(info.st_size));  // one piece of memory, not a trail of doubled ones
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError::ofSystem(errno);
    if (n == 0) return bytes;
    // The file may grow while it is read.
    if (bytes.size() + size_t(n) > maxSize) throw FileError("it is too large", EFBIG);
    bytes.append(chunk.data(), size_t(n));
  }
}

void DiskFile::replace(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

void DiskFile::makeFolders(const std::string& path) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (::mkdir(prefix.c_str(), kFolderMode) == 0) {
      // The mask may take the owner's own rights away; a folder only its owner can use is
      // what the data folders of a user should be, whatever the mask.
      ::chmod(prefix.c_str(), kFolderMode);
    } else {
      const int code = errno;
      // An existing folder may sit where nothing could be made (a read-only parent).
      if (code != EEXIST && !isFolder(prefix)) throw FileError::ofSystem(code);
    }
    if (end == std::string::npos) break;
  }
  if (!isFolder(path)) throw FileError("it is not a folder", ENOTDIR);
}

std::string DiskFile::fileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace rt
