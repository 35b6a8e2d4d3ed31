/*
 * A key event is looked up in stages: keypad keys first, then letters, digits and function keys by
 * arithmetic on Qt's consecutive key values, then a table for the rest. The keypad has to come
 * first because Qt uses one value for a digit wherever it is typed, and only the keypad modifier
 * tells the two apart.
 */
#include "desktop/QtKeyCodes.h"

#include <QKeyEvent>
#include <unordered_map>

#include "runtime/values/Keyboard.h"

namespace rt {
namespace {

using K = Keyboard;

// A result of 0 sends the caller on to the main keys, which covers keys that carry the keypad
// modifier but have no code of their own here, such as arrows or Home.
uint32_t keypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return K::numpad(key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk:
      return K::NUMPAD_MULTIPLY;
    case Qt::Key_Plus:
      return K::NUMPAD_ADD;
    case Qt::Key_Minus:
      return K::NUMPAD_SUBTRACT;
    // Which of the two the decimal key produces depends on the keyboard layout.
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return K::NUMPAD_DECIMAL;
    case Qt::Key_Slash:
      return K::NUMPAD_DIVIDE;
    case Qt::Key_Enter:
      return K::ENTER;
    default:
      return 0;
  }
}

// Qt reports the symbol typed rather than the physical key, so both symbols of a key lead to one
// code: ';' and ':' both give SEMICOLON. Plus and asterisk mean EQUAL and digit 8 here but have
// keypad codes of their own, which is another reason for the keypad to be tried first. The table
// is built on the first call and shared afterwards.
const std::unordered_map<int, uint32_t>& mainKeys() {
  static const std::unordered_map<int, uint32_t> map = {
      {Qt::Key_Backspace, K::BACKSPACE},
      {Qt::Key_Tab, K::TAB},
      {Qt::Key_Backtab, K::TAB},
      {Qt::Key_Return, K::ENTER},
      {Qt::Key_Enter, K::ENTER},
      {Qt::Key_Shift, K::SHIFT},
      {Qt::Key_Control, K::CONTROL},
      {Qt::Key_Alt, K::ALTERNATE},
      {Qt::Key_CapsLock, K::CAPS_LOCK},
      {Qt::Key_Escape, K::ESCAPE},
      {Qt::Key_Space, K::SPACE},
      {Qt::Key_PageUp, K::PAGE_UP},
      {Qt::Key_PageDown, K::PAGE_DOWN},
      {Qt::Key_End, K::END},
      {Qt::Key_Home, K::HOME},
      {Qt::Key_Left, K::LEFT},
      {Qt::Key_Up, K::UP},
      {Qt::Key_Right, K::RIGHT},
      {Qt::Key_Down, K::DOWN},
      {Qt::Key_Insert, K::INSERT},
      {Qt::Key_Delete, K::DELETE},
      {Qt::Key_Semicolon, K::SEMICOLON},
      {Qt::Key_Colon, K::SEMICOLON},
      {Qt::Key_Equal, K::EQUAL},
      {Qt::Key_Plus, K::EQUAL},
      {Qt::Key_Comma, K::COMMA},
      {Qt::Key_Less, K::COMMA},
      {Qt::Key_Minus, K::MINUS},
      {Qt::Key_Underscore, K::MINUS},
      {Qt::Key_Period, K::PERIOD},
      {Qt::Key_Greater, K::PERIOD},
      {Qt::Key_Slash, K::SLASH},
      {Qt::Key_Question, K::SLASH},
      {Qt::Key_QuoteLeft, K::BACKQUOTE},
      {Qt::Key_AsciiTilde, K::BACKQUOTE},
      {Qt::Key_BracketLeft, K::LEFTBRACKET},
      {Qt::Key_BraceLeft, K::LEFTBRACKET},
      {Qt::Key_Backslash, K::BACKSLASH},
      {Qt::Key_Bar, K::BACKSLASH},
      {Qt::Key_BracketRight, K::RIGHTBRACKET},
      {Qt::Key_BraceRight, K::RIGHTBRACKET},
      {Qt::Key_Apostrophe, K::QUOTE},
      {Qt::Key_QuoteDbl, K::QUOTE},
      {Qt::Key_Dead_Grave, K::BACKQUOTE},
      {Qt::Key_Dead_Circumflex, K::BACKQUOTE},
      // Shifted digits on a US layout: the key is still the digit key.
      {Qt::Key_ParenRight, K::digit(0)},
      {Qt::Key_Exclam, K::digit(1)},
      {Qt::Key_At, K::digit(2)},
      {Qt::Key_NumberSign, K::digit(3)},
      {Qt::Key_Dollar, K::digit(4)},
      {Qt::Key_Percent, K::digit(5)},
      {Qt::Key_AsciiCircum, K::digit(6)},
      {Qt::Key_Ampersand, K::digit(7)},
      {Qt::Key_Asterisk, K::digit(8)},
      {Qt::Key_ParenLeft, K::digit(9)},
  };
  return map;
}

}  // namespace

uint32_t classicKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier) {
    if (const uint32_t code = keypadCode(key)) return code;
  }
  // Qt's letter values do not depend on Shift: Key_C is two past Key_A and gives 'C' in either
  // case.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return K::letter(char('A' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return K::digit(key - Qt::Key_0);
  // Key_F5 is four past Key_F1, so it gives function(5). F13 and above go on to the table, which
  // lacks them, and end as 0.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return K::function(1 + (key - Qt::Key_F1));
  const auto& map = mainKeys();
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

}  // namespace rt
