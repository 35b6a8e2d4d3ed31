#include "runtime/text/FontLibrary.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>

#include "runtime/movie/Movie.h"

namespace rt {
namespace {

struct Registry {
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> pending;
  std::set<std::pair<size_t, size_t>> seen;  // (size, hash) of every font accepted
  std::set<std::string> families;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool looksLikeFont(const std::vector<uint8_t>& bytes) {
  static const char* const kSignatures[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
  if (bytes.size() < 12) return false;
  return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                     [&](const char* s) { return std::memcmp(bytes.data(), s, 4) == 0; });
}

// The platform font database only works while a GUI application runs; until then the
// fonts wait here.
void registerPending() {
  Registry& r = registry();
  if (r.pending.empty() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return;
  for (const auto& bytes : r.pending) {
    const QByteArray data(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0) {
      qWarning("FontLibrary: an embedded font could not be read; its text will not show");
      continue;
    }
    for (const QString& family : QFontDatabase::applicationFontFamilies(id))
      r.families.insert(family.toStdString());
  }
  r.pending.clear();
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
  if (r.seen.insert({bytes->size(), std::hash<std::string_view>{}(view)}).second)
    r.pending.push_back(std::move(bytes));
  return true;
}

bool FontLibrary::isEmbedded(const std::string& family) {
  registerPending();
  return registry().families.count(family) != 0;
}

std::vector<std::string> FontLibrary::families() {
  registerPending();
  return {registry().families.begin(), registry().families.end()};
}

}  // namespace rt
