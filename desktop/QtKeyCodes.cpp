#include "desktop/QtKeyCodes.h"

#include <QKeyEvent>
#include <unordered_map>

namespace rt {
namespace {

uint32_t keypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + uint32_t(key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    case Qt::Key_Enter:
      return 13;
    default:
      return 0;
  }
}

const std::unordered_map<int, uint32_t>& mainKeys() {
  static const std::unordered_map<int, uint32_t> map = {
      {Qt::Key_Backspace, 8},
      {Qt::Key_Tab, 9},
      {Qt::Key_Backtab, 9},
      {Qt::Key_Return, 13},
      {Qt::Key_Enter, 13},
      {Qt::Key_Shift, 16},
      {Qt::Key_Control, 17},
      {Qt::Key_Alt, 18},
      {Qt::Key_CapsLock, 20},
      {Qt::Key_Escape, 27},
      {Qt::Key_Space, 32},
      {Qt::Key_PageUp, 33},
      {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},
      {Qt::Key_Home, 36},
      {Qt::Key_Left, 37},
      {Qt::Key_Up, 38},
      {Qt::Key_Right, 39},
      {Qt::Key_Down, 40},
      {Qt::Key_Insert, 45},
      {Qt::Key_Delete, 46},
      {Qt::Key_Semicolon, 186},
      {Qt::Key_Colon, 186},
      {Qt::Key_Equal, 187},
      {Qt::Key_Plus, 187},
      {Qt::Key_Comma, 188},
      {Qt::Key_Less, 188},
      {Qt::Key_Minus, 189},
      {Qt::Key_Underscore, 189},
      {Qt::Key_Period, 190},
      {Qt::Key_Greater, 190},
      {Qt::Key_Slash, 191},
      {Qt::Key_Question, 191},
      {Qt::Key_QuoteLeft, 192},
      {Qt::Key_AsciiTilde, 192},
      {Qt::Key_BracketLeft, 219},
      {Qt::Key_BraceLeft, 219},
      {Qt::Key_Backslash, 220},
      {Qt::Key_Bar, 220},
      {Qt::Key_BracketRight, 221},
      {Qt::Key_BraceRight, 221},
      {Qt::Key_Apostrophe, 222},
      {Qt::Key_QuoteDbl, 222},
      {Qt::Key_Dead_Grave, 192},
      {Qt::Key_Dead_Circumflex, 192},
      // Shifted digits on a US layout: the key is still the digit key.
      {Qt::Key_ParenRight, 48},
      {Qt::Key_Exclam, 49},
      {Qt::Key_At, 50},
      {Qt::Key_NumberSign, 51},
      {Qt::Key_Dollar, 52},
      {Qt::Key_Percent, 53},
      {Qt::Key_AsciiCircum, 54},
      {Qt::Key_Ampersand, 55},
      {Qt::Key_Asterisk, 56},
      {Qt::Key_ParenLeft, 57},
  };
  return map;
}

}  // namespace

uint32_t classicKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier) {
    if (const uint32_t code = keypadCode(key)) return code;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + uint32_t(key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + uint32_t(key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + uint32_t(key - Qt::Key_F1);
  const auto& map = mainKeys();
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

}  // namespace rt
