/*
 * Holds one process-wide set of dialogs in a function-local static and falls back to a cancelling
 * set while that slot is empty.
 */
#include "runtime/files/FileDialogs.h"

namespace rt {
namespace {

class CancellingDialogs : public FileDialogs {
 public:
  void askOpen(const std::vector<FileFilter>&, Answer answer) override { answer(std::nullopt); }
  void askSave(const std::string&, Answer answer) override { answer(std::nullopt); }
};

std::shared_ptr<FileDialogs>& installed() {
  static std::shared_ptr<FileDialogs> dialogs;
  return dialogs;
}

}  // namespace

void FileDialogs::install(std::shared_ptr<FileDialogs> dialogs) {
  installed() = std::move(dialogs);
}

FileDialogs& FileDialogs::current() {
  static CancellingDialogs cancelling;
  // Installing null empties the slot, so requests cancel again; the reference stays valid only
  // while the installed object lives.
  return installed() ? *installed() : cancelling;
}

bool FileDialogs::isInstalled(const FileDialogs* dialogs) {
  return installed().get() == dialogs;
}

}  // namespace rt
