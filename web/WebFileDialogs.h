#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/files/FileDialogs.h"

namespace web {

// File dialogs in a page: saving answers at once, then offers what was written as a download;
// opening shows the browser's file picker and answers when the user picks a file or cancels. Only
// the latest picker counts: a request made while another waits cancels the other.
class WebFileDialogs : public rt::FileDialogs {
 public:
  // Shows the picker for a request number with an accept list; its answer comes back
  // through picked().
  using Picker = std::function<void(int request, const std::string& accept)>;
  // Offers the file at a path in the page's file system as a download of the given name.
  using Offer = std::function<void(const std::string& path, const std::string& name)>;

  WebFileDialogs(Picker pick, Offer offer) : pick_(std::move(pick)), offer_(std::move(offer)) {}

  void askOpen(const std::vector<rt::FileFilter>& filters, Answer answer) override;
  void askSave(const std::string& defaultName, Answer answer) override;

  // The picker's answer to a request: the file, copied into the page's file system, or none
  // when cancelled. An answer to any request but the waiting one is ignored.
  void picked(int request, std::optional<std::string> path);
  // The accept list of the picker for these filters: ".owr,.txt".
  static std::string accept(const std::vector<rt::FileFilter>& filters);

 private:
  Picker pick_;
  Offer offer_;
  Answer waiting_;
  int request_ = 0;
};

}  // namespace web
