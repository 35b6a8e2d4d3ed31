/*
 * Keeps one process-wide store of font faces and answers look-ups from it. Added bytes pass a
 * signature check, a duplicate check and a parse before their face is filed under its family name.
 * Device faces are looked for on disk at the first request for a kind and style, and the outcome
 * is kept even when no file was found.
 */
#include "runtime/text/FontLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "runtime/movie/Movie.h"

namespace rt {
namespace {

struct Registry {
  std::set<std::pair<size_t, size_t>> seen;  // (size, hash) of every font accepted
  std::map<std::string, std::shared_ptr<FontFace>> families;
  // The int is a styleIndex, 0 to 3. An entry with a null face records a search that found
  // nothing.
  std::map<std::pair<FontLibrary::Device, int>, FontLibrary::DeviceFace> devices;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool looksLikeFont(const std::vector<uint8_t>& bytes) {
  static const char* const kSignatures[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
  // The size test comes first so that the four-byte comparison stays inside the data. memcmp does
  // not stop at a zero byte, so the first signature is compared whole.
  if (bytes.size() < 12) return false;
  return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                     [&](const char* s) { return std::memcmp(bytes.data(), s, 4) == 0; });
}

// Where distributions put the DejaVu files (Debian's fonts-dejavu-core first).
constexpr const char* kFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};

// File stems per kind, indexed by style: regular, bold, italic, bold italic.
const char* const* stems(FontLibrary::Device kind) {
  static const char* const kSans[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique",
                                      "DejaVuSans-BoldOblique"};
  static const char* const kSerif[] = {"DejaVuSerif", "DejaVuSerif-Bold", "DejaVuSerif-Italic",
                                       "DejaVuSerif-BoldItalic"};
  static const char* const kMono[] = {"DejaVuSansMono", "DejaVuSansMono-Bold",
                                      "DejaVuSansMono-Oblique", "DejaVuSansMono-BoldOblique"};
  switch (kind) {
    case FontLibrary::Device::Serif:
      return kSerif;
    case FontLibrary::Device::Typewriter:
      return kMono;
    case FontLibrary::Device::Sans:
      break;
  }
  return kSans;
}

// Bold adds 1 and italic adds 2, which matches the order of the stem tables: bold italic gives 3,
// the last stem.
int styleIndex(FontFace::Style style) {
  return (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
}

std::shared_ptr<FontFace> openFirst(const char* stem) {
  for (const char* folder : kFolders)
    if (auto face = FontFace::fromFile(std::string(folder) + stem + ".ttf")) return face;
  return nullptr;
}

}  // namespace

void FontLibrary::addMovieFonts(const Movie& movie) {
  for (const auto& [id, bytes] : movie.binaries)
    if (bytes) addFont(bytes);
}

bool FontLibrary::addFont(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes || !looksLikeFont(*bytes)) return false;
  const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  Registry& r = registry();
  // The entry is made before parsing, so unreadable bytes are reported once and a repeat returns
  // true without another try. The view points into the bytes, so they are hashed before the
  // pointer is moved away below.
  if (!r.seen.insert({bytes->size(), std::hash<std::string_view>{}(view)}).second) return true;
  auto face = FontFace::fromBytes(std::move(bytes));
  if (!face) {
    std::fprintf(stderr,
                 "FontLibrary: an embedded font could not be read; its text will not "
                 "show\n");
    return true;
  }
  // emplace leaves an existing entry alone, so a later face of the same family does not replace
  // the first.
  r.families.emplace(face->family(), face);
  return true;
}

bool FontLibrary::isEmbedded(const std::string& family) {
  return registry().families.count(family) != 0;
}

std::vector<std::string> FontLibrary::families() {
  std::vector<std::string> names;
  for (const auto& entry : registry().families) names.push_back(entry.first);
  return names;
}

std::shared_ptr<FontFace> FontLibrary::embedded(const std::string& family) {
  const auto& families = registry().families;
  auto it = families.find(family);
  return it == families.end() ? nullptr : it->second;
}

FontLibrary::DeviceFace FontLibrary::device(Device kind, FontFace::Style style) {
  auto& devices = registry().devices;
  const auto key = std::make_pair(kind, styleIndex(style));
  auto it = devices.find(key);
  if (it != devices.end()) return it->second;
  DeviceFace found{openFirst(stems(kind)[styleIndex(style)]), {}};
  // The inner call has style index 0 and so cannot recurse again. It also caches the regular face
  // under its own key.
  if (!found.face && styleIndex(style) != 0) found = {device(kind, {}).face, style};
  return devices.emplace(key, found).first->second;
}

// Names are matched exactly, so "courier" gives Sans, as does a name in neither set.
FontLibrary::Device FontLibrary::deviceKind(const std::string& family) {
  static const std::set<std::string> kTypewriter = {"Courier", "Courier New", "_typewriter"};
  static const std::set<std::string> kSerif = {"Times New Roman", "Times", "_serif"};
  if (kTypewriter.count(family) != 0) return Device::Typewriter;
  if (kSerif.count(family) != 0) return Device::Serif;
  return Device::Sans;
}

}  // namespace rt
