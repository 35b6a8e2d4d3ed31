/*
 * Chains zlib and Base64Url: pack compresses and then encodes, unpack decodes and then inflates in
 * chunks under a size limit.
 */
#include "runtime/values/PackedText.h"

#include <zlib.h>

#include <limits>
#include <new>

#include "runtime/values/Base64Url.h"

namespace rt {

std::string PackedText::pack(std::string_view text) {
  // The bound covers the worst case, so the output fits; compress2 then sets size to the length
  // really used.
  uLongf size = compressBound(uLong(text.size()));
  std::string compressed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::bad_alloc();
  compressed.resize(size);
  return Base64Url::encode(compressed);
}

std::optional<std::string> PackedText::unpack(std::string_view packed, size_t maxSize) {
  const std::optional<std::string> compressed = Base64Url::decode(packed);
  // avail_in is a uInt, which a larger size would not fit.
  if (!compressed || compressed->size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed->data()));
  zs.avail_in = uInt(compressed->size());
  std::string text;
  char chunk[16384];
  int rc = Z_OK;
  // The text grows with what the stream gives, so a stream that inflates without end stops
  // at the bound rather than at the memory's end.
  while (rc == Z_OK && text.size() <= maxSize) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - zs.avail_out);
  }
  // A stream cut short ends the loop with an error code instead of Z_STREAM_END. The text may pass
  // maxSize by up to one chunk before the loop stops, hence the last test.
  const bool whole = rc == Z_STREAM_END && zs.avail_in == 0 && text.size() <= maxSize;
  inflateEnd(&zs);
  if (!whole) return std::nullopt;
  return text;
}

}  // namespace rt
