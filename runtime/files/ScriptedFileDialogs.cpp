/*
 * Records each request, then answers it from the front of a queue before returning.
 */
#include "runtime/files/ScriptedFileDialogs.h"

namespace rt {

void ScriptedFileDialogs::askOpen(const std::vector<FileFilter>& filters, Answer answer) {
  openRequests.push_back(filters);
  // Recorded before answering, so code run by the answer already sees this request.
  answer(next());
}

void ScriptedFileDialogs::askSave(const std::string& defaultName, Answer answer) {
  saveRequests.push_back(defaultName);
  answer(next());
}

std::optional<std::string> ScriptedFileDialogs::next() {
  if (answers_.empty()) return std::nullopt;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace rt
