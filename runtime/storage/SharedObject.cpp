#include "runtime/storage/SharedObject.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "runtime/files/DiskFile.h"
#include "runtime/files/FileError.h"
#include "runtime/storage/RecordFormat.h"
#include "runtime/storage/StorageError.h"

namespace rt {
namespace {

constexpr size_t kMaxNameLength = 64;

std::string& folder() {
  static std::string dir;
  return dir;
}

std::map<std::string, std::weak_ptr<SharedObject>>& openRecords() {
  static std::map<std::string, std::weak_ptr<SharedObject>> records;
  return records;
}

}  // namespace

bool SharedObject::isValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

void SharedObject::setDirectory(const std::string& directory) {
  folder() = directory;
}

const std::string& SharedObject::directory() {
  return folder();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
  // The name comes from content: it must never reach outside the records' folder.
  if (!isValidName(name)) throw StorageError("\"" + name + "\" is not a valid record name");
  // Records kept in memory only share by name, under a key no file path can take.
  const std::string path = folder().empty() ? "" : folder() + "/" + name + ".json";
  const std::string key = path.empty() ? name : path;
  auto& records = openRecords();
  std::erase_if(records, [](const auto& entry) { return entry.second.expired(); });
  if (auto open = records[key].lock()) return open;
  std::shared_ptr<SharedObject> record(new SharedObject(name, path));
  if (!path.empty()) record->read();
  records[key] = record;
  return record;
}

void SharedObject::read() {
  std::string bytes;
  try {
    bytes = DiskFile::read(path_, RecordFormat::kMaxSize);
  } catch (const FileError& e) {
    // No file yet, nor perhaps its folder: the record starts empty and flush makes both.
    if (e.code() == ENOENT || e.code() == ENOTDIR) return;
    throw StorageError("cannot read " + path_ + ": " + e.what());
  }
  data = RecordFormat::parse(bytes, path_);
}

SharedObject::FlushStatus SharedObject::flush() {
  if (!data.isObject()) throw StorageError("the record \"" + name_ + "\" is not an object");
  if (path_.empty())
    throw StorageError("the record \"" + name_ + "\" has no folder to be written in");
  std::string text;
  try {
    // Refused before anything is made: what would not read back is not written.
    text = RecordFormat::format(data);
  } catch (const StorageError& e) {
    throw StorageError("cannot write " + path_ + ": " + e.what());
  }
  const std::string dir = path_.substr(0, path_.rfind('/'));
  try {
    DiskFile::makeFolders(dir);
  } catch (const FileError& e) {
    throw StorageError("cannot create the folder " + dir + ": " + e.what());
  }
  try {
    DiskFile::replace(path_, text);
  } catch (const FileError& e) {
    throw StorageError("cannot write " + path_ + ": " + e.what());
  }
  return FlushStatus::Flushed;
}

}  // namespace rt
