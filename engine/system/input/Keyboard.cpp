/*
 * Registers each listed key with its own public field and turns key events into the states that
 * Input ages.
 */
#include "engine/system/input/Keyboard.h"

Keyboard::Keyboard() {
#define ORB_KEYBOARD_ADD(name, code) addKey(#name, code, &name);
  ORB_KEYBOARD_KEYS(ORB_KEYBOARD_ADD)
#undef ORB_KEYBOARD_ADD
}

void Keyboard::handleKeyDown(const rt::KeyboardEvent& event) {
  Key* key = keyAt(event.keyCode);
  if (key == nullptr) return;
  // A repeated down event yields held, not a second just pressed.
  key->current = key->current > 0 ? 1 : 2;
  *key->field = true;
}

void Keyboard::handleKeyUp(const rt::KeyboardEvent& event) {
  Key* key = keyAt(event.keyCode);
  if (key == nullptr) return;
  key->current = key->current > 0 ? -1 : 0;
  *key->field = false;
}
