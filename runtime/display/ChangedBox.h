#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/display/PixelArea.h"

namespace rt {

// The bounding box of the pixels inside `within` that differ between two pictures of the
// same size, rows `stride` pixels apart; empty when none do.
PixelArea changedBox(const uint32_t* now, const uint32_t* was, size_t stride,
                     const PixelArea& within);

// The same box, found while `was` is brought up to `now` inside `within` (only the pixels
// that differ are written), with whether every pixel that changed is opaque now.
struct KeptChanges {
  PixelArea box;
  bool opaque = true;
};
KeptChanges keepChanges(const uint32_t* now, uint32_t* was, size_t stride, const PixelArea& within);

}  // namespace rt
