#pragma once

namespace rt {

// The modifier keys held while an input event happened.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

}  // namespace rt
