#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/display/PixelArea.h"

namespace rt {

// The bounding box of the pixels inside `within` that differ between two pictures of the
// same size, rows `stride` pixels apart; empty when none do.
PixelArea changedBox(const uint32_t* now, const uint32_t* was, size_t stride,
                     const PixelArea& within);

}  // namespace rt
