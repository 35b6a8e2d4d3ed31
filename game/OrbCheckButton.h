#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/OrbButton.h"

// A two-picture toggle: a button whose picture shows its `on` flag (frame 1 when on, frame 0 when
// off) rather than its hover or press look.
class OrbCheckButton : public OrbButton {
 public:
  OrbCheckButton(int32_t x = 0, int32_t y = 0, std::optional<std::string> label = std::nullopt,
                 OrbCallback onClick = nullptr);

  void postUpdate() override;
};
