#pragma once

#include <deque>

#include "runtime/files/FileDialogs.h"

namespace rt {

// File dialogs that answer from a script, at once: each request takes the next answer queued,
// a path or a cancel; with none left it cancels. Keeps what each request asked for.
class ScriptedFileDialogs : public FileDialogs {
 public:
  void choose(std::string path) { answers_.push_back(std::move(path)); }
  void cancel() { answers_.push_back(std::nullopt); }

  void askOpen(const std::vector<FileFilter>& filters, Answer answer) override;
  void askSave(const std::string& defaultName, Answer answer) override;

  std::vector<std::vector<FileFilter>> openRequests;
  std::vector<std::string> saveRequests;

 private:
  std::optional<std::string> next();
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace rt
