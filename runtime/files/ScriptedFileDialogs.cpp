#include "runtime/files/ScriptedFileDialogs.h"

namespace rt {

std::optional<std::string> ScriptedFileDialogs::openFile(const std::vector<FileFilter>& filters) {
  openRequests.push_back(filters);
  return next();
}

std::optional<std::string> ScriptedFileDialogs::saveFile(const std::string& defaultName) {
  saveRequests.push_back(defaultName);
  return next();
}

std::optional<std::string> ScriptedFileDialogs::next() {
  if (answers_.empty()) return std::nullopt;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace rt
