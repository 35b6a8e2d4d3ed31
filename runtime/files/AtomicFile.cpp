#include "runtime/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "runtime/files/FileError.h"

namespace rt {
namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;
// A sweeper may take a temporary for a leftover in the moment before its writer locks it;
// the writer then makes another.
constexpr int kMaxTemporaryTries = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr size_t kRandomLength = 6;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string readLink(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) throw FileError::ofSystem(errno);
    if (size_t(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

// The file a path finally names: links are followed so that replacing the file keeps them.
// A link that leads nowhere is refused: writing would make a file wherever it points.
std::string followLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (hop > 0 && errno == ENOENT) throw FileError("it is a link to a missing file", ENOENT);
      return path;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    const std::string target = readLink(path);
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  throw FileError::ofSystem(ELOOP);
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

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the path still names the file open as fd.
bool stillNamed(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(open, named);
}

// Removes one temporary a killed writer left: only a regular file of this user that no
// writer holds locked, and only while its name still leads to it.
void removeLeftover(const std::string& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (stillNamed(file.get(), path)) ::unlink(path.c_str());
}

void removeLeftovers(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string name = nameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir))
    if (AtomicFile::isTemporaryOf(entry->d_name, name)) found.push_back(entry->d_name);
  ::closedir(dir);
  for (const std::string& leftover : found) removeLeftover(folder + "/" + leftover);
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError::ofSystem(errno);
    if (n == 0) throw FileError::ofSystem(ENOSPC);
    bytes.remove_prefix(size_t(n));
  }
}

// So that the rename itself survives a crash; a folder that cannot be synced costs nothing.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool isRandomPart(std::string_view s) {
  return s.size() == kRandomLength && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace

bool AtomicFile::isTemporaryOf(const std::string& name, const std::string& targetName) {
  const size_t length = targetName.size() + 1 + kRandomLength + kTemporaryEnd.size();
  const std::string_view n = name;
  return n.size() == length && n.starts_with(targetName) && n[targetName.size()] == '.' &&
         n.ends_with(kTemporaryEnd) && isRandomPart(n.substr(targetName.size() + 1, kRandomLength));
}

AtomicFile::AtomicFile(const std::string& path)
    : target_(followLinks(path)), mode_(modeFor(target_)) {
  removeLeftovers(target_);
  createTemporary();
}

void AtomicFile::createTemporary() {
  for (int attempt = 0; attempt < kMaxTemporaryTries; ++attempt) {
    temporary_ = target_ + "." + std::string(kRandomLength, 'X') + std::string(kTemporaryEnd);
    Descriptor file(::mkostemps(temporary_.data(), int(kTemporaryEnd.size()), O_CLOEXEC));
    if (file.get() < 0) throw FileError::ofSystem(errno);
    // The lock is the mark of a live writer. It sits on a second opening of the file, so the
    // file can be closed (and a late write error seen) before the rename while the lock
    // holds. Where no lock can be had the file stays unmarked, and no writer can then take
    // it for a leftover either.
    ::fchmod(file.get(), S_IRUSR | S_IWUSR);  // the mask may have left the owner no reading
    Descriptor lock(::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (lock.get() >= 0) ::flock(lock.get(), LOCK_EX);
    if (stillNamed(file.get(), temporary_)) {
      file_.reset(file.release());
      lock_.reset(lock.release());
      return;
    }
  }
  throw FileError::ofSystem(EEXIST);
}

AtomicFile::~AtomicFile() {
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
  writeAll(file_.get(), bytes);
  written_ += bytes.size();
}

void AtomicFile::commit() {
  // A short write on a full disk can pass unreported: the size on disk is what tells.
  struct stat info {};
  if (::fstat(file_.get(), &info) != 0) throw FileError::ofSystem(errno);
  if (size_t(info.st_size) != written_) throw FileError("the disk is full", ENOSPC);
  ::fchmod(file_.get(), mode_);  // some file systems keep no modes; the bytes matter more
  if (::fsync(file_.get()) != 0) throw FileError::ofSystem(errno);
  if (!file_.close()) throw FileError::ofSystem(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError::ofSystem(errno);
  committed_ = true;
  syncFolder(folderOf(target_));
}

}  // namespace rt
