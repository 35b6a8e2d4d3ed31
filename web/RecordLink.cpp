/*
 * Packs a gameplay record into a link's fragment and reads one back. Reading goes through gates in
 * order: an empty fragment gives neither record nor error, then the key, the unpacking and the
 * text's shape are checked. The first gate that fails decides which line the player sees.
 */
#include "web/RecordLink.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/values/PackedText.h"

namespace web {
namespace {

constexpr const char* kNoRecord = "This link holds no gameplay record; the game starts as usual.";
constexpr const char* kDamaged =
    "This link's gameplay record is damaged (cut short or changed); the game starts as usual.";

std::string_view firstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A record starts with its seed, a number, and has a step line ("<step>k…") after it.
bool looksLikeRecord(std::string_view text) {
  // Copied because strtod needs a terminating zero, which a view does not promise.
  const std::string seed(firstLine(text));
  char* end = nullptr;
  const double value = std::strtod(seed.c_str(), &end);
  // The number must fill the whole line: "123" passes, "123abc" stops early and fails, as do "inf"
  // and "nan".
  if (seed.empty() || end != seed.c_str() + seed.size() || !std::isfinite(value)) return false;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
    size_t digits = at + 1;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits > at + 1 && digits < text.size() && text[digits] == 'k') return true;
  }
  return false;
}

}  // namespace

std::string RecordLink::fragmentFor(std::string_view record) {
  return std::string(kKey) + rt::PackedText::pack(record);
}

RecordLink::Reading RecordLink::read(std::string_view fragment) {
  if (fragment.empty()) return {};
  if (fragment.substr(0, kKey.size()) != kKey) return {std::nullopt, kNoRecord};
  std::optional<std::string> text =
      rt::PackedText::unpack(fragment.substr(kKey.size()), kMaxRecordBytes);
  if (!text) return {std::nullopt, kDamaged};
  if (!looksLikeRecord(*text)) return {std::nullopt, kNoRecord};
  return {std::move(text), ""};
}

bool RecordLink::isRecordName(std::string_view name) {
  constexpr std::string_view kExtension = ".owr";
  // The size test comes first, since a shorter name would make the subtraction wrap and substr
  // throw.
  return name.size() >= kExtension.size() &&
         name.substr(name.size() - kExtension.size()) == kExtension;
}

}  // namespace web
