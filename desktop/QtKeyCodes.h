#pragma once

// Runtime-internal: turns Qt key events into the classic virtual-key codes content sees.

#include <cstdint>

class QKeyEvent;

namespace rt {

// The classic code of the key, or 0 for a key that has none.
uint32_t classicKeyCode(const QKeyEvent& event);

}  // namespace rt
