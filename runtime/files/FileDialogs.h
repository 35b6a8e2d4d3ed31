#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files/FileFilter.h"

namespace rt {

// Asks the user for a file to open or a place to save. The player installs real dialogs;
// tests and the headless runner install scripted ones. With none installed, every request
// is cancelled.
//
// A request is answered once, through its answer: at once, from inside the request (a modal
// dialog, a script), or later, from outside any frame (a browser's file picker). Whoever
// asked must accept either.
class FileDialogs {
 public:
  // The chosen path, or none when the user cancelled.
  using Answer = std::function<void(std::optional<std::string>)>;

  virtual ~FileDialogs() = default;

  virtual void askOpen(const std::vector<FileFilter>& filters, Answer answer) = 0;
  // defaultName is a bare file name to propose.
  virtual void askSave(const std::string& defaultName, Answer answer) = 0;

  static void install(std::shared_ptr<FileDialogs> dialogs);
  // The installed dialogs, or ones that always cancel.
  static FileDialogs& current();
  static bool isInstalled(const FileDialogs* dialogs);
};

}  // namespace rt
