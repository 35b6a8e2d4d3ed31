#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files/FileFilter.h"

namespace rt {

// Asks the user for a file to open or a place to save. The player installs real dialogs;
// tests and the headless runner install scripted ones. With none installed, every request
// is cancelled.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // The chosen path, or none when the user cancelled.
  virtual std::optional<std::string> openFile(const std::vector<FileFilter>& filters) = 0;
  // defaultName is a bare file name to propose.
  virtual std::optional<std::string> saveFile(const std::string& defaultName) = 0;

  static void install(std::shared_ptr<FileDialogs> dialogs);
  // The installed dialogs, or ones that always cancel.
  static FileDialogs& current();
  static bool isInstalled(const FileDialogs* dialogs);
};

}  // namespace rt
