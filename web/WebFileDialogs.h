#pragma once

#include <optional>
#include <string>

#include "runtime/files/FileDialogs.h"

namespace web {

// File dialogs in a page: saving offers the bytes as a download; opening shows the browser's
// file picker. The picker answers later than the content asks, so a pick is kept and is the
// answer to the next open request; until a file has been picked, a request opens the picker
// and is cancelled.
class WebFileDialogs : public rt::FileDialogs {
 public:
  std::optional<std::string> openFile(const std::vector<rt::FileFilter>& filters) override;
  std::optional<std::string> saveFile(const std::string& defaultName) override;

  // The picker's answer: the file, copied into the page's file system.
  void picked(std::string path) { picked_ = std::move(path); }
  // The accept list of the picker for these filters: ".owr,.txt".
  static std::string accept(const std::vector<rt::FileFilter>& filters);

 private:
  std::optional<std::string> picked_;
};

}  // namespace web
