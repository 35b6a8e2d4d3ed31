#pragma once

#include <optional>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/PixelArea.h"

namespace rt {

// A frame of the stage as a shell takes it: painted on a stage-sized picture, or, where the
// frame is one opaque picture that covers the stage with each of its pixels a square of
// `scale` × `scale` stage pixels, that picture itself, left unpainted.
struct StageFrame {
  const BitmapData* picture = nullptr;  // the picture itself, or none where it was painted
  int scale = 1;
  // Where the frame can differ from the one before, in pixels of whatever holds it; nothing
  // when that cannot be told cheaply.
  std::optional<PixelArea> changed;
  // Whether the picture stays as it is until the next frame is rendered, so that a shell can
  // show it from there rather than from a copy of its own.
  bool lasting = false;
};

}  // namespace rt
