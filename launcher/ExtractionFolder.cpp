#include "launcher/ExtractionFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "launcher/LeftoverFolders.h"
#include "launcher/TemporaryFolder.h"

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
    const QString parent = TemporaryFolder::path();
    LeftoverFolders::removeAbandoned(parent, kPrefix);
    dir = std::make_unique<QTemporaryDir>(parent + "/" + kPrefix + "-" +
                                          QString::number(QCoreApplication::applicationPid()) +
                                          "-XXXXXX");
    dir->setAutoRemove(true);
    if (dir->isValid()) {
      // Made through the user's file mode mask, which may take even the owner's rights away
      // (a folder that stays unusable fails the copy that follows).
      QFile::setPermissions(
          dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      LeftoverFolders::hold(dir->path());
    }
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
