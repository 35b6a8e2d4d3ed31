#include "launcher/LauncherSettings.h"

#include <QByteArray>
#include <QDir>

#include "runtime/files/DiskFile.h"
#include "runtime/files/FileError.h"

namespace {

constexpr size_t kMostBytes = 4096;  // far more than the file ever holds
constexpr const char* kFullScreenKey = "fullscreen";

std::string absoluteOrEmpty(const QByteArray& folder) {
  return folder.startsWith('/') ? folder.toStdString() : std::string();
}

std::string folderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : file.substr(0, slash);
}

}  // namespace

std::string LauncherSettings::path() {
  // A relative XDG_CONFIG_HOME is not to be used, and neither is a relative or empty HOME:
  // either would put the file wherever the game happened to be started.
  std::string config = absoluteOrEmpty(qgetenv("XDG_CONFIG_HOME"));
  if (config.empty()) {
    const std::string home = absoluteOrEmpty(qgetenv("HOME"));
    if (home.empty() || home.find_first_not_of('/') == std::string::npos) return {};
    config = home + "/.config";
  }
  // Cleaned as bytes: the name is not changed even where it is not valid text.
  const QString clean = QDir::cleanPath(QString::fromLatin1(config + "/varnholt/launcher.conf"));
  return clean.toLatin1().toStdString();
}

LauncherSettings LauncherSettings::load(const std::string& file) {
  LauncherSettings settings;
  QByteArray bytes;
  try {
    bytes = QByteArray::fromStdString(rt::DiskFile::read(file, kMostBytes));
  } catch (const rt::FileError&) {
    return settings;
  }
  for (const QByteArray& raw : bytes.split('\n')) {
    const QByteArray line = raw.trimmed();
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed() != kFullScreenKey) continue;
    const QByteArray value = line.mid(eq + 1).trimmed();
    // Anything but the two words the launcher writes leaves the default.
    if (value == "true") settings.fullScreen = true;
    if (value == "false") settings.fullScreen = false;
  }
  return settings;
}

bool LauncherSettings::save(const std::string& file) const {
  const std::string folder = folderOf(file);
  if (folder.empty()) return false;
  const std::string text =
      std::string(kFullScreenKey) + "=" + (fullScreen ? "true" : "false") + "\n";
  // The game's own writer: folders for their owner alone, and a link followed only to an
  // existing regular file.
  try {
    rt::DiskFile::makeFolders(folder);
    rt::DiskFile::replace(file, text);
  } catch (const rt::FileError&) {
    return false;
  }
  return true;
}
