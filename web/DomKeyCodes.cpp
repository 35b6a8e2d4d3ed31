/*
 * Translates browser key events into the runtime's codes by two independent lookups. keyCode()
 * works from the physical key's name, trying the patterned names of letters, digits and function
 * keys before a fixed table. charCode() works from the typed text, taking a single character as it
 * is and otherwise looking for a few control keys. The only state is the tables, built on first
 * use.
 */
#include "web/DomKeyCodes.h"

#include <unordered_map>

#include "runtime/text/Utf16.h"
#include "runtime/values/Keyboard.h"

namespace web {
namespace {

// Left and right modifiers share one code, as do the two Enter keys, so the runtime cannot tell
// them apart by it.
const std::unordered_map<std::string, uint32_t>& namedKeys() {
  using K = rt::Keyboard;
  static const std::unordered_map<std::string, uint32_t> map = {
      {"Backspace", K::BACKSPACE},
      {"Tab", K::TAB},
      {"Enter", K::ENTER},
      {"NumpadEnter", K::ENTER},
      {"ShiftLeft", K::SHIFT},
      {"ShiftRight", K::SHIFT},
      {"ControlLeft", K::CONTROL},
      {"ControlRight", K::CONTROL},
      {"AltLeft", K::ALTERNATE},
      {"AltRight", K::ALTERNATE},
      {"CapsLock", K::CAPS_LOCK},
      {"Escape", K::ESCAPE},
      {"Space", K::SPACE},
      {"PageUp", K::PAGE_UP},
      {"PageDown", K::PAGE_DOWN},
      {"End", K::END},
      {"Home", K::HOME},
      {"ArrowLeft", K::LEFT},
      {"ArrowUp", K::UP},
      {"ArrowRight", K::RIGHT},
      {"ArrowDown", K::DOWN},
      {"Insert", K::INSERT},
      {"Delete", K::DELETE},
      {"NumpadMultiply", K::NUMPAD_MULTIPLY},
      {"NumpadAdd", K::NUMPAD_ADD},
      {"NumpadSubtract", K::NUMPAD_SUBTRACT},
      {"NumpadDecimal", K::NUMPAD_DECIMAL},
      {"NumpadComma", K::NUMPAD_DECIMAL},
      {"NumpadDivide", K::NUMPAD_DIVIDE},
      {"Semicolon", K::SEMICOLON},
      {"Equal", K::EQUAL},
      {"Comma", K::COMMA},
      {"Minus", K::MINUS},
      {"Period", K::PERIOD},
      {"Slash", K::SLASH},
      {"Backquote", K::BACKQUOTE},
      {"BracketLeft", K::LEFTBRACKET},
      {"Backslash", K::BACKSLASH},
      {"IntlBackslash", K::BACKSLASH},
      {"BracketRight", K::RIGHTBRACKET},
      {"Quote", K::QUOTE},
  };
  return map;
}

// "KeyA", "Digit7", "Numpad3", "F11": a prefix and what follows it.
bool suffix(const std::string& code, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  // A code equal to the prefix is refused, so success always leaves at least one character in
  // rest.
  if (code.size() <= p.size() || code.compare(0, p.size(), p) != 0) return false;
  *rest = code.substr(p.size());
  return true;
}

}  // namespace

uint32_t DomKeyCodes::keyCode(const std::string& code) {
  std::string rest;
  if (suffix(code, "Key", &rest) && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
    return rt::Keyboard::letter(rest[0]);
  if (suffix(code, "Digit", &rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
    return rt::Keyboard::digit(rest[0] - '0');
  // The length test lets names such as "NumpadAdd" fall through to the table.
  if (suffix(code, "Numpad", &rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
    return rt::Keyboard::numpad(rest[0] - '0');
  if (suffix(code, "F", &rest) && !rest.empty() && rest.size() <= 2 &&
      rest.find_first_not_of("0123456789") == std::string::npos) {
    // At most two digits get here, so stoi cannot throw. "F13" fails the range test below, is not
    // in the table either, and ends as 0.
    const int n = std::stoi(rest);
    if (n >= 1 && n <= 12) return rt::Keyboard::function(n);
  }
  const auto& map = namedKeys();
  const auto it = map.find(code);
  return it == map.end() ? 0 : it->second;
}

uint32_t DomKeyCodes::charCode(const std::string& key) {
  // A key that types one character (of the basic plane) names it in UTF-8; other keys have
  // names ("Shift", "ArrowLeft"), of which a few type control characters on the desktop.
  static const std::unordered_map<std::string, uint32_t> control = {
      {"Enter", rt::Keyboard::ENTER},
      {"Backspace", rt::Keyboard::BACKSPACE},
      {"Tab", rt::Keyboard::TAB},
      {"Escape", rt::Keyboard::ESCAPE}};
  size_t end = 0;
  const char32_t c = key.empty() ? 0 : rt::nextCharacter(key, end);
  // A byte that is no character reads as U+FFFD from that byte alone.
  const bool broken = c == 0xFFFD && end != 3;
  // The one decoded character must use up the whole key: "é" takes both its bytes and gives 0xE9,
  // while "Shift" stops after the S and goes on to the control names. A real U+FFFD is three bytes
  // long, which is how it is told from a bad byte.
  if (!key.empty() && end == key.size() && c < 0x10000 && !broken) return uint32_t(c);
  const auto it = control.find(key);
  return it == control.end() ? 0 : it->second;
}

}  // namespace web
