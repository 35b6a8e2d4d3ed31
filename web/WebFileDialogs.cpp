#include "web/WebFileDialogs.h"

#include <sys/stat.h>

namespace web {
namespace {

// Patterns may be written "*.jpg; *.png".
std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void WebFileDialogs::askOpen(const std::vector<rt::FileFilter>& filters, Answer answer) {
  // A browser shows one picker at a time and may never report on one that a newer request
  // replaced: its request ends here.
  picked(request_, std::nullopt);
  waiting_ = std::move(answer);
  pick_(++request_, accept(filters));
}

void WebFileDialogs::askSave(const std::string& defaultName, Answer answer) {
  ::mkdir("/downloads", 0777);
  const std::string name = defaultName.empty() ? "record.txt" : defaultName;
  const std::string path = "/downloads/" + name;
  // The file is written inside the answer: it is there to offer once the answer returns.
  answer(path);
  offer_(path, name);
}

void WebFileDialogs::picked(int request, std::optional<std::string> path) {
  if (request != request_ || !waiting_) return;
  Answer answer = std::move(waiting_);
  waiting_ = nullptr;
  answer(std::move(path));
}

std::string WebFileDialogs::accept(const std::vector<rt::FileFilter>& filters) {
  std::string out;
  for (const auto& f : filters) {
    size_t start = 0;
    while (start <= f.extension.size()) {
      size_t end = f.extension.find(';', start);
      if (end == std::string::npos) end = f.extension.size();
      std::string pattern = trimmed(f.extension.substr(start, end - start));
      if (pattern.rfind("*.", 0) == 0) pattern.erase(0, 1);
      if (!pattern.empty() && pattern != "*" && pattern != ".*")
        out += (out.empty() ? "" : ",") + pattern;
      start = end + 1;
    }
  }
  return out;
}

}  // namespace web
