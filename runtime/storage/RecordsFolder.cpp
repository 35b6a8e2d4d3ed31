/*
 * Works out one folder path from the environment and the password database. ofThisProcess()
 * gathers three candidates, resolve() takes the first absolute one and appends the fixed tail, and
 * forThisUser() chains the two and turns a missing result into an empty string.
 */
#include "runtime/storage/RecordsFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rt {
namespace {

bool isAbsolute(const std::optional<std::string>& path) {
  return path && path->starts_with('/');
}

// Extra slashes at the end go first: "/home/a//" gives "/home/a/" plus the tail, while a bare "/"
// is kept and gets no second one.
std::string join(std::string base, const char* tail) {
  while (base.size() > 1 && base.ends_with('/')) base.pop_back();
  if (!base.ends_with('/')) base += '/';
  return base + tail;
}

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> accountHome() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? size_t(hint) : 4096);
  passwd entry{};
  passwd* found = nullptr;
  int status = 0;
  // ERANGE means the buffer was too small for the entry, so it doubles until it has reached 1 MiB.
  while ((status = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (status != 0 || !found || !found->pw_dir) return std::nullopt;
  // pw_dir points into the local buffer, hence the copy.
  return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> RecordsFolder::resolve(const Sources& sources) {
  std::optional<std::string> data;
  if (isAbsolute(sources.xdgDataHome))
    data = *sources.xdgDataHome;
  else if (isAbsolute(sources.home))
    data = join(*sources.home, ".local/share");
  else if (isAbsolute(sources.accountHome))
    data = join(*sources.accountHome, ".local/share");
  if (!data) return std::nullopt;
  return join(*data, "varnholt/shared");
}

RecordsFolder::Sources RecordsFolder::ofThisProcess() {
  return {variable("XDG_DATA_HOME"), variable("HOME"), accountHome()};
}

std::string RecordsFolder::forThisUser() {
  if (auto folder = resolve(ofThisProcess())) return *folder;
  std::fputs("varnholt: no home folder found; settings will not be saved\n", stderr);
  return "";
}

}  // namespace rt
