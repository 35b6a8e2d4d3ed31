#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// Character and paragraph settings of a text field. An unset property leaves the field's
// value alone when the format is applied; a field reports its formats with every one set.
struct TextFormat {
  std::optional<std::string> font;  // family name
  std::optional<double> size;       // pixels
  std::optional<uint32_t> color;    // 0xRRGGBB; higher bits are ignored
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> url;
  std::optional<std::string> target;
  std::optional<std::string> align;  // "left", "center", "right"; "justify" lays out as left
  std::optional<double> leading;     // extra pixels below each line

  // Copies every property that other has set.
  void apply(const TextFormat& other);
  // The format of a new text field: every property set.
  static TextFormat defaults();

  bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
