#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/storage/Value.h"

namespace rt {

// A named record of values kept for the user between runs: one JSON file per name in the
// user's data folder. getLocal reads it; flush writes it in one piece (a temporary file
// renamed into place), so a failure never leaves a damaged file. Handles of one name that
// are alive at the same time share one record. Failures raise StorageError.
class SharedObject {
 public:
  enum class FlushStatus { Flushed, Pending };

  // The record of that name, read from its file (empty when there is none yet). A name is
  // 1 to 64 letters, digits, '_', '-' or '.', not starting with '.' nor holding "..".
  static std::shared_ptr<SharedObject> getLocal(const std::string& name);

  // Writes the data out now. Never Pending: this player asks for no storage quota.
  FlushStatus flush();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }

  // The record; always an object after getLocal.
  Value data = Value::object();

  // The folder of the records: by default "varnholt/shared" in the user's data folder.
  static void setDirectory(const std::string& directory);
  static std::string directory();
  static bool isValidName(const std::string& name);

  // A record's file contents as read and as written; `where` names the source in errors.
  // parse raises StorageError on anything that is not a JSON object of storable values.
  static Value parse(std::string_view bytes, const std::string& where);
  static std::string format(const Value& data);

 private:
  SharedObject(std::string name, std::string path)
      : name_(std::move(name)), path_(std::move(path)) {}
  void read();

  std::string name_;
  std::string path_;
};

}  // namespace rt
