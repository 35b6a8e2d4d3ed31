#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Text made short enough to carry in an address: compressed as a zlib stream, then written
// in the URL-safe base64 alphabet.
class PackedText {
 public:
  static std::string pack(std::string_view text);
  // The text of a packed one; none when the encoding or the compressed stream is damaged,
  // when anything follows the stream's end, or when the text would exceed maxSize bytes.
  static std::optional<std::string> unpack(std::string_view packed, size_t maxSize);
};

}  // namespace rt
