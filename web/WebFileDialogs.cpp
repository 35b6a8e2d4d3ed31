#include "web/WebFileDialogs.h"

#include <sys/stat.h>

#include "web/Page.h"

namespace web {

std::optional<std::string> WebFileDialogs::openFile(const std::vector<rt::FileFilter>& filters) {
  if (picked_) {
    auto path = std::move(picked_);
    picked_.reset();
    return path;
  }
  Page::pickFile(accept(filters));
  return std::nullopt;
}

std::optional<std::string> WebFileDialogs::saveFile(const std::string& defaultName) {
  ::mkdir("/downloads", 0777);
  const std::string name = defaultName.empty() ? "record.txt" : defaultName;
  const std::string path = "/downloads/" + name;
  Page::download(path, name);
  return path;
}

std::string WebFileDialogs::accept(const std::vector<rt::FileFilter>& filters) {
  std::string out;
  for (const auto& f : filters) {
    size_t start = 0;
    while (start <= f.extension.size()) {
      size_t end = f.extension.find(';', start);
      if (end == std::string::npos) end = f.extension.size();
      std::string pattern = f.extension.substr(start, end - start);
      if (pattern.rfind("*.", 0) == 0) pattern.erase(0, 1);
      if (!pattern.empty() && pattern != "*" && pattern != ".*")
        out += (out.empty() ? "" : ",") + pattern;
      start = end + 1;
    }
  }
  return out;
}

}  // namespace web
