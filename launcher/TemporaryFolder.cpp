#include "launcher/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

constexpr const char* kSystemFolder = "/tmp";

bool usable(const QByteArray& folder) {
  if (!folder.startsWith('/')) return false;
  // Every path below this one goes through Qt's strings: a name they cannot carry unchanged
  // (not valid in the file names' encoding) would lead somewhere else.
  if (QFile::encodeName(QFile::decodeName(folder)) != folder) return false;
  struct stat info {};
  if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return ::euidaccess(folder.constData(), W_OK | X_OK) == 0;
}

}  // namespace

QString TemporaryFolder::path() {
  QByteArray folder = qgetenv("TMPDIR");
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return usable(folder) ? QFile::decodeName(folder) : QString(kSystemFolder);
}
