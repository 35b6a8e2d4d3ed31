#include "runtime/files/FileDialogs.h"

namespace rt {
namespace {

class CancellingDialogs : public FileDialogs {
 public:
  std::optional<std::string> openFile(const std::vector<FileFilter>&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const std::string&) override { return std::nullopt; }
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
  return installed() ? *installed() : cancelling;
}

bool FileDialogs::isInstalled(const FileDialogs* dialogs) {
  return installed().get() == dialogs;
}

}  // namespace rt
