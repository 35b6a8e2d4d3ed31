/*
 * Names key codes as compile-time constants and computes those that run in sequence: letters,
 * digits, keypad digits and function keys. The functions do not check their argument, so callers
 * must keep to the ranges given beside them.
 */
#pragma once

#include <cstdint>

namespace rt {

// The key codes content sees in key events: the classic virtual-key codes.
struct Keyboard {
  static constexpr uint32_t BACKSPACE = 8;
  static constexpr uint32_t TAB = 9;
  static constexpr uint32_t ENTER = 13;
  static constexpr uint32_t SHIFT = 16;
  static constexpr uint32_t CONTROL = 17;
  static constexpr uint32_t ALTERNATE = 18;
  static constexpr uint32_t CAPS_LOCK = 20;
  static constexpr uint32_t ESCAPE = 27;
  static constexpr uint32_t SPACE = 32;
  static constexpr uint32_t PAGE_UP = 33;
  static constexpr uint32_t PAGE_DOWN = 34;
  static constexpr uint32_t END = 35;
  static constexpr uint32_t HOME = 36;
  static constexpr uint32_t LEFT = 37;
  static constexpr uint32_t UP = 38;
  static constexpr uint32_t RIGHT = 39;
  static constexpr uint32_t DOWN = 40;
  static constexpr uint32_t INSERT = 45;
  static constexpr uint32_t DELETE = 46;
  // These differ from the main keys with the same sign: the keypad's minus is 109, MINUS is 189.
  static constexpr uint32_t NUMPAD_MULTIPLY = 106;
  static constexpr uint32_t NUMPAD_ADD = 107;
  static constexpr uint32_t NUMPAD_SUBTRACT = 109;
  static constexpr uint32_t NUMPAD_DECIMAL = 110;
  static constexpr uint32_t NUMPAD_DIVIDE = 111;
  // From here on the codes stand for keys, not characters: SEMICOLON is 186, while the character
  // ';' is 59.
  static constexpr uint32_t SEMICOLON = 186;
  static constexpr uint32_t EQUAL = 187;
  static constexpr uint32_t COMMA = 188;
  static constexpr uint32_t MINUS = 189;
  static constexpr uint32_t PERIOD = 190;
  static constexpr uint32_t SLASH = 191;
  static constexpr uint32_t BACKQUOTE = 192;
  static constexpr uint32_t LEFTBRACKET = 219;
  static constexpr uint32_t BACKSLASH = 220;
  static constexpr uint32_t RIGHTBRACKET = 221;
  static constexpr uint32_t QUOTE = 222;

  // 'A'..'Z' (either case) give 65..90.
  static constexpr uint32_t letter(char c) { return uint32_t((c >= 'a' ? c - 'a' : c - 'A') + 65); }
  // 0..9 on the main keys give 48..57, on the keypad 96..105.
  static constexpr uint32_t digit(int d) { return uint32_t(48 + d); }
  // numpad(5) is 101 and digit(5) is 53, so the two keys stay apart. An argument of 10 would
  // already give 106, NUMPAD_MULTIPLY.
  static constexpr uint32_t numpad(int d) { return uint32_t(96 + d); }
  // F1..F12 give 112..123.
  static constexpr uint32_t function(int n) { return uint32_t(111 + n); }
};

}  // namespace rt
