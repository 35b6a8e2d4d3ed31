/*
 * Finds media in two steps, from class name to character id and from id to asset. Pictures are
 * cloned for each caller, while sounds and binaries are handed out shared and read-only.
 */
#include "runtime/movie/Movie.h"

namespace rt {
namespace {

// Null also covers a name bound to another kind of asset, such as a picture's name asked for as a
// sound.
template <class Map>
typename Map::mapped_type lookup(const std::map<std::string, uint16_t>& symbols, const Map& map,
                                 const std::string& name) {
  auto s = symbols.find(name);
  if (s == symbols.end()) return nullptr;
  auto it = map.find(s->second);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<BitmapData> Movie::image(const std::string& className) const {
  auto found = lookup(symbols, images, className);
  return found ? found->clone() : nullptr;
}

std::shared_ptr<const SoundAsset> Movie::sound(const std::string& className) const {
  return lookup(symbols, sounds, className);
}

std::shared_ptr<const std::vector<uint8_t>> Movie::binary(const std::string& className) const {
  return lookup(symbols, binaries, className);
}

}  // namespace rt
