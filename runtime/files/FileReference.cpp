#include "runtime/files/FileReference.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "runtime/events/EventQueue.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/files/FileDialogs.h"

namespace rt {
namespace {

QString qt(const std::string& s) {
  return QString::fromStdString(s);
}

std::string reason(const QFileDevice& file) {
  return file.errorString().toStdString();
}

}  // namespace

FileReference::FileReference() : alive_(std::make_shared<bool>(true)) {}

FileReference::~FileReference() = default;

bool FileReference::browse(std::vector<FileFilter> filters) {
  if (busy_) return false;
  filters_ = std::move(filters);
  start(&FileReference::runBrowse);
  return true;
}

bool FileReference::load() {
  if (busy_ || path_.empty()) return false;
  start(&FileReference::runLoad);
  return true;
}

bool FileReference::save(std::vector<uint8_t> bytes, const std::string& defaultName) {
  if (busy_) return false;
  pendingSave_ = std::move(bytes);
  // Only a name is proposed: folders in it must not steer where the dialog points.
  defaultName_ = QFileInfo(qt(defaultName)).fileName().toStdString();
  start(&FileReference::runSave);
  return true;
}

void FileReference::start(void (FileReference::*work)()) {
  busy_ = true;
  EventQueue::post(this, [this, work] {
    busy_ = false;
    (this->*work)();
  });
}

void FileReference::select(const std::string& path) {
  path_ = path;
  name_ = QFileInfo(qt(path)).fileName().toStdString();
  data_.clear();
}

bool FileReference::dispatchAlive(Event& event) {
  const std::weak_ptr<bool> alive = alive_;
  dispatchEvent(event);
  return !alive.expired();
}

void FileReference::runBrowse() {
  const auto path = FileDialogs::current().openFile(filters_);
  if (!path) {
    Event cancel(Event::CANCEL);
    dispatchEvent(cancel);
    return;
  }
  select(*path);
  Event selected(Event::SELECT);
  dispatchEvent(selected);
}

void FileReference::runLoad() {
  QFile file(qt(path_));
  if (QFileInfo(file).isDir()) {
    IOErrorEvent error("cannot read " + path_ + ": it is a folder");
    dispatchEvent(error);
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    IOErrorEvent error("cannot read " + path_ + ": " + reason(file));
    dispatchEvent(error);
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    IOErrorEvent error("cannot read " + path_ + ": " + reason(file));
    dispatchEvent(error);
    return;
  }
  data_.assign(bytes.begin(), bytes.end());
  Event complete(Event::COMPLETE);
  dispatchEvent(complete);
}

void FileReference::runSave() {
  const std::vector<uint8_t> bytes = std::move(pendingSave_);
  pendingSave_.clear();
  const auto path = FileDialogs::current().saveFile(defaultName_);
  if (!path) {
    Event cancel(Event::CANCEL);
    dispatchEvent(cancel);
    return;
  }
  select(*path);
  Event selected(Event::SELECT);
  if (!dispatchAlive(selected)) return;
  QSaveFile file(qt(*path));
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char*>(bytes.data()),
                                  qint64(bytes.size())) == qint64(bytes.size()) &&
                       file.commit();
  if (!written) {
    IOErrorEvent error("cannot write " + *path + ": " + reason(file));
    dispatchEvent(error);
    return;
  }
  Event complete(Event::COMPLETE);
  dispatchEvent(complete);
}

}  // namespace rt
