/*
 * Turns blend modes into names and back without loss; matching is exact, so "Multiply" with a
 * capital gives Normal.
 */
#include "runtime/bitmap/BlendMode.h"

namespace rt {

BlendMode blendModeFromName(const std::string& name) {
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  if (name == "overlay") return BlendMode::Overlay;
  return BlendMode::Normal;
}

const char* blendModeName(BlendMode mode) {
  switch (mode) {
    case BlendMode::Multiply:
      return "multiply";
    case BlendMode::Screen:
      return "screen";
    case BlendMode::Overlay:
      return "overlay";
    // With no default label, compilers can warn when a new mode lacks a name.
    case BlendMode::Normal:
      break;
  }
  return "normal";
}

}  // namespace rt
