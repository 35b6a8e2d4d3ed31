#include "runtime/files/FileReference.h"

#include <limits>
#include <new>

#include "runtime/events/EventQueue.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/files/DiskFile.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/files/FileError.h"

namespace rt {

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
  defaultName_ = DiskFile::fileName(defaultName);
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
  name_ = DiskFile::fileName(path);
  data_.clear();
}

bool FileReference::dispatchAlive(Event& event) {
  const std::weak_ptr<bool> alive = alive_;
  dispatchEvent(event);
  return !alive.expired();
}

bool FileReference::choose(const std::optional<std::string>& path) {
  if (!path) {
    Event cancel(Event::CANCEL);
    dispatchEvent(cancel);
    return false;
  }
  select(*path);
  Event selected(Event::SELECT);
  return dispatchAlive(selected);
}

void FileReference::fail(const std::string& message) {
  IOErrorEvent error(message);
  dispatchEvent(error);
}

void FileReference::complete() {
  Event done(Event::COMPLETE);
  dispatchEvent(done);
}

void FileReference::runBrowse() {
  choose(FileDialogs::current().openFile(filters_));
}

void FileReference::runLoad() {
  std::string bytes;
  try {
    bytes = DiskFile::read(path_, std::numeric_limits<size_t>::max());
  } catch (const FileError& e) {
    fail("cannot read " + path_ + ": " + e.what());
    return;
  } catch (const std::bad_alloc&) {
    fail("cannot read " + path_ + ": it is too large to hold");
    return;
  }
  data_.assign(bytes.begin(), bytes.end());
  complete();
}

void FileReference::runSave() {
  const std::vector<uint8_t> bytes = std::move(pendingSave_);
  pendingSave_.clear();
  if (!choose(FileDialogs::current().saveFile(defaultName_))) return;
  try {
    DiskFile::replace(path_,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const FileError& e) {
    fail("cannot write " + path_ + ": " + e.what());
    return;
  }
  complete();
}

}  // namespace rt
