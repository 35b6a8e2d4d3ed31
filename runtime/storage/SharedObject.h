#pragma once

#include <memory>
#include <string>

#include "runtime/storage/Value.h"

namespace rt {

// A named record of values kept for the user between runs: one JSON file per name in the
// records' folder (see RecordFormat). getLocal reads it; flush writes it in one piece (a
// temporary file renamed into place), so a failure never leaves a damaged file. Handles of
// one name that are alive at the same time share one record. Failures raise StorageError.
class SharedObject {
 public:
  enum class FlushStatus { Flushed, Pending };

  // The record of that name, read from its file (empty when there is none yet, or when no
  // folder is set). A name is 1 to 64 letters, digits, '_', '-' or '.', not starting with
  // '.' nor holding "..".
  static std::shared_ptr<SharedObject> getLocal(const std::string& name);

  // Writes the data out now. Never Pending: this player asks for no storage quota. Raises
  // when no folder is set: the record then lives only as long as its handles.
  FlushStatus flush();

  const std::string& name() const { return name_; }
  // The record's file; "" when no folder is set.
  const std::string& path() const { return path_; }

  // The record; always an object after getLocal.
  Value data = Value::object();

  // The folder of the records, an absolute path chosen by whoever knows the user's data
  // folder (see RecordsFolder); "" (the default) keeps records in memory only.
  static void setDirectory(const std::string& directory);
  static const std::string& directory();
  static bool isValidName(const std::string& name);

 private:
  SharedObject(std::string name, std::string path)
      : name_(std::move(name)), path_(std::move(path)) {}
  void read();

  std::string name_;
  std::string path_;
};

}  // namespace rt
