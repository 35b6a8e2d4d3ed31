#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct Movie;

// The fonts embedded in the running content, found by family name. Fonts can be added
// before the GUI application exists: they are handed to the platform's font database the
// first time a family is looked up with one running. One thread only, like the rest of
// the runtime.
class FontLibrary {
 public:
  // Adds every TrueType or OpenType font among the movie's binary data; other data is
  // left alone. Adding the same bytes twice adds the font once.
  static void addMovieFonts(const Movie& movie);
  // Adds one font file's bytes; false when they do not start like a font file.
  static bool addFont(std::shared_ptr<const std::vector<uint8_t>> bytes);
  // True when an added font has this family name (exact, case-sensitive).
  static bool isEmbedded(const std::string& family);
  // The family names of the fonts registered so far.
  static std::vector<std::string> families();
};

}  // namespace rt
