#include "game/OrbCheckButton.h"

OrbCheckButton::OrbCheckButton(int32_t x, int32_t y, std::optional<std::string> label,
                               OrbCallback onClick)
    : OrbButton(x, y, std::move(label), std::move(onClick)) {}

void OrbCheckButton::postUpdate() {
  OrbButton::postUpdate();
  // The button's own update has just set the frame from its look; the flag wins.
  frame(on() ? 1 : 0);
}
