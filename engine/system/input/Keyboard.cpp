#include "engine/system/input/Keyboard.h"

#include <utility>
#include <vector>

Keyboard::Keyboard() {
  for (uint32_t code = 65; code <= 90; ++code) addKey(std::string(1, char(code)), code);
  const char* digits[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                          "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
  for (uint32_t i = 0; i < 10; ++i) addKey(digits[i], 48 + i);
  for (uint32_t i = 0; i < 10; ++i) addKey(std::string("NUMPAD") + digits[i], 96 + i);
  const std::vector<std::pair<const char*, uint32_t>> paging = {
      {"PAGEUP", 33}, {"PAGEDOWN", 34}, {"HOME", 36}, {"END", 35}, {"INSERT", 45}};
  for (const auto& [name, code] : paging) addKey(name, code);
  for (uint32_t n = 1; n <= 12; ++n) addKey("F" + std::to_string(n), 111 + n);
  // In this order: SLASH and NUMPADSLASH share 191 and the later name keeps the slot.
  const std::vector<std::pair<const char*, uint32_t>> rest = {
      {"ESCAPE", 27},      {"MINUS", 189},        {"NUMPADMINUS", 109}, {"PLUS", 187},
      {"NUMPADPLUS", 107}, {"DELETE", 46},        {"BACKSPACE", 8},     {"LBRACKET", 219},
      {"RBRACKET", 221},   {"BACKSLASH", 220},    {"CAPSLOCK", 20},     {"SEMICOLON", 186},
      {"QUOTE", 222},      {"ENTER", 13},         {"SHIFT", 16},        {"COMMA", 188},
      {"PERIOD", 190},     {"NUMPADPERIOD", 110}, {"SLASH", 191},       {"NUMPADSLASH", 191},
      {"CONTROL", 17},     {"ALT", 18},           {"SPACE", 32},        {"UP", 38},
      {"DOWN", 40},        {"LEFT", 37},          {"RIGHT", 39},        {"TAB", 9}};
  for (const auto& [name, code] : rest) addKey(name, code);
}

void Keyboard::handleKeyDown(const rt::KeyboardEvent& event) {
  Key* key = keyAt(event.keyCode);
  if (key == nullptr) return;
  key->current = key->current > 0 ? 1 : 2;
  key->down = true;
}

void Keyboard::handleKeyUp(const rt::KeyboardEvent& event) {
  Key* key = keyAt(event.keyCode);
  if (key == nullptr) return;
  key->current = key->current > 0 ? -1 : 0;
  key->down = false;
}
