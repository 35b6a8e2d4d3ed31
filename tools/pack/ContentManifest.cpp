/*
 * Turns the manifest text into a document class and an ordered list of entries, one line at a
 * time. Problems in a line are thrown with path and line number; a missing document class shows
 * only after the last line.
 */
#include "tools/pack/ContentManifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pack {

ContentManifest ContentManifest::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the manifest " + path);
  const auto base = std::filesystem::path(path).parent_path();
  ContentManifest manifest;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // A # cuts the line even inside a word, so no name or file can contain one.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string where = path + ":" + std::to_string(line) + ": ";
    if (w[0] == "document" && w.size() == 2) {
      manifest.documentClass = w[1];
      continue;
    }
    if (w.size() != 3) throw std::runtime_error(where + "expected CLASS KIND FILE");
    if (w[1] != "image" && w[1] != "sound" && w[1] != "font")
      throw std::runtime_error(where + "unknown kind \"" + w[1] + "\"");
    // An absolute FILE replaces base instead of being joined to it.
    manifest.entries.push_back({w[0], w[1], (base / w[2]).string(), line});
  }
  if (manifest.documentClass.empty()) throw std::runtime_error(path + ": no `document CLASS` line");
  return manifest;
}

}  // namespace pack
