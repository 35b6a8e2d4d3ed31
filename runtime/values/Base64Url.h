#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Bytes as the URL- and file-name-safe base64 alphabet ("-" and "_" for "+" and "/"), without
// padding, so the text can stand in an address as it is.
class Base64Url {
 public:
  static std::string encode(std::string_view bytes);
  // The bytes of an encoded text; none when it holds a character outside the alphabet or
  // has a length no encoding gives. Padding ("=") at the end is accepted.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace rt
