/*
 * Merges formats property by property: a value set in the incoming format wins, and an unset one
 * leaves the target alone.
 */
#include "runtime/text/TextFormat.h"

namespace rt {
namespace {

template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

}  // namespace

// Since nothing is ever cleared, a format that starts from defaults() keeps every property set
// through any number of calls.
void TextFormat::apply(const TextFormat& other) {
  take(font, other.font);
  take(size, other.size);
  take(color, other.color);
  take(bold, other.bold);
  take(italic, other.italic);
  take(underline, other.underline);
  take(url, other.url);
  take(target, other.target);
  take(align, other.align);
  take(leading, other.leading);
}

TextFormat TextFormat::defaults() {
  TextFormat f;
  f.font = "Times New Roman";
  f.size = 12;
  f.color = 0x000000;
  f.bold = false;
  f.italic = false;
  f.underline = false;
  f.url = "";
  f.target = "";
  f.align = "left";
  f.leading = 0;
  return f;
}

}  // namespace rt
