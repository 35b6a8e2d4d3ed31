#include "launcher/LauncherSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 kMostBytes = 4096;  // far more than the file ever holds
constexpr const char* kFullScreenKey = "fullscreen";

QString absoluteOrEmpty(const QString& folder) {
  return QDir::isAbsolutePath(folder) ? folder : QString();
}

}  // namespace

QString LauncherSettings::path() {
  // A relative XDG_CONFIG_HOME is not to be used, and neither is a relative or empty HOME:
  // either would put the file wherever the game happened to be started.
  QString config = absoluteOrEmpty(qEnvironmentVariable("XDG_CONFIG_HOME"));
  if (config.isEmpty()) {
    const QString home = absoluteOrEmpty(qEnvironmentVariable("HOME"));
    if (home.isEmpty() || home == "/") return {};
    config = home + "/.config";
  }
  return QDir::cleanPath(config + "/varnholt/launcher.conf");
}

LauncherSettings LauncherSettings::load(const QString& file) {
  LauncherSettings settings;
  QFile in(file);
  if (file.isEmpty() || !QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly)) return settings;
  const QByteArray bytes = in.read(kMostBytes + 1);
  if (bytes.size() > kMostBytes) return settings;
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

bool LauncherSettings::save(const QString& file) const {
  if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return false;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray text = QByteArray(kFullScreenKey) + "=" + (fullScreen ? "true" : "false") + "\n";
  return out.write(text) == text.size() && out.commit();
}
