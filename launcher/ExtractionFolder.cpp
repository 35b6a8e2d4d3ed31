#include "launcher/ExtractionFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& folder() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

}  // namespace

QString ExtractionFolder::path() {
  auto& dir = folder();
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/varnholt-XXXXXX");
    dir->setAutoRemove(true);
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
