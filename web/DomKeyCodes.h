#pragma once

#include <cstdint>
#include <string>

namespace web {

// The runtime's key codes (rt::Keyboard) for the browser's physical key names
// (KeyboardEvent.code: "KeyA", "Digit0", "Numpad0", "Backquote" …); 0 for keys it has none
// for. The character code is the typed character's, when it is one.
class DomKeyCodes {
 public:
  static uint32_t keyCode(const std::string& code);
  static uint32_t charCode(const std::string& key);
};

}  // namespace web
