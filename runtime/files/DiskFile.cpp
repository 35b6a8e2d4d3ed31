#include "runtime/files/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "runtime/files/Descriptor.h"
#include "runtime/files/FileError.h"

namespace rt {
namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;
constexpr size_t kReadChunk = 64 * 1024;

FileError systemError(int code) {
  return FileError(std::generic_category().message(code), code);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string readLink(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) throw systemError(errno);
    if (size_t(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

// The file a path finally names: links are followed so that replacing the file keeps them.
std::string followLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const std::string target = readLink(path);
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  throw systemError(ELOOP);
}

// The owner keeps reading and writing what was saved whatever the mask says: the browser's
// file system starts with a mask of 0777, which left every new file unreadable there.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// The mode the replacement should carry; refuses what a file must not replace.
mode_t modeFor(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return newFileMode();
  if (S_ISDIR(info.st_mode)) throw FileError("it is a folder", EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("it is not a regular file");
  return info.st_mode & 07777;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw systemError(errno);
    if (n == 0) throw systemError(ENOSPC);
    bytes.remove_prefix(size_t(n));
  }
}

void writeAndSync(Descriptor& file, std::string_view bytes, mode_t mode) {
  writeAll(file.get(), bytes);
  // A short write on a full disk can pass unreported: the size on disk is what tells.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw systemError(errno);
  if (size_t(info.st_size) != bytes.size()) throw FileError("the disk is full", ENOSPC);
  ::fchmod(file.get(), mode);  // some file systems keep no modes; the bytes matter more
  if (::fsync(file.get()) != 0) throw systemError(errno);
  if (!file.close()) throw systemError(errno);
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// So that the rename itself survives a crash; a folder that cannot be synced costs nothing.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string DiskFile::read(const std::string& path, size_t maxSize) {
  // Not blocking: a pipe given as a file must be refused, not waited on.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) throw systemError(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw systemError(errno);
  if (S_ISDIR(info.st_mode)) throw FileError("it is a folder", EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("it is not a regular file");
  if (uint64_t(info.st_size) > maxSize) throw FileError("it is too large", EFBIG);
  std::string bytes;
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw systemError(errno);
    if (n == 0) return bytes;
    // The file may grow while it is read.
    if (bytes.size() + size_t(n) > maxSize) throw FileError("it is too large", EFBIG);
    bytes.append(chunk.data(), size_t(n));
  }
}

void DiskFile::replace(const std::string& path, std::string_view bytes) {
  const std::string target = followLinks(path);
  const mode_t mode = modeFor(target);
  std::string temporary = target + ".XXXXXX";
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) throw systemError(errno);
  try {
    writeAndSync(file, bytes, mode);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw systemError(errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  syncFolder(folderOf(target));
}

void DiskFile::makeFolders(const std::string& path) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (::mkdir(prefix.c_str(), 0777) != 0) {
      const int code = errno;
      // An existing folder may sit where nothing could be made (a read-only parent).
      if (code != EEXIST && !isFolder(prefix)) throw systemError(code);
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
