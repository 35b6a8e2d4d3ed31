#include "web/DomKeyCodes.h"

#include <unordered_map>

namespace web {
namespace {

const std::unordered_map<std::string, uint32_t>& namedKeys() {
  static const std::unordered_map<std::string, uint32_t> map = {
      {"Backspace", 8},       {"Tab", 9},
      {"Enter", 13},          {"NumpadEnter", 13},
      {"ShiftLeft", 16},      {"ShiftRight", 16},
      {"ControlLeft", 17},    {"ControlRight", 17},
      {"AltLeft", 18},        {"AltRight", 18},
      {"CapsLock", 20},       {"Escape", 27},
      {"Space", 32},          {"PageUp", 33},
      {"PageDown", 34},       {"End", 35},
      {"Home", 36},           {"ArrowLeft", 37},
      {"ArrowUp", 38},        {"ArrowRight", 39},
      {"ArrowDown", 40},      {"Insert", 45},
      {"Delete", 46},         {"NumpadMultiply", 106},
      {"NumpadAdd", 107},     {"NumpadSubtract", 109},
      {"NumpadDecimal", 110}, {"NumpadComma", 110},
      {"NumpadDivide", 111},  {"Semicolon", 186},
      {"Equal", 187},         {"Comma", 188},
      {"Minus", 189},         {"Period", 190},
      {"Slash", 191},         {"Backquote", 192},
      {"BracketLeft", 219},   {"Backslash", 220},
      {"IntlBackslash", 220}, {"BracketRight", 221},
      {"Quote", 222},
  };
  return map;
}

// "KeyA", "Digit7", "Numpad3", "F11": a prefix and what follows it.
bool suffix(const std::string& code, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  if (code.size() <= p.size() || code.compare(0, p.size(), p) != 0) return false;
  *rest = code.substr(p.size());
  return true;
}

}  // namespace

uint32_t DomKeyCodes::keyCode(const std::string& code) {
  std::string rest;
  if (suffix(code, "Key", &rest) && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
    return uint32_t(rest[0]);
  if (suffix(code, "Digit", &rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
    return uint32_t(rest[0]);
  if (suffix(code, "Numpad", &rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
    return 96 + uint32_t(rest[0] - '0');
  if (suffix(code, "F", &rest) && !rest.empty() && rest.size() <= 2 &&
      rest.find_first_not_of("0123456789") == std::string::npos) {
    const int n = std::stoi(rest);
    if (n >= 1 && n <= 12) return 111 + uint32_t(n);
  }
  const auto& map = namedKeys();
  const auto it = map.find(code);
  return it == map.end() ? 0 : it->second;
}

uint32_t DomKeyCodes::charCode(const std::string& key) {
  // A key that types one character (of the basic plane) names it in UTF-8; other keys have
  // names ("Shift", "ArrowLeft"), of which a few type control characters on the desktop.
  static const std::unordered_map<std::string, uint32_t> control = {
      {"Enter", 13}, {"Backspace", 8}, {"Tab", 9}, {"Escape", 27}};
  const auto* s = reinterpret_cast<const unsigned char*>(key.data());
  if (key.size() == 1 && s[0] < 0x80) return s[0];
  if (key.size() == 2 && (s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80)
    return uint32_t(s[0] & 0x1F) << 6 | (s[1] & 0x3F);
  if (key.size() == 3 && (s[0] & 0xF0) == 0xE0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80)
    return uint32_t(s[0] & 0x0F) << 12 | uint32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
  const auto it = control.find(key);
  return it == control.end() ? 0 : it->second;
}

}  // namespace web
