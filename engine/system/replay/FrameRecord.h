#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/replay/KeyRecord.h"
#include "engine/system/replay/MouseRecord.h"

// The input of one recorded step, and its line in a record: the step number, "k", the keys as
// code:value joined by ",", "m", and the mouse as x,y,button,wheel (57k65:2m231,140,1,0),
// followed by ",du" when mouse events came before the step (readers that know only four
// mouse numbers ignore it).
class FrameRecord {
 public:
  int32_t frame = 0;
  std::optional<std::vector<KeyRecord>> keys;
  std::optional<MouseRecord> mouse;

  FrameRecord& create(int32_t frame, std::optional<std::vector<KeyRecord>> keys,
                      std::optional<MouseRecord> mouse);
  std::string save() const;
  // Reads a line in the form above; pieces that do not follow it are left out. False when the
  // line lacks the step number, the "k" or the "m", or has no input left.
  bool load(std::string_view line);
  void destroy();
};
