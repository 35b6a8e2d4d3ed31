#include "launcher/PrivateFolder.h"

#include <sys/stat.h>

namespace {

constexpr mode_t kPrivate = S_IRWXU;

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool PrivateFolder::make(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    // The mask applies to mkdir's mode; the folder is its maker's, so the mode is set again.
    if (::mkdir(prefix.c_str(), kPrivate) == 0 && ::chmod(prefix.c_str(), kPrivate) != 0)
      return false;
    if (end == std::string::npos) break;
  }
  return isFolder(path);
}
