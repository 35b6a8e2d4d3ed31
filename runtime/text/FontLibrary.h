#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/text/FontFace.h"

namespace rt {

struct Movie;

// The fonts text can be set in: the ones embedded in the running content, found by family
// name, and a few faces read from the system's font files for text that asks for device
// fonts. Device faces come from a fixed list of files (the DejaVu faces), never from the
// desktop's font configuration, so text measures and looks the same on every machine.
// One thread only, like the rest of the runtime.
class FontLibrary {
 public:
  // Adds every TrueType or OpenType font among the movie's binary data; other data is
  // left alone. Adding the same bytes twice adds the font once.
  static void addMovieFonts(const Movie& movie);
  // Adds one font file's bytes; false when they do not start like a font file. Bytes that
  // start like one but cannot be read are reported on the error stream and add no family.
  static bool addFont(std::shared_ptr<const std::vector<uint8_t>> bytes);
  // True when an added font has this family name (exact, case-sensitive).
  static bool isEmbedded(const std::string& family);
  // The family names of the fonts added so far.
  static std::vector<std::string> families();
  // The first added face of the family; null when none has that name.
  static std::shared_ptr<FontFace> embedded(const std::string& family);

  enum class Device { Sans, Serif, Typewriter };
  // A system face of the kind in the style asked for. When the style has no file of its
  // own, the regular face comes with the style to make from its outlines (synthesised).
  // The face is null when no file of the kind exists.
  struct DeviceFace {
    std::shared_ptr<FontFace> face;
    FontFace::Style synthesised;
  };
  static DeviceFace device(Device kind, FontFace::Style style);
  // Which kind of device face stands in for a family name.
  static Device deviceKind(const std::string& family);
};

}  // namespace rt
