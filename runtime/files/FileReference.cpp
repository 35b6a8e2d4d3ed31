/*
 * Runs opening, loading and saving as queued jobs. A public call stores its arguments, sets busy_
 * and posts a job, which either reads the disk or asks the dialogs. A dialog's answer passes
 * through ask() to opened() or saved(), which record the choice and dispatch the events. Listeners
 * may destroy the object, so work that follows a dispatch first checks a weak copy of alive_.
 */
#include "runtime/files/FileReference.h"

#include <new>

#include "runtime/events/EventQueue.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/files/DiskFile.h"
#include "runtime/files/FileError.h"

namespace rt {

// alive_ is the one strong owner of this flag, so weak copies expire with the object; the value
// itself is not read.
FileReference::FileReference() : alive_(std::make_shared<bool>(true)) {}

FileReference::~FileReference() = default;

bool FileReference::browse(std::vector<FileFilter> filters) {
  if (busy_) return false;
  filters_ = std::move(filters);
  start(&FileReference::runBrowse);
  return true;
}

bool FileReference::load(size_t maxSize) {
  // path_ outlives a later cancelled dialog, so the earlier selection can still be loaded.
  if (busy_ || path_.empty()) return false;
  maxLoad_ = maxSize;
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
  EventQueue::post(this, [this, work] { (this->*work)(); });
}

void FileReference::ask(const Request& request, Use use) {
  // Numbering starts at 1, which leaves 0 free to mean that no answer is awaited.
  const uint64_t id = awaited_ = ++requests_;
  const std::weak_ptr<bool> alive = alive_;
  // Shared with the answer: whether the request is still running. Read through the answer,
  // never through this, which may be gone once the request returns.
  auto within = std::make_shared<bool>(true);
  request(FileDialogs::current(), [this, alive, id, use, within](std::optional<std::string> path) {
    // The alive test must come first, because awaited_ is a member. A second answer to request 1
    // finds awaited_ at 0, or at a newer number, and is dropped.
    if (alive.expired() || awaited_ != id) return;
    awaited_ = 0;
    auto take = [this, use, path = std::move(path)] {
      // Cleared before the events go out, so a SELECT listener can call load() straight away.
      busy_ = false;
      (this->*use)(path);
    };
    // A late answer comes from outside the frames, perhaps from inside a browser's event:
    // its events wait for the next frame like any other queued work.
    if (*within) {
      take();
    } else {
      EventQueue::post(this, std::move(take));
    }
  });
  *within = false;
}

void FileReference::select(const std::string& path) {
  path_ = path;
  name_ = DiskFile::fileName(path);
  // Bytes of the previous file must not stay beside the new name.
  data_.clear();
}

bool FileReference::dispatchAlive(Event& event) {
  // The weak copy lives on the stack, so it can be tested after a listener has destroyed this
  // object.
  const std::weak_ptr<bool> alive = alive_;
  dispatchEvent(event);
  return !alive.expired();
}

// False covers both a cancel and a destroyed object, so after false the caller must touch no
// member.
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
  ask([this](FileDialogs& dialogs,
             FileDialogs::Answer answer) { dialogs.askOpen(filters_, std::move(answer)); },
      &FileReference::opened);
}

void FileReference::opened(const std::optional<std::string>& path) {
  choose(path);
}

void FileReference::runLoad() {
  // Freed before reading, so listeners of either outcome can start the next operation.
  busy_ = false;
  try {
    const std::string bytes = DiskFile::read(path_, maxLoad_);
    data_.assign(bytes.begin(), bytes.end());
  } catch (const FileError& e) {
    fail("cannot read " + path_ + ": " + e.what());
    return;
  } catch (const std::bad_alloc&) {
    // A FileError leaves the bytes of an earlier load in place; running out of memory drops them,
    // since the copy may have been under way.
    data_ = {};
    fail("cannot read " + path_ + ": it is too large to hold");
    return;
  }
  complete();
}

void FileReference::runSave() {
  ask([this](FileDialogs& dialogs,
             FileDialogs::Answer answer) { dialogs.askSave(defaultName_, std::move(answer)); },
      &FileReference::saved);
}

void FileReference::saved(const std::optional<std::string>& path) {
  // Taken into a local first: busy_ is already false, so a SELECT listener may call save() and
  // refill pendingSave_ before these bytes are written.
  const std::vector<uint8_t> bytes = std::move(pendingSave_);
  pendingSave_.clear();
  if (!choose(path)) return;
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
