#include "launcher/ExtractionFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "launcher/LeftoverFolders.h"

namespace {

constexpr const char* kPrefix = "varnholt";

std::unique_ptr<QTemporaryDir>& folder() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

}  // namespace

QString ExtractionFolder::path() {
  auto& dir = folder();
  if (!dir) {
    // Folders of earlier runs that were killed go first; the process id in the name and the
    // lock held on the folder tell later starts whether this run is still alive.
    LeftoverFolders::removeAbandoned(QDir::tempPath(), kPrefix);
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/" + kPrefix + "-" +
                                          QString::number(QCoreApplication::applicationPid()) +
                                          "-XXXXXX");
    dir->setAutoRemove(true);
    if (dir->isValid()) LeftoverFolders::hold(dir->path());
  }
  return dir->isValid() ? dir->path() : QString();
}

QString ExtractionFolder::filePath(const QString& name) {
  const QString dir = path();
  if (dir.isEmpty()) return {};
  return dir + QDir::separator() + name;
}

void ExtractionFolder::remove() {
  auto& dir = folder();
  if (dir && dir->isValid()) dir->remove();
}
