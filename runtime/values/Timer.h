#pragma once

#include <cstdint>

namespace rt {

// Whole milliseconds since the player started; 0 when no player runs.
int64_t getTimer();

}  // namespace rt
