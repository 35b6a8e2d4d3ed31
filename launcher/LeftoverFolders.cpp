#include "launcher/LeftoverFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include "runtime/files/Descriptor.h"

namespace {

bool processEnded(pid_t pid) {
  return pid != ::getpid() && ::kill(pid, 0) == -1 && errno == ESRCH;
}

// The folder's entries other than "." and "..", read through its descriptor so that the
// listing is of the folder that was checked, not of whatever the name points to by now.
bool listEntries(int dirFd, std::vector<std::string>& names) {
  const int copy = ::dup(dirFd);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return true;
}

// A run extracts one file (or, killed while copying, the copy's temporary file): a folder
// holding anything else was changed by someone and is not ours to throw away.
bool holdsOnlyWhatARunMakes(int dirFd, const std::vector<std::string>& names) {
  if (names.size() > 1) return false;
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      return false;
  }
  return true;
}

bool removeIfAbandoned(int parentFd, dev_t parentDevice, const std::string& name, pid_t owner) {
  rt::Descriptor dir(
      ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.get() < 0) return false;
  struct stat st {};
  if (::fstat(dir.get(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700)
    return false;
  // A run makes its folder inside the temporary folder: one on another file system is a
  // mount point someone put there, and what it holds is not ours.
  if (st.st_dev != parentDevice) return false;
  // The lock is kept until the folder is gone, so two starts never sweep the same folder.
  if (::flock(dir.get(), LOCK_EX | LOCK_NB) != 0 || !processEnded(owner)) return false;
  std::vector<std::string> names;
  if (!listEntries(dir.get(), names) || !holdsOnlyWhatARunMakes(dir.get(), names)) return false;
  for (const std::string& entry : names)
    if (::unlinkat(dir.get(), entry.c_str(), 0) != 0) return false;
  return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

bool LeftoverFolders::hold(const QString& dir) {
  rt::Descriptor fd(::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Left open on purpose: the lock lasts exactly as long as the process, however it ends.
  fd.release();
  return true;
}

int LeftoverFolders::removeAbandoned(const QString& parent, const QString& prefix) {
  const QRegularExpression pattern("^" + QRegularExpression::escape(prefix) +
                                   "-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$");
  rt::Descriptor parentFd(
      ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat parentInfo {};
  if (parentFd.get() < 0 || ::fstat(parentFd.get(), &parentInfo) != 0) return 0;
  int removed = 0;
  for (const QString& name : QDir(parent).entryList({prefix + "-*"}, QDir::Dirs)) {
    const QRegularExpressionMatch match = pattern.match(name);
    bool ok = false;
    const qlonglong pid = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok || pid > std::numeric_limits<pid_t>::max()) continue;
    if (removeIfAbandoned(parentFd.get(), parentInfo.st_dev, QFile::encodeName(name).toStdString(),
                          pid_t(pid)))
      ++removed;
  }
  return removed;
}
