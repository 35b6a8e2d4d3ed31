// Qt's key events as the classic key codes content sees.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <vector>

#include "desktop/QtKeyCodes.h"
#include "runtime/values/Keyboard.h"

namespace rt {
namespace {

// The events carry just a key and its modifiers, with no text or native scan code, so those two
// alone must decide the result.
TEST(QtKeyCodes, MatchWhatTheKeyboardSends) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    uint32_t code;
  };
  // The keypad modifier separates keys that share a Qt key: 7 gives digit(7) without it and
  // numpad(7) with it. Shifted characters go back to the key that types them, so an exclamation
  // mark gives digit(1) and a shifted plus gives EQUAL. A key without a classic code gives 0.
  const std::vector<Case> cases = {
      {Qt::Key_A, Qt::NoModifier, Keyboard::letter('a')},
      {Qt::Key_Z, Qt::ShiftModifier, Keyboard::letter('Z')},
      {Qt::Key_7, Qt::NoModifier, Keyboard::digit(7)},
      {Qt::Key_7, Qt::KeypadModifier, Keyboard::numpad(7)},
      {Qt::Key_Exclam, Qt::ShiftModifier, Keyboard::digit(1)},
      {Qt::Key_F12, Qt::NoModifier, Keyboard::function(12)},
      {Qt::Key_Minus, Qt::KeypadModifier, Keyboard::NUMPAD_SUBTRACT},
      {Qt::Key_Minus, Qt::NoModifier, Keyboard::MINUS},
      {Qt::Key_Plus, Qt::KeypadModifier, Keyboard::NUMPAD_ADD},
      {Qt::Key_Plus, Qt::ShiftModifier, Keyboard::EQUAL},
      {Qt::Key_QuoteLeft, Qt::NoModifier, Keyboard::BACKQUOTE},
      {Qt::Key_Dead_Grave, Qt::NoModifier, Keyboard::BACKQUOTE},
      {Qt::Key_Backslash, Qt::NoModifier, Keyboard::BACKSLASH},
      {Qt::Key_Return, Qt::NoModifier, Keyboard::ENTER},
      {Qt::Key_Enter, Qt::KeypadModifier, Keyboard::ENTER},
      {Qt::Key_Escape, Qt::NoModifier, Keyboard::ESCAPE},
      {Qt::Key_Eject, Qt::NoModifier, 0},
  };
  for (const Case& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(classicKeyCode(e), c.code) << c.key;
  }
}

}  // namespace
}  // namespace rt
